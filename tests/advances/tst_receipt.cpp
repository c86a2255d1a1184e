// The receipt dialog on a temporary station folder: its amount line, the texts it remembers
// across a restart, the RTF body with typed backslashes, braces and accents, the printed page,
// and printing by keys alone.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "advances/RtfText.h"
#include "advances/TFRecibo.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"

using namespace testsupport;

namespace {

// The focus checks read QApplication::focusWidget(), which needs an active window. A timeout only
// logs a warning here, so the caller goes on and its own focus checks report the failure.
void activate(QWidget* window) {
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) qWarning("the window did not become active");
}

// Returns the first rich text item, or nullptr when the page holds none, so callers check it with
// QVERIFY. The pointer goes into page.items and must not outlive that page.
const print::RichTextItem* richText(const print::Page& page) {
  for (const print::PageItem& item : page.items)
    if (const auto* rt = std::get_if<print::RichTextItem>(&item)) return rt;
  return nullptr;
}

// Copies the boxes in the order the page lists them; printedPage() relies on that order when it
// takes found[1].
QVector<print::BoxItem> boxes(const print::Page& page) {
  QVector<print::BoxItem> found;
  for (const print::PageItem& item : page.items)
    if (const auto* box = std::get_if<print::BoxItem>(&item)) found << *box;
  return found;
}

// Today as the receipt writes it: "05 de março de 2013".
QString today() {
  static const char* const months[] = {"janeiro",  "fevereiro", "março",    "abril",
                                       "maio",     "junho",     "julho",    "agosto",
                                       "setembro", "outubro",   "novembro", "dezembro"};
  const QDate d = QDate::currentDate();
  // The day is padded to two digits, so 5 becomes "05", and month() counts from 1, so March (3)
  // reads months[2]. The table holds UTF-8 bytes, hence fromUtf8 for "março".
  return QString("%1 de %2 de %3")
      .arg(d.day(), 2, 10, QChar('0'))
      .arg(QString::fromUtf8(months[d.month() - 1]))
      .arg(d.year());
}

// Lets QTextDocument parse the HTML, so tags vanish, entities become characters and each break
// becomes a line end.
QString plainText(const QString& html) {
  QTextDocument doc;
  doc.setHtml(html);
  return doc.toPlainText();
}

}  // namespace

// Each test builds its TFRecibo on folder_, drives it through whileModal, then reads what dialogs_
// recorded: the number of previews, the last page model and the messages. The forms are local to
// the tests, so they are gone before cleanup() removes the folder they write to.
class TstReceipt : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<ScriptedDialogs> dialogs_;

 private slots:
  // Qt Test calls this before every test function and again for every data row, so a recibo.ini
  // written by one row is not there for the next.
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    dialogs_ = std::make_unique<ScriptedDialogs>();
  }
  // Destroying the QTemporaryDir deletes the folder with its files, so it goes last.
  void cleanup() {
    dialogs_.reset();
    folder_.reset();
  }

  void amountLine_data();
  void amountLine();
  void dateInWords();
  void openingPresets();
  void rememberedAcrossARestart();
  void typedTextsPrintAsTyped();
  void escaping_data();
  void escaping();
  void printedPage();
  void printedByKeysAlone();
  void unwritableFolderTold();
  void plantedLinksReplaced_data();
  void plantedLinksReplaced();
};

void TstReceipt::amountLine_data() {
  QTest::addColumn<double>("amount");
  QTest::addColumn<QString>("line");
  // The comparison is exact, so the spacing counts: there are two spaces in "reais  e" and in "cem
  // reais", but one in "um real".
  QTest::newRow("1.234,56") << 1234.56
                            << QString::fromUtf8(
                                   "R$1.234,56 (um mil duzentos e trinta e quatro reais  e "
                                   "cinqüenta e seis centavos)");
  // Zero has no words at all, yet the parentheses stay.
  QTest::newRow("0,00") << 0.0 << "R$0,00 ()";
  QTest::newRow("1,00") << 1.0 << "R$1,00 (um real)";
  QTest::newRow("100,00") << 100.0 << "R$100,00 (cem  reais)";
}

