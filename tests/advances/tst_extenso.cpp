// The amount in words: each amount checked as the sequence of pieces it is joined from, so
// that every blank (and every pair of blanks) stands where it must.
#include <QTest>
#include <cmath>

#include "advances/F_Num_Extenso.h"

// Compares Valor_Extenso, which writes an amount of money, and Numero_Extenso, which writes a bare
// whole number, with tables of expected words. The amounts are listed as pieces and joined with
// nothing between them, so doubled, leading and trailing blanks count as part of the result.
// Amounts outside 0..4294967295,99 must throw a RangeError whose text starts with the amount. A
// change that trims or tidies the blanks would break many of the rows.
class TstExtenso : public QObject {
  Q_OBJECT

 private slots:
  void pieces_data();
  void pieces();
  void numbersAlone_data();
  void numbersAlone();
  void outOfRange_data();
  void outOfRange();
  void upperLimitTaken();
};

void TstExtenso::pieces_data() {
  QTest::addColumn<double>("amount");
  QTest::addColumn<QStringList>("pieces");
  const auto row = [](const char* tag, double amount, const QStringList& pieces) {
    QTest::newRow(tag) << amount << pieces;
  };
  // Zero gives an empty string, without even the name of the currency.
  row("0,00", 0.0, {});
  row("0,01", 0.01, {"um", " centavo "});
  // A round ten brings a blank of its own and " centavos " starts with another, so two blanks
  // stand between them. No reais are mentioned when the whole part is zero.
  row("0,50", 0.50, {QString::fromUtf8("cinqüenta"), " ", " centavos "});
  row("1,00", 1.00, {"um", " real "});
  // Singular on both sides, with " e " joining reais and cents. The joined text has two blanks on
  // each side of that "e".
  row("1,01", 1.01, {"um", " real ", " e ", "um", " centavo "});
  row("2,00", 2.00, {"dois", " reais "});
  row("21,21", 21.21, {"vinte", " e ", "um", " reais ", " e ", "vinte", " e ", "um", " centavos "});
  row("100,00", 100.00, {"cem", " ", " reais "});
  // From 101 to 199 the hundred is the piece " cento e ", which starts with a blank, so the whole
  // text does too. Exactly 100 is "cem" instead.
  row("150,00", 150.00, {" cento e ", QString::fromUtf8("cinqüenta"), " ", " reais "});
  // One thousand is written "um mil", with the "um", and takes the plural " reais ".
  row("1 000,00", 1000.00, {"um", " mil ", " reais "});
  row("1 150,00", 1150.00,
      {"um", " mil ", " cento e ", QString::fromUtf8("cinqüenta"), " ", " reais "});
  row("1 234,56", 1234.56,
      {"um", " mil ", "duzentos", " e ", "trinta", " e ", "quatro", " reais ", " e ",
       QString::fromUtf8("cinqüenta"), " e ", "seis", " centavos "});
  row("100 000,00", 100000.00, {"cem", " ", " mil ", " reais "});
  row("2 500 000,00", 2500000.00,
      {"dois", QString::fromUtf8(" milhões "), "quinhentos", " ", " mil ", " reais "});
  // The largest whole part, 4294967295, uses all four groups: 4 billions, 294 millions, 967
  // thousands and 295 units, followed by 99 cents.
  row("4 294 967 295,99", 4294967295.99, {"quatro",     QString::fromUtf8(" bilhões "),
                                          "duzentos",   " e ",
                                          "noventa",    " e ",
                                          "quatro",     QString::fromUtf8(" milhões "),
                                          "novecentos", " e ",
                                          "sessenta",   " e ",
                                          "sete",       " mil ",
                                          "duzentos",   " e ",
                                          "noventa",    " e ",
                                          "cinco",      " reais ",
                                          " e ",        "noventa",
                                          " e ",        "nove",
                                          " centavos "});
  // A fraction that rounds to no cents still says "e ... centavos"; one that rounds to a
  // hundred says "cem".
  row("10,001", 10.001, {"dez", " reais ", " e ", " centavos "});
  // 0.999 is 99.9 cents and rounds to 100. The hundred stays with the cents and is not carried
  // over to one real.
  row("0,999", 0.999, {"cem", " ", " centavos "});
  // Half a cent goes to the even neighbour.
  row("0,125", 0.125, {"doze", " centavos "});
  // 0.125 and 0.375 are exact in binary, so these are true ties: 12.5 cents go down to 12 and 37.5
  // go up to 38.
  row("0,375", 0.375, {"trinta", " e ", "oito", " centavos "});
  // An exact million is followed directly by " reais ", without a "de" and with two blanks between
  // the words.
  row("1 000 000,00", 1000000.00, {"um", QString::fromUtf8(" milhão "), " reais "});
  // Each side of every place where the words change.
  row("99,00", 99.00, {"noventa", " e ", "nove", " reais "});
  row("101,00", 101.00, {" cento e ", "um", " reais "});
  row("199,00", 199.00, {" cento e ", "noventa", " e ", "nove", " reais "});
  row("200,00", 200.00, {"duzentos", " ", " reais "});
  row("201,00", 201.00, {"duzentos", " e ", "um", " reais "});
  // The same three digits appear as thousands and as units, and no "e" joins the two groups.
  row("999 999,00", 999999.00,
      {"novecentos", " e ", "noventa", " e ", "nove", " mil ", "novecentos", " e ", "noventa",
       " e ", "nove", " reais "});
  row("1 999 999,00", 1999999.00,
      {"um", QString::fromUtf8(" milhão "), "novecentos", " e ", "noventa", " e ", "nove", " mil ",
       "novecentos", " e ", "noventa", " e ", "nove", " reais "});
  row("2 000 000,00", 2000000.00, {"dois", QString::fromUtf8(" milhões "), " reais "});
  row("999 999 999,00", 999999999.00,
      {"novecentos", " e ", "noventa", " e ", "nove", QString::fromUtf8(" milhões "), "novecentos",
       " e ", "noventa", " e ", "nove", " mil ", "novecentos", " e ", "noventa", " e ", "nove",
       " reais "});
  // The singular "bilhão" is for one billion only; the last row of the table has two and takes
  // "bilhões".
  row("1 000 000 000,00", 1000000000.00, {"um", QString::fromUtf8(" bilhão "), " reais "});
  row("1 999 999 999,00", 1999999999.00, {"um",         QString::fromUtf8(" bilhão "),
                                          "novecentos", " e ",
                                          "noventa",    " e ",
                                          "nove",       QString::fromUtf8(" milhões "),
                                          "novecentos", " e ",
                                          "noventa",    " e ",
                                          "nove",       " mil ",
                                          "novecentos", " e ",
                                          "noventa",    " e ",
                                          "nove",       " reais "});
  row("2 000 000 000,00", 2000000000.00, {"dois", QString::fromUtf8(" bilhões "), " reais "});
}

