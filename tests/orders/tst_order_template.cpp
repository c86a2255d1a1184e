// Filling the order template, the letterhead's fonts in HTML and the stored names of its
// colours and styles: pure functions, no database.
#include <QTest>

#include "orders/HeaderHtml.h"
#include "orders/HeaderSettings.h"
#include "orders/OrderTemplate.h"

// HeaderLine is a column type in headerFontInHtml_data, and QTest carries column values by their
// metatype. The macro has to stand outside any namespace and ahead of the first addColumn that
// names the type.
Q_DECLARE_METATYPE(orders::HeaderLine)

using namespace orders;

namespace {

// The order's values: each placeholder's own name in lower case, TOTALTOTAL "9,99".
QStringList orderValues() {
  // A value belongs to a placeholder by position alone, so the list is built by walking
  // kOrderPlaceholders itself. Overwriting the last value works only while TOTALTOTAL closes that
  // list.
  QStringList values;
  for (const QString& name : kOrderPlaceholders) values << name.toLower();
  values.last() = "9,99";
  return values;
}

// The tag tells the rows apart in the output: item("I1") has "I1:quant1" in the place of QUANT1,
// so a test sees both which row a value came from and which placeholder took it.
QStringList item(const QString& tag) {
  QStringList values;
  for (const QString& name : kItemPlaceholders) values << tag + ':' + name.toLower();
  return values;
}

// The six values go by position. The opening bold tag and the text come out side by side with a
// blank between them, which is what the tests below search for.
QStringList header(const QString& text) { return {"center", "3", "navy", "<b>", "</b>", text}; }

HeaderLine line(int points, bool bold, bool italic, bool underline, bool strike, QColor colour) {
  HeaderLine l;
  l.font = QFont("Arial");
  l.font.setPointSize(points);
  l.font.setBold(bold);
  l.font.setItalic(italic);
  l.font.setUnderline(underline);
  l.font.setStrikeOut(strike);
  l.color = colour;
  return l;
}

}  // namespace

// The tests share no state: each builds its own DocumentValues or font, calls one function and
// compares the result. A slot whose name ends in _data fills the rows that the slot of the same
// name then runs through one by one.
class TstOrderTemplate : public QObject {
  Q_OBJECT

 private slots:
  // Where the letterhead blocks and the item rows go: two lines below their markers (case
  // and blanks around a marker do not matter), or below the first line without a marker.
  void blocksGoBelowTheirMarkers_data() {
    QTest::addColumn<QString>("templ");
    QTest::addColumn<int>("headers");
    QTest::addColumn<int>("items");
    QTest::addColumn<QStringList>("expected");  // lines, blocks shown as H1, I1, ...

    QTest::newRow("both markers") << "top\n<CABECALHO>\n<table>\n</table>\n<ITEMS>\n<tbody>\nend\n"
                                  << 2 << 3
                                  << QStringList{"top", "<CABECALHO>", "<table>", "H1",
                                                 "H2",  "</table>",    "<ITEMS>", "<tbody>",
                                                 "I1",  "I2",          "I3",      "end"};
    QTest::newRow("markers in any case, blanks around")
        << "top\n  <cabecalho> \nx\n<Items>\ny\n"
        << 1 << 1 << QStringList{"top", "  <cabecalho> ", "x", "H1", "<Items>", "y", "I1"};
    // Both blocks have the same place here, right after "first", so this row also fixes which of
    // the two comes out on top.
    QTest::newRow("no markers: below the first line, items first")
        << "first\nsecond\n"
        << 1 << 2 << QStringList{"first", "I1", "I2", "H1", "second"};
    // There is no second line below the marker to go under, so the item is added at the end. The
    // template has no final line break, yet the output must end with one.
    QTest::newRow("marker on the last line")
        << "a\n<ITEMS>" << 0 << 1 << QStringList{"a", "<ITEMS>", "I1"};
    QTest::newRow("nothing to insert")
        << "a\n<CABECALHO>\nb\n<ITEMS>\nc\n"
        << 0 << 0 << QStringList{"a", "<CABECALHO>", "b", "<ITEMS>", "c"};
  }
  void blocksGoBelowTheirMarkers() {
    QFETCH(QString, templ);
    QFETCH(int, headers);
    QFETCH(int, items);
    QFETCH(QStringList, expected);
    DocumentValues values;
    values.order = orderValues();
    for (int i = 1; i <= headers; ++i) values.headers << header("H" + QString::number(i));
    for (int i = 1; i <= items; ++i) values.items << item("I" + QString::number(i));
    const QString out = fillTemplate(templ, values);
    // Each block is reduced to its tag, found in its filled text.
    QStringList lines = out.split('\n');
    QCOMPARE(lines.takeLast(), QString());  // every line ends with a line break
    QStringList reduced;
    for (int i = 0; i < lines.size(); ++i) {
      // The first line of a block may not be enough to tell it from a line of the template, so the
      // line holding the tag is checked too. value() gives an empty string past the end, so
      // looking ahead needs no bounds check.
      if (lines[i] == headerRowTemplate().first() && lines.value(i + 2).contains("<b> H")) {
        // What follows the bold tag is cut at the next blank, which leaves "H1".
        reduced << lines[i + 2].section("<b> ", 1).section(' ', 0, 0);
        // Skips the rest of the block; the loop's own ++i takes the last step.
        i += int(headerRowTemplate().size()) - 1;
      } else if (lines[i] == itemRowTemplate().first() && lines.value(i + 1).contains(":quant1")) {
        // The piece between the first and the second non-breaking space is "I1:quant1", and its
        // part before the colon is the tag.
        reduced << lines[i + 1].section("&nbsp;", 1, 1).section(':', 0, 0);
        i += int(itemRowTemplate().size()) - 1;
      } else {
        reduced << lines[i];
      }
    }
    QCOMPARE(reduced, expected);
  }