void TstReceipt::amountLine() {
  QFETCH(double, amount);
  QFETCH(QString, line);
  TFRecibo r(folder_->path());
  // An empty result means the input was accepted. The label is filled by this call alone; the form
  // need not be shown.
  QVERIFY(r.setInput("X", amount).isEmpty());
  QCOMPARE(child<QLabel>(&r, "lb2")->text(), line);
}

void TstReceipt::dateInWords() {
  // Day 5 checks the leading zero, and month 12 below checks the last entry of the month names.
  QCOMPARE(TFRecibo::dateText(QDate(2013, 3, 5)), QString::fromUtf8("05 de março de 2013"));
  QCOMPARE(TFRecibo::dateText(QDate(2024, 12, 31)), "31 de dezembro de 2024");
}

void TstReceipt::openingPresets() {
  TFRecibo r(folder_->path());
  QCOMPARE(text(&r, "edcidade"), "CIDADE");
  QCOMPARE(child<QLineEdit>(&r, "ed1")->maxLength(), 100);
  QCOMPARE(child<QLineEdit>(&r, "ed2")->maxLength(), 114);
  for (const char* name : {"edcidade", "eddata", "ednome"})
    QCOMPARE(child<QLineEdit>(&r, name)->maxLength(), 60);
  // Abre blocks while the form is open, so the checks run in the second callback. A failed
  // QCOMPARE there returns only from the callback, not from the test function.
  QVERIFY(whileModal<TFRecibo>([&] { r.Abre("ALFA", 10); },
                               [&](TFRecibo* shown) {
                                 QCOMPARE(text(shown, "ed1"), "ALFA");
                                 QCOMPARE(text(shown, "eddata"), today());
                                 QCOMPARE(shown->focusWidget(), child<QLineEdit>(shown, "ed1"));
                                 // Leaves a date that differs from today's, so the next opening
                                 // proves that the field is really set again.
                                 shown->findChild<QLineEdit*>("eddata")->setText("outro dia");
                               }));
  // The payer and the date are set again at every opening.
  QVERIFY(whileModal<TFRecibo>([&] { r.Abre("", 10); },
                               [&](TFRecibo* shown) {
                                 QCOMPARE(text(shown, "ed1"), "");
                                 QCOMPARE(text(shown, "eddata"), today());
                               }));
}

void TstReceipt::rememberedAcrossARestart() {
  QPoint placed;
  {
    // The inner block ends this form's life before the second one is built, so the second can know
    // the texts only from the folder.
    TFRecibo r(folder_->path());
    QVERIFY(whileModal<TFRecibo>(
        [&] { r.Abre("ALFA", 10); },
        [&](TFRecibo* shown) {
          type(shown, "ed2", "comissao de marco");
          child<QLineEdit>(shown, "edcidade")->setText(QString::fromUtf8("SÃO LEOPOLDO"));
          type(shown, "ednome", "Fulano de Tal");
          // Moves the window off its opening place, then reads the position back instead of
          // computing it, since the window system may adjust a move.
          shown->move(shown->pos() + QPoint(37, 23));
          placed = shown->pos();
          // Leaving by cancel shows that the texts are kept without anything being printed.
          click(shown, "BtCancelar");
        }));
  }
  QVERIFY(QFile::exists(folder_->filePath("recibo.ini")));
  TFRecibo again(folder_->path());
  QCOMPARE(text(&again, "ed2"), "comissao de marco");
  QCOMPARE(text(&again, "edcidade"), QString::fromUtf8("SÃO LEOPOLDO"));
  QCOMPARE(text(&again, "ednome"), "Fulano de Tal");
  QCOMPARE(text(&again, "ed1"), "");  // the payer is never remembered
  QCOMPARE(again.pos(), placed);
}