void TstExtenso::pieces() {
  QFETCH(double, amount);
  QFETCH(QStringList, pieces);
  // Joining with an empty string adds nothing, so the comparison is exact down to the last blank.
  QCOMPARE(Valor_Extenso(amount), pieces.join(QString()));
}

void TstExtenso::numbersAlone_data() {
  QTest::addColumn<uint>("n");
  QTest::addColumn<QString>("words");
  QTest::newRow("0") << 0u << "";
  QTest::newRow("10") << 10u << "dez";
  QTest::newRow("19") << 19u << "dezenove";
  // A round ten keeps its trailing blank when no currency follows, whereas 10 and 19, single words
  // in the table, have none.
  QTest::newRow("90") << 90u << "noventa ";
  QTest::newRow("101") << 101u << " cento e um";
  QTest::newRow("999") << 999u << "novecentos e noventa e nove";
  // Thousands and units meet without an "e": 1001 is "um mil um".
  QTest::newRow("1 001") << 1001u << "um mil um";
  QTest::newRow("1 999 999") << 1999999u
                             << QString::fromUtf8(
                                    "um milhão novecentos e noventa e nove mil novecentos e "
                                    "noventa e nove");
  QTest::newRow("2 000 000 000") << 2000000000u << QString::fromUtf8("dois bilhões ");
}

void TstExtenso::numbersAlone() {
  QFETCH(uint, n);
  QFETCH(QString, words);
  QCOMPARE(Numero_Extenso(n), words);
}

void TstExtenso::outOfRange_data() {
  QTest::addColumn<double>("amount");
  QTest::addColumn<QString>("message");
  // The message shows the amount with a decimal comma, no thousands dots and no padding, so -5.0
  // appears as "-5".
  QTest::newRow("negative") << -5.0 << "-5 Valor fora da faixa 0..4294967295,99";
  QTest::newRow("a cent below zero") << -0.01 << "-0,01 Valor fora da faixa 0..4294967295,99";
  // The smallest double above the limit is refused although it prints the same as the limit, so
  // the check works on the number itself and not on its rounded text.
  QTest::newRow("the next double") << std::nextafter(4294967295.99, 1e300)
                                   << "4294967295,99 Valor fora da faixa 0..4294967295,99";
  QTest::newRow("too large") << 5e9 << "5000000000 Valor fora da faixa 0..4294967295,99";
}

void TstExtenso::outOfRange() {
  QFETCH(double, amount);
  QFETCH(QString, message);
  try {
    Valor_Extenso(amount);
    // Reached only when no exception was thrown; without it, an amount wrongly accepted would let
    // the test pass.
    QFAIL("the amount was taken");
  } catch (const RangeError& e) {
    QCOMPARE(e.text(), message);
  }
}

void TstExtenso::upperLimitTaken() {
  // The limit itself is still accepted, the counterpart of the row with the next double above.
  QVERIFY(!Valor_Extenso(4294967295.99).isEmpty());
  // With no cents the text must end at " reais ", so the largest whole amount gains no stray cents
  // from the fraction.
  QVERIFY(Valor_Extenso(4294967295.0).endsWith(" reais "));
}

// Only strings and numbers are handled here, so the test runs without a GUI application, unlike
// the tests that open windows.
QTEST_GUILESS_MAIN(TstExtenso)
#include "tst_extenso.moc"