  // Each placeholder is filled once, at its first occurrence in its own part, whatever the
  // values hold: a value is never read again.
  void valuesAreNeverReadAgain() {
    // The lower-case cliente1 is plain text and has to survive, since placeholders are matched
    // with their case.
    const QString templ =
        "<CABECALHO>\n<table>\n<p>CLIENTE1 | OBSERVACAO1 | DATA1 | cliente1 | TOTALTOTAL</p>\n"
        "<ITEMS>\n<tbody>\n";
    DocumentValues values;
    values.order = orderValues();
    // The values name other placeholders on purpose: TOTAL1 belongs to the item rows, DATA1 stands
    // further on in the same paragraph. indexOf gives -1 for a name missing from the list, which
    // is no valid index.
    values.order[kOrderPlaceholders.indexOf("CLIENTE1")] = "TOTAL1 LTDA DATA1";
    values.order[kOrderPlaceholders.indexOf("OBSERVACAO1")] = "ver data1 e NUM1";
    values.headers << header("TEXTO CLIENTE1 ESPEC1");
    QStringList first = item("a");
    first[kItemPlaceholders.indexOf("ESPEC1")] = "PARAFUSO desc1 TOTAL1 TOTALTOTAL";
    values.items << first << item("b");
    const QString out = fillTemplate(templ, values);

    QVERIFY(out.contains("<p>TOTAL1 LTDA DATA1 | ver data1 e NUM1 | data1 | cliente1 | 9,99</p>"));
    QVERIFY(out.contains("<b> TEXTO CLIENTE1 ESPEC1 </b>"));
    QVERIFY(out.contains(">PARAFUSO desc1 TOTAL1 TOTALTOTAL<"));
    // The first row's own placeholders still got the first row's values.
    QVERIFY(out.contains(">a:total1<") && out.contains(">a:desc1&nbsp;&nbsp;<"));
    QVERIFY(out.contains(">b:espec1<") && out.contains(">b:total1<"));
    // All values of the first row but one start with "a:", so this count shows that each went in
    // exactly once. It holds as long as the fixed text of the templates has no "a:" of its own.
    QCOMPARE(out.count("a:"), kItemPlaceholders.size() - 1);  // ESPEC1 had its own
  }

  // The line breaks of the template are kept, inserted lines taking the same.
  void keepsTheTemplatesLineBreaks() {
    DocumentValues values;
    values.order = orderValues();
    values.items << item("x");
    const QString out = fillTemplate("a\r\n<ITEMS>\r\nb\r\nNUM1\r\n", values);
    // Four breaks come from the template and one from each inserted line. The next check, equal
    // counts of both forms, shows that no bare line feed slipped in.
    QCOMPARE(out.count("\r\n"), 4 + int(itemRowTemplate().size()));
    QCOMPARE(out.count('\n'), out.count("\r\n"));
    QVERIFY(out.endsWith("num1\r\n"));
  }