void TstReceipt::typedTextsPrintAsTyped() {
  TFRecibo r(folder_->path());
  QVERIFY(whileModal<TFRecibo>(
      [&] { r.Abre("C:\\{x}", 1234.56); },
      [&](TFRecibo* shown) {
        child<QLineEdit>(shown, "ed2")->setText(QString::fromUtf8("AÇÚCAR"));
        child<QLineEdit>(shown, "edcidade")->setText("PORTO ALEGRE");
        child<QLineEdit>(shown, "eddata")->setText(QString::fromUtf8("05 de março de 2013"));
        child<QLineEdit>(shown, "ednome")->setText("}{");
        // The RTF is read while the form is still open with these texts. It has three lines,
        // parted by CR LF: the header with its font table, the body, and the closing brace.
        const QStringList lines = shown->Compoe_Recibo().split("\r\n");
        QCOMPARE(lines.value(0), "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}");
        // A typed backslash is doubled and each brace gets a backslash before it, so C:\{x}
        // becomes C:\\\{x\}. Accented letters become their Latin-1 code in hex: Ç is c7, Ú is da,
        // ü is fc and ç is e7.
        QCOMPARE(lines.value(1),
                 QString::fromUtf8(
                     "Recebi (emos) de  \\b C:\\\\\\{x\\} \\b0  a quantia de  \\b R$1.234,56 (um "
                     "mil duzentos e trinta e quatro reais  e cinq\\'fcenta e seis centavos) "
                     "\\b0  referente a  \\b A\\'c7\\'daCAR \\b0  e para clareza firmo (amos) o "
                     "presente.\\par\\par \\b PORTO ALEGRE, 05 de mar\\'e7o de 2013 \\b0 "));
        QCOMPARE(lines.value(2), "}");
        click(shown, "BtImprimir");
        // Printing closes the form by itself.
        QVERIFY(!shown->isVisible());
      }));
  QCOMPARE(dialogs_->previews, 1);
  QVERIFY(!QFile::exists(folder_->filePath("temp.rtf")));  // deleted after the preview
  const print::RichTextItem* body = richText(dialogs_->lastPreview.pages.at(0));
  QVERIFY(body);
  const QString plain = plainText(body->html);
  QVERIFY2(plain.contains("C:\\{x}"), qPrintable(plain));
  QVERIFY2(plain.contains(QString::fromUtf8("AÇÚCAR")), qPrintable(plain));
  // simplified() folds the double spaces and the line ends from \par into single spaces, so this
  // compares the words only; the exact spacing was checked on the RTF above.
  QCOMPARE(plain.simplified(),
           QString::fromUtf8("Recebi (emos) de C:\\{x} a quantia de R$1.234,56 (um mil duzentos e "
                             "trinta e quatro reais e cinqüenta e seis centavos) referente a "
                             "AÇÚCAR e para clareza firmo (amos) o presente. PORTO ALEGRE, 05 de "
                             "março de 2013"));
  // The typed values and the amount line in bold; place and date after an empty line.
  QVERIFY2(body->html.contains("<b>C:\\{x} </b>"), qPrintable(body->html));
  QVERIFY2(body->html.contains(QString::fromUtf8("<b>AÇÚCAR </b>")), qPrintable(body->html));
  // The two breaks come from the \par\par before the place.
  QVERIFY2(body->html.contains("<br/><br/><b>PORTO ALEGRE, "), qPrintable(body->html));
  // The signature name is a text item of its own, outside the RTF body, so its braces arrive
  // without any escaping.
  QCOMPARE(dialogs_->lastPreview.pages.at(0).textsOf("QrAssinatura"), QStringList{"}{"});
}

void TstReceipt::escaping_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("escaped");
  QTest::newRow("backslash and braces") << "C:\\{x}"
                                        << "C:\\\\\\{x\\}";
  QTest::newRow("Latin-1 letters") << QString::fromUtf8("AÇÚCAR") << "A\\'c7\\'daCAR";
  // A typed \par must come out as visible text. With its backslash doubled, it no longer starts a
  // control word.
  QTest::newRow("a control word typed") << "\\par\\b0 }"
                                        << "\\\\par\\\\b0 \\}";
  QTest::newRow("beyond Latin-1") << QString::fromUtf8("€ “x”") << "\\u8364? \\u8220?x\\u8221?";
  // The space after \tab ends the control word and is not text, so "b" follows the tab directly
  // when read back.
  QTest::newRow("tab") << "a\tb"
                       << "a\\tab b";
}

void TstReceipt::escaping() {
  QFETCH(QString, typed);
  QFETCH(QString, escaped);
  QCOMPARE(rtf::escape(typed), escaped);
  // Read back, the text is what was typed.
  const QByteArray doc = "{\\rtf1\\ansi " + escaped.toLatin1() + "}";
  // The expected strings are plain ASCII, so toLatin1 loses nothing. The round trip checks the
  // reader, rtf::toHtml, along with the escaping.
  QCOMPARE(plainText(rtf::toHtml(doc)), typed);
}

void TstReceipt::printedPage() {
  TFRecibo r(folder_->path());
  QVERIFY(whileModal<TFRecibo>([&] { r.Abre("ALFA", 1234.56); },
                               [&](TFRecibo* shown) {
                                 child<QLineEdit>(shown, "ednome")->clear();
                                 click(shown, "BtImprimir");
                               }));
  QCOMPARE(dialogs_->previews, 1);
  const print::PageModel& model = dialogs_->lastPreview;
  QCOMPARE(model.pageCount(), 1);
  const print::Page& page = model.pages.at(0);
  QCOMPARE(page.size, QSizeF(158, 86));
  QCOMPARE(page.textsOf("LbRecibo"), QStringList{"Recibo"});
  QCOMPARE(page.textsOf("LbValor"), QStringList{"Valor:"});
  QCOMPARE(page.textsOf("QrValor"), QStringList{"R$1.234,56"});
  QCOMPARE(page.findNamed("QrValor")->align, print::Align::Right);
  // An empty signature name prints empty, never the design text.
  QCOMPARE(page.textsOf("QrAssinatura"), QStringList{""});
  const QVector<print::BoxItem> found = boxes(page);
  QCOMPARE(found.size(), 2);
  for (const print::BoxItem& box : found) {
    QVERIFY(box.radius > 0);
    // The page is 158 by 86 and the boxes keep 10 from its edges: 158 - 10 = 148 and 86 - 10 = 76.
    // The extra 0.01 allows for floating-point rounding.
    QVERIFY(box.rect.left() >= 10 && box.rect.right() <= 148.01);
    QVERIFY(box.rect.bottom() <= 76.01);
  }
  const print::RichTextItem* body = richText(page);
  QVERIFY(body);
  // The second box is the frame around the body, so its rectangle must enclose the text's.
  QVERIFY(found[1].rect.contains(body->rect));
}

void TstReceipt::printedByKeysAlone() {
  TFRecibo r(folder_->path());
  QStringList visited;
  QVERIFY(whileModal<TFRecibo>([&] { r.Abre("", 10); },
                               [&](TFRecibo* shown) {
                                 activate(shown);
                                 // Six rounds cover the five fields and the print button. The
                                 // visibility test ends the loop early if the form closes sooner,
                                 // and the fixed bound keeps a stuck focus from looping forever.
                                 for (int i = 0; i < 6 && shown->isVisible(); ++i) {
                                   QWidget* w = QApplication::focusWidget();
                                   QVERIFY(w);
                                   // The name is noted before any key is sent, because Return
                                   // moves the focus on.
                                   visited << w->objectName();
                                   // Only the line edits get a letter; on the button Return alone
                                   // is sent, which prints.
                                   if (auto* line = qobject_cast<QLineEdit*>(w))
                                     QTest::keyClicks(line, "k");
                                   QTest::keyClick(w, Qt::Key_Return);
                                 }
                               }));
  QCOMPARE(visited, (QStringList{"ed1", "ed2", "edcidade", "eddata", "ednome", "BtImprimir"}));
  QCOMPARE(dialogs_->previews, 1);
  QCOMPARE(dialogs_->lastPreview.pages.at(0).textsOf("QrAssinatura"), QStringList{"k"});
}