  void escapesTypedText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("html");
    QTest::newRow("markup") << "<b>"
                            << "&lt;b&gt;";
    QTest::newRow("ampersand") << "A & B"
                               << "A &amp; B";
    QTest::newRow("quotes") << "O'Brien \"X\""
                            << "O&#39;Brien &quot;X&quot;";
    QTest::newRow("accents stay") << "AÇÚCAR Ñ"
                                  << "AÇÚCAR Ñ";
    QTest::newRow("lines") << "um\r\ndois\ntrês"
                           << "um<br>dois<br>três";
    // Characters above 255 become decimal references. The emoji takes two UTF-16 units in a
    // QString but must give one reference, 128512, not one for each half.
    QTest::newRow("beyond Latin-1") << "5 € – ok 😀"
                                    << "5 &#8364; &#8211; ok &#128512;";
    QTest::newRow("empty") << ""
                           << "";
  }
  void escapesTypedText() {
    QFETCH(QString, typed);
    QFETCH(QString, html);
    // The function needs its namespace here because QFETCH has just declared a local variable
    // called html.
    QCOMPARE(orders::html(typed), html);
  }

  void headerFontInHtml_data() {
    QTest::addColumn<HeaderLine>("line");
    QTest::addColumn<QStringList>("expected");  // size, open, close, colour
    // The rows together pin the steps from points to the seven HTML sizes: 8 gives 1, 9 gives 2,
    // 12 gives 3, 14 gives 4, 16 gives 5, 24 gives 6, and 25 already gives 7. Closing tags come in
    // the reverse order of the opening ones.
    QTest::newRow("12 pt bold underlined navy")
        << line(12, true, false, true, false, QColor(0, 0, 128))
        << QStringList{"3", "<b><u>", "</u></b>", "navy"};
    QTest::newRow("16 pt bold italic red") << line(16, true, true, false, false, Qt::red)
                                           << QStringList{"5", "<b><i>", "</i></b>", "red"};
    QTest::newRow("48 pt") << line(48, false, false, false, false, Qt::black)
                           << QStringList{"7", "", "", "black"};
    QTest::newRow("8 pt, strike-out ignored")
        << line(8, false, false, false, true, Qt::white) << QStringList{"1", "", "", "white"};
    QTest::newRow("9 pt all styles") << line(9, true, true, true, true, QColor(192, 192, 192))
                                     << QStringList{"2", "<b><i><u>", "</u></i></b>", "silver"};
    QTest::newRow("unnamed colour") << line(24, false, true, false, false, QColor(1, 2, 3))
                                    << QStringList{"6", "<i>", "</i>", "black"};
    QTest::newRow("14 pt teal") << line(14, false, false, false, false, QColor(0, 128, 128))
                                << QStringList{"4", "", "", "teal"};
    QTest::newRow("25 pt") << line(25, false, false, false, false, QColor(255, 0, 255))
                           << QStringList{"7", "", "", "fuchsia"};
  }
  void headerFontInHtml() {
    QFETCH(HeaderLine, line);
    QFETCH(QStringList, expected);
    const HeaderHtml h = get_config_em_HTM(line);
    // The inner parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    QCOMPARE((QStringList{h.size, h.open, h.close, h.colour}), expected);
  }

  void colourNames_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("name");
    QTest::newRow("red") << QColor(255, 0, 0) << "clRed";
    QTest::newRow("navy") << QColor(0, 0, 128) << "clNavy";
    QTest::newRow("white") << QColor(255, 255, 255) << "clWhite";
    QTest::newRow("black") << QColor(0, 0, 0) << "clBlack";
    QTest::newRow("unnamed") << QColor(1, 2, 3) << "clBlack";
  }
  void colourNames() {
    QFETCH(QColor, colour);
    QFETCH(QString, name);
    QCOMPARE(get_name_cor(colour), name);
    // The way back is checked only where the name stands for the exact colour: (1, 2, 3) is stored
    // as clBlack and cannot be recovered from it.
    if (name != "clBlack" || colour == Qt::black) QCOMPARE(get_cor(name), colour);
  }
  void unknownColourNamesLoadBlack() {
    // Names must match to the letter: other case, a missing prefix or a trailing blank all load
    // black.
    for (const QString& text : {QString(), QString("clblack"), QString("red"), QString("clRed ")})
      QCOMPARE(get_cor(text), QColor(Qt::black));
  }

  void styleNames_data() {
    QTest::addColumn<int>("set");  // bold 1, italic 2, underline 4, strike-out 8
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << 0 << "[]";
    QTest::newRow("bold italic") << 3 << "[fsBold,fsItalic]";
    QTest::newRow("italic underline") << 6 << "[fsItalic,fsUnderline]";
    QTest::newRow("strike-out") << 8 << "[fsStrikeOut]";
    QTest::newRow("all") << 15 << "[fsBold,fsItalic,fsUnderline,fsStrikeOut]";
  }
  void styleNames() {
    QFETCH(int, set);
    QFETCH(QString, name);
    QFont font("Arial");
    font.setBold(set & 1);
    font.setItalic(set & 2);
    font.setUnderline(set & 4);
    font.setStrikeOut(set & 8);
    QCOMPARE(get_name_style(font), name);
    // The target font starts bold and struck out, so get_style must also switch off the styles
    // that the name leaves out; "[]" has to clear both.
    QFont loaded("Arial");
    loaded.setBold(true);
    loaded.setStrikeOut(true);
    get_style(name, loaded);
    QCOMPARE(get_name_style(loaded), name);
  }
  void unknownStyleNamesLoadPlain() {
    // The last text holds valid names in another order than get_name_style writes them, and it
    // counts as unknown as well.
    for (const QString& text : {QString(), QString("fsBold"), QString("[fsItalic,fsBold]")}) {
      QFont font("Arial");
      font.setBold(true);
      get_style(text, font);
      QCOMPARE(get_name_style(font), QString("[]"));
    }
  }
};

// Supplies main(). The moc output has to be included after it because a class with Q_OBJECT is
// defined in a .cpp file.
QTEST_MAIN(TstOrderTemplate)
#include "tst_order_template.moc"