void TstReceipt::unwritableFolderTold() {
  // This path lies inside the temporary folder but is never created, so no file can be written
  // there.
  const QString missing = folder_->filePath("nao/existe");
  TFRecibo r(missing);
  QVERIFY(whileModal<TFRecibo>([&] { r.Abre("ALFA", 1); },
                               [&](TFRecibo* shown) {
                                 click(shown, "BtImprimir");
                                 QVERIFY(shown->isVisible());  // nothing printed, still open
                               }));
  QCOMPARE(dialogs_->previews, 0);
  QCOMPARE(dialogs_->shown.size(), 1);
  // Only the beginning of the message is compared; the rest may vary.
  QVERIFY(dialogs_->shown[0].text.startsWith(QString::fromUtf8("Não foi possível gravar")));
}

void TstReceipt::plantedLinksReplaced_data() {
  QTest::addColumn<bool>("targetsExist");
  // With existing targets, the test looks for changed contents; with missing ones, for files
  // created through the link.
  QTest::newRow("files elsewhere") << true;
  QTest::newRow("files yet to be made") << false;
}

// Links planted at the body's and the settings' names are replaced by the program's own
// files; what they point at stays as it was, or is never made.
void TstReceipt::plantedLinksReplaced() {
  QFETCH(bool, targetsExist);
  // The targets live in a second temporary folder, apart from the one the form is given.
  QTemporaryDir elsewhere;
  const QStringList targets = {elsewhere.filePath("corpo.txt"), elsewhere.filePath("ajustes.txt")};
  for (const QString& target : targets) {
    if (targetsExist) {
      QFile file(target);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("de outro dono\n");
    }
  }
  // Both links exist before the form is built, so loading the settings, saving them and writing
  // the body all meet them.
  QVERIFY(QFile::link(targets[0], folder_->filePath("temp.rtf")));
  QVERIFY(QFile::link(targets[1], folder_->filePath("recibo.ini")));

  TFRecibo r(folder_->path());
  QVERIFY(whileModal<TFRecibo>([&] { r.Abre("ALFA", 10); },
                               [&](TFRecibo* shown) {
                                 type(shown, "ed2", "comissao de abril");
                                 click(shown, "BtImprimir");
                               }));
  // Replacing the links is done without any message.
  QCOMPARE(dialogs_->texts(), QStringList{});
  QCOMPARE(dialogs_->previews, 1);
  const print::RichTextItem* body = richText(dialogs_->lastPreview.pages.at(0));
  QVERIFY(body);
  QVERIFY2(plainText(body->html).contains("comissao de abril"), qPrintable(body->html));

  for (const QString& target : targets) {
    if (!targetsExist) {
      // Writing through a dangling link would have created its target, so a missing file proves
      // the link was not followed.
      QVERIFY(!QFileInfo::exists(target));
      continue;
    }
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The contents must be byte for byte those written before the form ran.
    QCOMPARE(file.readAll(), QByteArray("de outro dono\n"));
  }
  // The body went after printing, link and all; the settings are a file of their own.
  QVERIFY(!QFileInfo(folder_->filePath("temp.rtf")).isSymLink());
  // QFileInfo::exists follows links and gives false for a dangling one, so it could not tell a
  // leftover link from no file. The isSymLink check before it covers that case.
  QVERIFY(!QFileInfo::exists(folder_->filePath("temp.rtf")));
  const QFileInfo settings(folder_->filePath("recibo.ini"));
  // isFile also follows links and would be true for a link to a file, so isSymLink is asked as
  // well.
  QVERIFY(settings.isFile() && !settings.isSymLink());
  TFRecibo again(folder_->path());
  // A new form reads the text back, so the replaced settings file is complete and usable.
  QCOMPARE(text(&again, "ed2"), "comissao de abril");
}

QTEST_MAIN(TstReceipt)
#include "tst_receipt.moc"
