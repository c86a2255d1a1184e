// The input widgets typed into as a user does.
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "db/LookupList.h"
#include "db/Query.h"
#include "db/WorkingDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/ChoiceList.h"
#include "ui/CnpjField.h"
#include "ui/DateField.h"
#include "ui/DisplayFormat.h"
#include "ui/LookupChooser.h"
#include "ui/MaskedField.h"
#include "ui/NumberField.h"
#include "ui/TFUtil.h"
#include "ui/TextField.h"

namespace {

// With a null widget QTest picks the target itself: an open popup first, otherwise the widget that
// has the focus. The same call therefore reaches a field, its calendar or its calculator, and a
// key pressed before the focus has settled lands somewhere else.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(static_cast<QWidget*>(nullptr), static_cast<Qt::Key>(key), modifiers);
}

// Goes where press() goes. The bytes must be ASCII: callers hand over Latin-1 and QString reads a
// const char* as UTF-8, and the two agree just up to 127. cnpjTyped() sends its accented letters
// as key events for that reason.
void type(const char* keys) { QTest::keyClicks(static_cast<QWidget*>(nullptr), keys); }

}  // namespace

// QTest runs each private slot as a test, once for each row of the slot of the same name ending in
// _data. A typical test builds one widget, has place() show and focus it, sends keys with type()
// and press(), and then compares what the widget holds and where the focus went. The window and
// its two neighbour fields are shared through members, so a test works on one window at a time.
class TstInputWidgets : public QObject {
  Q_OBJECT

  std::unique_ptr<QDialog> window_;
  QLineEdit* before_ = nullptr;  // somewhere to leave a field to
  QLineEdit* after_ = nullptr;

  // Number fields as the forms set them up.
  enum Kind { Money, Percent, Months, Free };
  // Takes an int because the rows carry the kind in an int column. Free falls through every branch
  // and keeps the field's defaults: without a caption its refusals begin "Este campo" instead of
  // naming the field. Percent and Money leave the decimals alone, which gives the two places seen
  // in "100,00".
  static NumberField* numberField(int kind) {
    auto* field = new NumberField;
    if (kind == Money) {
      field->setCaption("Valor");
      field->setRange(-9999999.99, 9999999.99);
    } else if (kind == Percent) {
      field->setCaption("Desc. 1");
      field->setRange(0, 100);
    } else if (kind == Months) {
      field->setCaption("Nº de Meses");
      field->setDecimals(0);
      field->setRange(1, 120);
    }
    return field;
  }

  // Shows `field` in a window after another field and gives it the focus.
  template <typename Field>
  Field* place(Field* field) {
    // Replacing the window destroys the one before it with its fields, so a pointer from an
    // earlier place() call is dead after this line.
    window_ = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(window_.get());
    before_ = new QLineEdit(window_.get());
    layout->addWidget(before_);
    // The focus chain follows the order in which widgets join the window. The field has to join
    // after before_ and ahead of after_, or Tab and Shift+Tab would not lead to the neighbours the
    // tests expect.
    field->setParent(window_.get());
    layout->addWidget(field);
    after_ = new QLineEdit(window_.get());
    layout->addWidget(after_);
    window_->show();
    window_->activateWindow();
    // QVERIFY returns without a value, so it cannot stand in a function that returns a pointer.
    // Null tells the caller that the window did not become active, and each caller checks it
    // before typing, since keys sent then would miss the field.
    if (!QTest::qWaitForWindowActive(window_.get())) return nullptr;
    // The focus arrives with the reason Tab gives, because a line edit treats its selection and
    // cursor differently depending on how it was entered.
    field->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    return field;
  }

 private slots:
  // QTest calls this after every test and every data row, also after a failed one. The locals of
  // the test are gone by then, so a placed widget outlives the lists, databases and scripted
  // dialogs it was used with. before_ and after_ dangle until the next place().
  void cleanup() { window_.reset(); }

  void textFieldConvertsWhatIsTyped_data() {
    QTest::addColumn<TextField::CharCase>("charCase");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("upper") << TextField::CharCase::Upper << 50 << "Rua dos Andradas 1"
                           << "RUA DOS ANDRADAS 1";
    QTest::newRow("lower") << TextField::CharCase::Lower << 50 << "Vendas@Firma.com.BR"
                           << "vendas@firma.com.br";
    QTest::newRow("as typed") << TextField::CharCase::Normal << 50 << "AbC"
                              << "AbC";
    // The third key finds the field full and is dropped: "rs1" with a limit of 2 gives "RS".
    QTest::newRow("length limit") << TextField::CharCase::Upper << 2 << "rs1"
                                  << "RS";
  }
  void textFieldConvertsWhatIsTyped() {
    QFETCH(TextField::CharCase, charCase);
    QFETCH(int, maxLength);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    TextField* field = place(new TextField(charCase, maxLength));
    QVERIFY(field);
    type(typed.toLatin1().constData());
    QCOMPARE(field->text(), text);
  }

  // The text is nine characters whatever has been typed: five places, the hyphen, three places,
  // with a blank in each place not yet filled. "900" therefore reads "900", two blanks, the hyphen
  // and three blanks, while digits() gives back just "900".
  void cepKeepsHyphenAndBlanks_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digits");
    QTest::newRow("complete") << "90010150"
                              << "90010-150"
                              << "90010150";
    QTest::newRow("half typed") << "900"
                                << "900  -   "
                                << "900";
    // A refused letter does not use up a place: of "9a0b" the 9 and the 0 end up side by side.
    QTest::newRow("letters are refused") << "9a0b"
                                         << "90   -   "
                                         << "90";
    QTest::newRow("nothing typed") << ""
                                   << "     -   "
                                   << "";
  }
  void cepKeepsHyphenAndBlanks() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, digits);
    MaskedField* field = place(new MaskedField);
    QVERIFY(field);
    type(typed.toLatin1().constData());
    QCOMPARE(field->text(), text);
    QCOMPARE(field->digits(), digits);
    // What was stored comes back the same.
    field->clear();
    // The qualified call goes to QLineEdit's own setText, whatever the field's class declares
    // under that name. The blanks in the stored text must keep their places, or a half-typed code
    // would come back shifted.
    field->QLineEdit::setText(text);
    QCOMPARE(field->text(), text);
  }

  void cnpjCheckDigits_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    // The first check digit weighs the twelve characters by 5,4,3,2,9,8,7,6,5,4,3,2: the sum is
    // 102, which leaves 3 when divided by 11, and 11 - 3 = 8. The second weighs thirteen, starting
    // from 6 and counting the 8: the sum is 120, the rest 10, the digit 1.
    QTest::newRow("valid") << "11.222.333/0001-81" << true;
    // Here the first weighted sum is 121, which divides evenly by 11. A rest of 0 or 1 gives the
    // digit 0, since 11 less the rest would not fit in one digit.
    QTest::newRow("valid, first digit from a rest below 2") << "33.000.167/0001-01" << true;
    QTest::newRow("valid, leading zeros") << "00.000.000/0001-91" << true;
    QTest::newRow("valid, digits only") << "60746948000112" << true;
    QTest::newRow("valid, the service's example") << "12.ABC.345/01DE-35" << true;
    QTest::newRow("valid, letters only") << "AA.AAA.AAA/AAAA-45" << true;
    // A character is worth its ASCII code less 48, so digits keep their value, A is 17 and Z is 90
    // - 48 = 42. The first sum is 42 * 58 = 2436, the rest 5 and the digit 6.
    QTest::newRow("valid, Z is worth 42") << "ZZ.ZZZ.ZZZ/ZZZZ-62" << true;
    // The last letter differs from the example's E: the sum drops from 459 to 451, which is 41 *
    // 11, so the first digit becomes 0 instead of 3.
    QTest::newRow("valid, letters, first digit 0") << "12.ABC.345/01DA-01" << true;
    QTest::newRow("valid, letters unmasked") << "A1B2C3D4E5F668" << true;
    QTest::newRow("wrong second digit") << "11.222.333/0001-82" << false;
    QTest::newRow("wrong first digit") << "60.746.948/0001-02" << false;
    // Two neighbours changing places alters the sum because their weights differ: 102 becomes 103,
    // the rest 4, and the first digit would have to be 7.
    QTest::newRow("digits swapped") << "11.222.333/0010-81" << false;
    QTest::newRow("letters, changed check digit") << "12.ABC.345/01DE-36" << false;
    QTest::newRow("letters swapped") << "12.BAC.345/01DE-35" << false;
    QTest::newRow("thirteen digits") << "1122233300018" << false;
    QTest::newRow("thirteen characters") << "12ABC34501DE3" << false;
    QTest::newRow("blank") << "  .   .   /    -  " << false;
  }
  // Each number goes through the static rule, through the check digits worked out from its first
  // twelve characters, and through a field holding it, and the three must agree.
  void cnpjCheckDigits() {
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(CnpjField::isValidCnpj(number), valid);
    QString characters;
    for (QChar c : number)
      if (c.isLetterOrNumber()) characters += c;
    // Rows with thirteen characters or none have no twelve plus two to split, so the cross-check
    // is skipped for them.
    if (characters.size() == 14)
      QCOMPARE(CnpjField::checkDigits(characters.left(12)) == characters.right(2), valid);
    // The field keeps whatever was stored, valid or not.
    CnpjField field;
    // Set without a window or focus, as a record's value would be. An invalid number must survive
    // unchanged, otherwise opening an old record would alter it.
    field.QLineEdit::setText(number);
    QCOMPARE(field.isValid(), valid);
    QCOMPARE(field.characters(), characters);
  }

  // What no field produces: a letter where a check digit goes, a lower-case letter, a letter
  // outside A-Z, other signs.
  void cnpjRuleRefusesOtherCharacters_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("twelve");       // the characters before the check digits
    QTest::addColumn<QString>("checkDigits");  // theirs, empty when they are refused
    // The twelve characters are good and their digits are 35; it is the last place that fails.
    // checkDigits() looks at the twelve alone, while isValidCnpj() judges the whole number.
    QTest::newRow("letter as check digit") << "12.ABC.345/01DE-3A"
                                           << "12ABC34501DE"
                                           << "35";
    QTest::newRow("lower case") << "12.abc.345/01de-35"
                                << "12abc34501de"
                                << "";
    QTest::newRow("accented letter")
        << QString::fromUtf8("12.ÁBC.345/01DE-35") << QString::fromUtf8("12ÁBC34501DE") << "";
    // QChar counts the superscript as a number, so a test by Unicode class would let it through.
    // The rule has to compare with 0-9 itself.
    QTest::newRow("superscript two") << QString::fromUtf8("12.ABC.345/01DE-3²") << "12ABC34501DE"
                                     << "35";
    QTest::newRow("asterisk") << "12.*BC.345/01DE-35"
                              << "12*BC34501DE"
                              << "";
    // One character too many at the end is refused, not cut off, although the first fourteen form
    // a valid number.
    QTest::newRow("fifteen characters") << "12.ABC.345/01DE-350"
                                        << "12ABC34501DE"
                                        << "35";
  }
  void cnpjRuleRefusesOtherCharacters() {
    QFETCH(QString, number);
    QFETCH(QString, twelve);
    QFETCH(QString, checkDigits);
    QVERIFY(!CnpjField::isValidCnpj(number));
    // Whatever isValidCnpj() refuses here must also have a problem to tell the user.
    QVERIFY(!CnpjField::problemOf(number).isEmpty());
    QCOMPARE(CnpjField::checkDigits(twelve), checkDigits);
  }

  // Typed key by key, then left with Tab: what the field holds, and the mark beside it.
  void cnpjTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("hint");  // empty: no mark
    const QString wrongDigits =
        QString::fromUtf8("CNPJ inválido: os dígitos verificadores não conferem.");
    const QString incomplete = "CNPJ incompleto: o número tem 14 caracteres.";
    QTest::newRow("the service's example") << "12ABC34501DE35"
                                           << "12.ABC.345/01DE-35" << true << "";
    QTest::newRow("lower case becomes upper case") << "12abc34501de35"
                                                   << "12.ABC.345/01DE-35" << true << "";
    QTest::newRow("mask characters typed too") << "12.ABC.345/01DE-35"
                                               << "12.ABC.345/01DE-35" << true << "";
    QTest::newRow("letters only") << "aaaaaaaaaaaa45"
                                  << "AA.AAA.AAA/AAAA-45" << true << "";
    QTest::newRow("letters, first check digit 0") << "12ABC34501DA01"
                                                  << "12.ABC.345/01DA-01" << true << "";
    QTest::newRow("old number") << "11222333000181"
                                << "11.222.333/0001-81" << true << "";
    QTest::newRow("old number, rest below 2") << "33000167000101"
                                              << "33.000.167/0001-01" << true << "";
    QTest::newRow("changed check digit") << "12ABC34501DE36"
                                         << "12.ABC.345/01DE-36" << false << wrongDigits;
    QTest::newRow("old number, changed check digit")
        << "11222333000182"
        << "11.222.333/0001-82" << false << wrongDigits;
    QTest::newRow("letter refused as check digit") << "12ABC34501DE3A"
                                                   << "12.ABC.345/01DE-3 " << false << incomplete;
    QTest::newRow("13 characters") << "12ABC34501DE3"
                                   << "12.ABC.345/01DE-3 " << false << incomplete;
    // The refused letter leaves no gap, so the characters after it move one place forward: B takes
    // the place meant for É and the last 5 becomes the first check digit. Thirteen characters
    // remain, hence the message about an incomplete number and not about wrong digits.
    QTest::newRow("accented letter refused")
        << QString::fromUtf8("12ÉBC34501DE35") << "12.BC3.450/1DE3-5 " << false << incomplete;
    QTest::newRow("superscript refused as check digit")
        << QString::fromUtf8("12ABC34501DE3²") << "12.ABC.345/01DE-3 " << false << incomplete;
    QTest::newRow("signs refused") << "12*A?BC34501DE35"
                                   << "12.ABC.345/01DE-35" << true << "";
    // An empty field is not a valid number, yet it gets no mark: blank is told apart from
    // incomplete.
    QTest::newRow("nothing typed") << ""
                                   << "  .   .   /    -  " << false << "";
  }
  void cnpjTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, hint);
    CnpjField* field = place(new CnpjField);
    QVERIFY(field);
    QVERIFY(field->isBlank());
    // keyClick() with a char works out the key from ASCII. A character beyond that is sent as an
    // unknown key that carries its text, as an input method or another layout would deliver it.
    for (const QChar c : typed) {
      if (c.unicode() < 128)
        QTest::keyClick(field, c.toLatin1());
      else
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCOMPARE(field->text(), text);
    QCOMPARE(field->isValid(), valid);
    QCOMPARE(field->isBlank(), typed.isEmpty());
    // Nothing is said while typing, nor ever in a dialog.
    QVERIFY(!field->validityMark()->isVisible());
    // Leaving the field is what brings out the verdict. Tab must get away even from a wrong
    // number, unlike in a number field, which holds the focus.
    press(Qt::Key_Tab);
    QVERIFY(!field->hasFocus());
    // The action's own visible flag is read, and the message has to appear both on the mark and on
    // the field.
    QCOMPARE(field->validityMark()->isVisible(), !hint.isEmpty());
    QCOMPARE(field->validityMark()->toolTip(), hint);
    QCOMPARE(field->toolTip(), hint);
    // The test window is shown without being modal, so a modal widget here could only be a message
    // the field had put up.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Coming back to mend it: the mark waits until the field is left again.
    if (!hint.isEmpty()) {
      field->setFocus(Qt::TabFocusReason);
      field->clear();
      type("12ABC34501DE35");
      QVERIFY(!field->validityMark()->isVisible());
      press(Qt::Key_Tab);
      QVERIFY(field->isValid());
      QVERIFY(!field->validityMark()->isVisible());
      QCOMPARE(field->toolTip(), QString());
    }
  }

  // A number put in from a record is marked at once; pasted text with a character outside
  // A-Z and 0-9 is refused whole.
  void cnpjMarksALoadedNumber() {
    CnpjField* field = place(new CnpjField);
    QVERIFY(field);
    // The focus goes elsewhere first because the mark waits while the field has it. A record is
    // loaded into fields the user is not in, and the mark has to follow each setText() at once.
    before_->setFocus(Qt::TabFocusReason);
    field->QLineEdit::setText("12.ABC.345/01DE-53");
    QVERIFY(field->validityMark()->isVisible());
    field->QLineEdit::setText("12.ABC.345/01DE-35");
    QVERIFY(!field->validityMark()->isVisible());
    field->QLineEdit::setText("12.ABC.345/01DE-53");
    // Clearing has to take the mark away along with the number, or a blank form would still show
    // the last record's complaint.
    field->clearInput();
    QVERIFY(field->isBlank());
    QVERIFY(!field->validityMark()->isVisible());

    field->setFocus(Qt::TabFocusReason);
    // insert() puts in a whole text at the cursor, as a paste does. Typed key by key, the Ç alone
    // would be lost and the rest would move up into a different number; refused whole, the field
    // stays blank.
    field->insert(QString::fromUtf8("12.ÇBC.345/01DE-35"));
    QVERIFY(field->isBlank());
    // Lower case and the separators are no reason to refuse a pasted number: the letters are
    // raised and the mask is met as it stands.
    field->insert("12.abc.345/01de-35");
    QCOMPARE(field->text(), QString("12.ABC.345/01DE-35"));
  }

  // The widest number (W is the widest capital) shows whole beside its mark in a field no
  // wider than its minimum, which any layout gives it.
  void cnpjFieldShowsTheWidestNumberWhole() {
    // place() is not used here: its layout would stretch the field, and the test needs it at
    // exactly its minimum size.
    window_ = std::make_unique<QDialog>();
    auto* field = new CnpjField(window_.get());
    // The check digits 00 are wrong on purpose: for twelve W the first digit is 4 (39 * 58 = 2262,
    // rest 7). The mark is thus shown and takes its room beside the text.
    const QString widest = "WW.WWW.WWW/WWWW-00";
    field->QLineEdit::setText(widest);
    QVERIFY(field->validityMark()->isVisible());
    field->resize(field->minimumSizeHint());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The field scrolls its text as it paints.
    field->end(false);
    field->repaint();
    const QRect end = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    field->home(false);
    field->repaint();
    const QRect home = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Nothing scrolled out: the text runs from its start to its end within the field.
    QVERIFY(qAbs(end.center().x() - home.center().x() -
                 field->fontMetrics().horizontalAdvance(widest)) <= 1);
    QToolButton* mark = nullptr;
    // A line edit shows each of its actions through a tool button of its own. The button is found
    // by its action, as the field may hold others.
    for (QToolButton* b : field->findChildren<QToolButton*>())
      if (b->defaultAction() == field->validityMark()) mark = b;
    QVERIFY(mark && mark->isVisible());
    QVERIFY2(end.center().x() <= mark->geometry().left(),
             qPrintable(QString("%1 > %2").arg(end.center().x()).arg(mark->geometry().left())));
  }

  // What a Brazilian types, key by key, and what the field makes of it when Tab leaves it:
  // the number it reads, shown in its display form, or a refusal that names the limit and
  // keeps the text and the focus. Nothing typed is dropped on the way.
  void numberFieldReadsWhatIsTyped_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // once left; empty for a refusal (the text stays)
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("refusal");
    const QString notANumber =
        "O campo \"Valor\" recebeu \"%1\", que não é um número. Digite só algarismos, com ponto "
        "entre os milhares e vírgula antes dos decimais, como em 1.234,56.";
    const QString outOfMoney =
        "O campo \"Valor\" aceita valores de -9.999.999,99 a 9.999.999,99; o valor informado é "
        "\"%1\". Corrija-o e tente novamente.";
    // The two helpers keep the five columns in step: an accepted row has no refusal, and the test
    // takes an empty refusal as the sign of acceptance. For a refused row the shown text and the
    // 0.0 are fillers that are not compared.
    const auto accepted = [](const char* row, int kind, const QString& typed, const QString& shown,
                             double value) {
      QTest::newRow(row) << kind << typed << shown << value << QString();
    };
    const auto refused = [](const char* row, int kind, const QString& typed,
                            const QString& refusal) {
      QTest::newRow(row) << kind << typed << QString() << 0.0 << refusal;
    };
    accepted("a million", Money, "1.000.000,00", "1.000.000,00", 1000000.0);
    accepted("thousands dot, one place", Money, "1.234,5", "1.234,50", 1234.5);
    accepted("no thousands dot", Money, "1234,56", "1.234,56", 1234.56);
    // A dot groups thousands and is not a decimal point, so "1.234" is one thousand two hundred
    // and thirty-four. "1.5" below is refused, not read as 15 or as one and a half, because three
    // digits must follow the dot.
    accepted("thousands dot, no comma", Money, "1.234", "1.234,00", 1234.0);
    accepted("leading comma", Money, ",5", "0,50", 0.5);
    accepted("negative", Money, "-1.500", "-1.500,00", -1500.0);
    // Both ends of a range belong to it; the refusals begin with the first value past them.
    accepted("at the limit", Money, "9.999.999,99", "9.999.999,99", 9999999.99);
    // Blank reads as zero where the range holds zero. Months starts at 1, so there a blank is
    // refused with a message of its own.
    accepted("blank", Money, "", "", 0.0);
    refused("past the limit", Money, "10.000.000,00", outOfMoney.arg("10.000.000,00"));
    refused("below the limit", Money, "-10.000.000", outOfMoney.arg("-10.000.000"));
    refused("letters", Money, "12abc", notANumber.arg("12abc"));
    refused("a point for decimals", Money, "1.5", notANumber.arg("1.5"));
    refused("two commas", Money, "1,2,3", notANumber.arg("1,2,3"));
    refused("a dot out of place", Money, "12.34,5", notANumber.arg("12.34,5"));
    refused("exponent", Money, "1e308", notANumber.arg("1e308"));
    refused("a third place", Money, "1,234",
            "O campo \"Valor\" aceita no máximo 2 casas decimais; o valor informado é \"1,234\". "
            "Corrija-o e tente novamente.");
    accepted("a whole percentage", Percent, "100", "100,00", 100.0);
    refused("above a hundred per cent", Percent, "150",
            "O campo \"Desc. 1\" aceita valores de 0,00 a 100,00; o valor informado é \"150\". "
            "Corrija-o e tente novamente.");
    refused("negative per cent", Percent, "-5",
            "O campo \"Desc. 1\" aceita valores de 0,00 a 100,00; o valor informado é \"-5\". "
            "Corrija-o e tente novamente.");
    accepted("months", Months, "12", "12", 12.0);
    refused("no month", Months, "0",
            "O campo \"Nº de Meses\" aceita valores de 1 a 120; o valor informado é \"0\". "
            "Corrija-o e tente novamente.");
    // With no decimals allowed the message asks for whole numbers, where the Money row for a third
    // place names the number of places.
    refused("a fraction of a month", Months, "1,5",
            "O campo \"Nº de Meses\" aceita só números inteiros; o valor informado é \"1,5\". "
            "Corrija-o e tente novamente.");
    refused("months left blank", Months, "",
            "O campo \"Nº de Meses\" precisa de um valor de 1 a 120.");
    accepted("unbounded negative", Free, "-150", "-150,00", -150.0);
    // A 1 with 400 zeros is beyond the largest double, about 1.8e308. The message quotes the first
    // 30 characters, the 1 and 29 zeros, so that the text cannot swell the dialog.
    refused("more digits than a number holds", Free, "1" + QString(400, '0'),
            "Este campo recebeu \"1" + QString(29, '0') +
                "...\", um número grande demais. Corrija-o e tente novamente.");
  }
  void numberFieldReadsWhatIsTyped() {
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, value);
    QFETCH(QString, refusal);
    // Has to be in place before the field is left: a refusal asks the dialog service to show a
    // message, and a real box would wait for someone to close it.
    testsupport::ScriptedDialogs dialogs;
    NumberField* field = place(numberField(kind));
    QVERIFY(field);
    type(typed.toLatin1().constData());
    // The text is compared before Tab to prove that the field takes in even letters and a second
    // comma and leaves the judging for later.
    QCOMPARE(field->text(), typed);
    const bool accepted = refusal.isEmpty();
    // Read before the field is left, as a form saved by its accelerator reads it.
    QCOMPARE(field->isAcceptable(), accepted);
    // A refused text reads as NaN and not as zero, so that a caller cannot take it for an amount.
    // NaN equals nothing, itself included, hence isnan().
    if (accepted)
      QCOMPARE(field->value(), value);
    else
      QVERIFY(std::isnan(field->value()));
    press(Qt::Key_Tab);
    // The whole list is compared, so a refusal shown twice would fail as well.
    QCOMPARE(dialogs.texts(), accepted ? QStringList() : QStringList{refusal});
    QCOMPARE(field->hasFocus(), !accepted);
    QCOMPARE(field->text(), accepted ? shown : typed);
    if (!accepted) QCOMPARE(dialogs.shown[0].kind, DialogService::Kind::Information);
  }

  // Text pasted from elsewhere is refused just as typed text is, and never read as a number.
  void numberFieldRefusesPastedText_data() {
    QTest::addColumn<QString>("pasted");
    // Like "nan" and "inf" below, this is text a plain conversion to double accepts. The field
    // must go by its own written form and not by what converts.
    QTest::newRow("exponent") << "1e308";
    QTest::newRow("negative exponent") << "-1e308";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("trailing letters") << "12abc";
  }
  void numberFieldRefusesPastedText() {
    QFETCH(QString, pasted);
    testsupport::ScriptedDialogs dialogs;
    NumberField* field = place(numberField(Money));
    QVERIFY(field);
    // Installs the keyboard conventions on the window, without which Enter would not try to move
    // on to the next field.
    TFUtil::Coloca_KeyDown(window_.get(), field);
    QApplication::clipboard()->setText(pasted);
    press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), pasted);
    QVERIFY(std::isnan(field->value()));
    press(Qt::Key_Return);  // the keyboard conventions' Enter: to the next field, if it may
    press(Qt::Key_Tab);
    // Each attempt to leave, by Enter and then by Tab, must bring its own refusal, and neither may
    // let the focus go.
    QCOMPARE(dialogs.texts().size(), 2);
    QVERIFY(dialogs.texts()[0].contains("que não é um número"));
    QVERIFY(field->hasFocus());
    QCOMPARE(field->text(), pasted);
  }

  // The main keyboard's full stop groups thousands; the keypad's decimal key is the comma,
  // whether the layout puts a point or a comma on it.
  void numberFieldKeypadTypesTheComma_data() {
    QTest::addColumn<char>("keypadKey");
    QTest::newRow("keypad point") << '.';
    QTest::newRow("keypad comma") << ',';
  }
  // The 1.234 comes from the main keyboard and keeps its dot; the same character with the keypad
  // modifier must come out as a comma, giving 1.234,5 and the value 1234.5.
  void numberFieldKeypadTypesTheComma() {
    QFETCH(char, keypadKey);
    NumberField* field = place(numberField(Money));
    QVERIFY(field);
    type("1.234");
    QTest::keyClick(field, keypadKey, Qt::KeypadModifier);
    QTest::keyClick(field, '5', Qt::KeypadModifier);
    QCOMPARE(field->text(), QString("1.234,5"));
    QCOMPARE(field->value(), 1234.5);
  }

  void calculatorGivesItsResultToTheField() {
    NumberField* field = place(new NumberField);
    QVERIFY(field);
    // The calculator starts from the field's value, so the first key typed may be an operator.
    field->setValue(12);
    field->showCalculator();
    QTRY_VERIFY(field->isCalculatorOpen());
    // Each operator is worked out as it comes: 12 + 3 = 15, times 2 = 30. With the usual
    // precedence the result would be 18.
    type("+3*2");  // a pocket calculator: (12 + 3) * 2
    press(Qt::Key_Return);
    QVERIFY(!field->isCalculatorOpen());
    QCOMPARE(field->value(), 30.0);
    QCOMPARE(field->text(), QString("30,00"));
    // Escape leaves the field as it was.
    field->showCalculator();
    QTRY_VERIFY(field->isCalculatorOpen());
    // The 9 goes to the calculator's own display. Escape must drop it and leave the 30 from the
    // first round.
    type("9");
    press(Qt::Key_Escape);
    QVERIFY(!field->isCalculatorOpen());
    QCOMPARE(field->value(), 30.0);
  }

  // Blank and no date are separate answers: "2512" is neither blank nor a date, which lets a form
  // tell a field left empty from one filled in wrongly. The column typed chooses between keys and
  // setText().
  void dateFieldTellsNoDate_data() {
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QDate>("date");
    QTest::newRow("typed date") << true << "25122023" << false << QDate(2023, 12, 25);
    QTest::newRow("half typed") << true << "2512" << false << QDate();
    QTest::newRow("letters refused") << true << "ab" << true << QDate();
    QTest::newRow("nothing") << true << "" << true << QDate();
    QTest::newRow("no such day") << false << "31/02/2023" << false << QDate();
    QTest::newRow("month 13") << false << "01/13/2023" << false << QDate();
    QTest::newRow("year zero") << false << "01/01/0000" << false << QDate();
    QTest::newRow("stored text") << false << "29/02/2024" << false << QDate(2024, 2, 29);
    // The mask takes digits alone, so no letter gets in and the field counts as blank, unlike a
    // date that has digits but does not exist.
    QTest::newRow("garbage") << false << "xx/yy/zzzz" << true << QDate();
  }
  void dateFieldTellsNoDate() {
    QFETCH(bool, typed);
    QFETCH(QString, input);
    QFETCH(bool, blank);
    QFETCH(QDate, date);
    DateField* field = place(new DateField);
    QVERIFY(field);
    if (typed)
      type(input.toLatin1().constData());
    else
      field->QLineEdit::setText(input);
    QCOMPARE(field->isBlank(), blank);
    QCOMPARE(field->date(), date);
    QCOMPARE(field->hasDate(), date.isValid());
  }

  void dateFieldCalendarPicksADate() {
    DateField* field = place(new DateField);
    QVERIFY(field);
    field->setDate(QDate(2024, 5, 10));
    press(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(field->isCalendarOpen());
    QCOMPARE(field->calendar()->selectedDate(), QDate(2024, 5, 10));
    // The arrow moves the calendar's selection from the field's date, 10 May, to the day after,
    // and Return hands that to the field and closes the calendar.
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    QVERIFY(!field->isCalendarOpen());
    QCOMPARE(field->date(), QDate(2024, 5, 11));
    QCOMPARE(field->text(), QString("11/05/2024"));
  }

  // However the focus comes to a date field, its whole date is selected, so the digits typed
  // next write a new date instead of falling off the end of the mask.
  void dateFieldIsTypedOverWhenFocused_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Tab from the field before") << "tab";
    QTest::newRow("Shift+Tab from the field after") << "backtab";
    QTest::newRow("moved there by the form") << "form";
    QTest::newRow("date set while it has the focus") << "set";
    QTest::newRow("picked from the calendar") << "calendar";
  }
  void dateFieldIsTypedOverWhenFocused() {
    QFETCH(QString, how);
    DateField* field = place(new DateField);
    QVERIFY(field);
    field->setDate(QDate(2024, 5, 10));
    // Each way of arriving starts from this unfavourable state. If the date were not selected
    // again, the digits would find no free place and 10/05/2024 would stay.
    field->end(false);  // the cursor after the year, where typing changes nothing
    if (how == "tab") {
      before_->setFocus();
      press(Qt::Key_Tab);
    } else if (how == "backtab") {
      after_->setFocus();
      press(Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (how == "form") {
      before_->setFocus();
      field->setFocus(Qt::OtherFocusReason);
    } else if (how == "set") {
      // The focus does not move in this row, so the selection has to come from setDate() itself
      // and not from the field being entered.
      field->setDate(QDate(2025, 1, 1));
    } else {
      press(Qt::Key_F4);
      QTRY_VERIFY(field->isCalendarOpen());
      // Return picks the date already chosen. Though the value stays the same, the field must have
      // the focus back with its date selected.
      press(Qt::Key_Return);
    }
    QVERIFY(field->hasFocus());
    QTest::keyClicks(field, "13122026");
    QCOMPARE(field->text(), QString("13/12/2026"));
    QCOMPARE(field->date(), QDate(2026, 12, 13));
  }

  // A list starts with nothing chosen, which gives a null code. A code it does not hold takes the
  // choice away instead of leaving Varejo standing for a value that is not there.
  void choiceListHoldsCodes() {
    ChoiceList* list = place(new ChoiceList);
    QVERIFY(list);
    list->addChoice("Atacado", "A");
    list->addChoice("Varejo", "V");
    QCOMPARE(list->currentIndex(), -1);
    QVERIFY(list->code().isNull());
    list->setCode("V");
    QCOMPARE(list->currentText(), QString("Varejo"));
    QCOMPARE(list->code().toString(), QString("V"));
    list->setCode("X");
    QCOMPARE(list->currentIndex(), -1);
  }

  void lookupChooserFollowsItsList() {
    QTemporaryDir dir;
    db::WorkingDatabase wdb;
    wdb.Db.setDatabaseName(testsupport::freshDatabase(dir.path()));
    // Writes through a transaction other than the one the list reads with, and commits at once,
    // because the list could not see the row before that. Returns the key the database gave it.
    auto insert = [&wdb](const QString& nome) {
      db::Query ins(wdb.Trans_Up,
                    {"insert into vendedores (nome) values (:nome) returning cod_vendedor"});
      ins.setParam("nome", nome);
      ins.execute();
      const int key = ins.value(0, 0).toInt();
      wdb.Trans_Up.commit();
      return key;
    };
    const int ana = insert("ANA");
    const int joao = insert("JOÃO");
    db::LookupList list(wdb.Trans, {"select cod_vendedor, nome from vendedores order by nome"});
    list.open();

    auto* chooser = new LookupChooser;
    chooser->setLookup(&list);
    QVERIFY(place(chooser));
    // A second chooser of the same list, as the order form and the orders list have.
    auto* other = new LookupChooser(window_.get());
    other->setLookup(&list);
    window_->layout()->addWidget(other);
    QSignalSpy changes(chooser, &LookupChooser::keyChanged);
    QSignalSpy otherChanges(other, &LookupChooser::keyChanged);
    QCOMPARE(chooser->key(), -1);
    // Nothing is read before a chooser needs the rows.
    QVERIFY(!list.isFilled());
    QCOMPARE(chooser->count(), 0);

    // The first setKey() with a real key is what reads the rows, since the key has to be looked up
    // among them.
    chooser->setKey(joao);
    QVERIFY(list.isFilled());
    QCOMPARE(chooser->key(), joao);
    QCOMPARE(chooser->currentText(), QString("JOÃO"));
    // One model for both: no copy of the list, and the other's choice is its own.
    QCOMPARE(other->model(), chooser->model());
    QCOMPARE(other->count(), 2);
    QCOMPARE(other->key(), -1);
    // A key that is in no row leaves the chooser empty. That counts as a change too: one signal
    // for João and one for losing him make the 2 below.
    chooser->setKey(12345);
    QCOMPARE(chooser->key(), -1);
    QCOMPARE(chooser->currentText(), QString());
    QCOMPARE(changes.count(), 2);

    // A list reopened by its data module shows its new rows in every chooser at once, and
    // each keeps its choice; a row gone takes its choice with it.
    chooser->setKey(ana);
    other->setKey(joao);
    // By name BIA falls between ANA and JOÃO, so João moves from the second row to the third. A
    // choice remembered by row would now point at Bia; it has to be found again by key.
    const int bia = insert("BIA");
    list.reopen();
    QCOMPARE(chooser->count(), 3);
    QCOMPARE(chooser->key(), ana);
    QCOMPARE(other->key(), joao);
    QCOMPARE(other->currentText(), QString("JOÃO"));
    {
      db::Query del(wdb.Trans_Up, {"delete from vendedores where cod_vendedor = :k"});
      del.setParam("k", joao);
      del.execute();
      wdb.Trans_Up.commit();
    }
    // Both spies are emptied so that the counts below belong to the reopening alone: one signal
    // from the chooser whose row is gone, none from the one that keeps Ana.
    changes.clear();
    otherChanges.clear();
    list.reopen();
    QCOMPARE(chooser->key(), ana);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(other->key(), -1);
    QCOMPARE(otherChanges.count(), 1);

    QSignalSpy opened(chooser, &LookupChooser::listOpened);
    QSignalSpy closed(chooser, &LookupChooser::listClosed);
    press(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(chooser->isListOpen());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(chooser->key(), ana);
    // The list opens on ANA, the first row, so one step down reaches BIA. The other chooser shares
    // the model and must stay empty.
    press(Qt::Key_Down);
    press(Qt::Key_Return);  // Qt's own handling, no conventions installed here
    QTRY_VERIFY(!chooser->isListOpen());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(chooser->key(), bia);
    QCOMPARE(other->key(), -1);
  }

  // Typing the first letters of a name in a closed chooser reads its list, if not read yet,
  // and chooses the first name that begins with them.
  void lookupChooserFindsByFirstLetters() {
    QTemporaryDir dir;
    db::WorkingDatabase wdb;
    wdb.Db.setDatabaseName(testsupport::freshDatabase(dir.path()));
    {
      db::Query ins(wdb.Trans_Up, {"insert into vendedores (nome) values (:nome)"});
      // BRAULIO is there to come ahead of BRUNO in name order: "b" and "br" both fit him first,
      // and it takes the third letter to reach BRUNO. The letters have to be gathered into one
      // prefix, matched without regard to case.
      for (const char* name : {"ANA", "BRUNO", "BRAULIO", "CARLA"}) {
        ins.setParam("nome", QString(name));
        ins.execute();
      }
      wdb.Trans_Up.commit();
    }
    db::LookupList list(wdb.Trans, {"select cod_vendedor, nome from vendedores order by nome"});
    auto* chooser = new LookupChooser;
    chooser->setLookup(&list);
    QVERIFY(place(chooser));
    QVERIFY(!list.isFilled());
    type("bru");
    QCOMPARE(chooser->currentText(), QString("BRUNO"));
    // The rows were inserted without asking for their keys, so Bruno's is read back to compare
    // with the chooser's.
    db::Query bruno(wdb.Trans, {"select cod_vendedor from vendedores where nome = 'BRUNO'"});
    bruno.open();
    QCOMPARE(chooser->key(), bruno.value(0, 0).toInt());
  }

  // A drop-down opens on its choice, highlighted, and Down goes to the entry after it; with
  // nothing chosen, to the first entry. With and without the keyboard conventions.
  void dropDownOpensOnItsChoice_data() {
    QTest::addColumn<bool>("conventions");
    QTest::newRow("plain") << false;
    QTest::newRow("keyboard conventions") << true;
  }
  void dropDownOpensOnItsChoice() {
    QFETCH(bool, conventions);
    auto* list = new ChoiceList;
    for (const char* text : {"Atacado", "Varejo", "Outro"}) list->addChoice(text);
    QVERIFY(place(list));
    // The conventions are installed on the window, which exists once place() has run.
    if (conventions) TFUtil::Coloca_KeyDown(window_.get(), nullptr);
    list->setFocus(Qt::TabFocusReason);

    press(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(list->isListOpen());
    // With nothing chosen no row may be highlighted, or the first Down would go past the entry it
    // should land on.
    QVERIFY(!list->view()->selectionModel()->hasSelection());
    press(Qt::Key_Down);
    QCOMPARE(list->view()->currentIndex().row(), 0);
    press(Qt::Key_Return);
    QTRY_VERIFY(!list->isListOpen());
    QCOMPARE(list->currentText(), QString("Atacado"));

    list->setCurrentIndex(1);
    // The focus returns to the closed list after its popup has gone, so the test waits for it
    // before sending the next key.
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(list->isListOpen());
    QCOMPARE(list->view()->currentIndex().row(), 1);
    QVERIFY(list->view()->selectionModel()->isRowSelected(1, {}));
    // From Varejo in row 1 a single Down must reach Outro in row 2. A popup that opened without a
    // current row would end on Atacado instead.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QTRY_VERIFY(!list->isListOpen());
    QCOMPARE(list->currentText(), QString("Outro"));
  }

  void formatsAsShown_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("money") << QVariant(1234.5) << "#,##0.00"
                           << "1.234,50";
    QTest::newRow("money, millions, negative") << QVariant(-1234567.891) << "#,##0.00"
                                               << "-1.234.567,89";
    // The value lies a hair above the half, so the expected 0,13 does not depend on how an exact
    // tie is rounded.
    QTest::newRow("money, rounds half up from above") << QVariant(0.125000001) << "#,##0.00"
                                                      << "0,13";
    // The value rounds to zero at two places, and the sign goes with it.
    QTest::newRow("no -0,00") << QVariant(-0.001) << "#,##0.00"
                              << "0,00";
    QTest::newRow("no grouping") << QVariant(1234.5) << "0.00"
                                 << "1234,50";
    // A # after the point is a place shown when it is needed: 2.5 keeps one, and 2.0 in the next
    // row loses the comma as well.
    QTest::newRow("optional places") << QVariant(2.5) << "0.##"
                                     << "2,5";
    QTest::newRow("optional places, whole") << QVariant(2.0) << "0.##"
                                            << "2";
    QTest::newRow("text around") << QVariant(12.0) << "0.00 %"
                                 << "12,00 %";
    QTest::newRow("integer with money format") << QVariant(1500) << "#,##0.00"
                                               << "1.500,00";
    QTest::newRow("date drops the time")
        << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 35))) << "dd/mm/yyyy"
        << "05/03/2024";
    QTest::newRow("time") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 5))) << "hh:nn"
                          << "14:05";
    // mm means the month in dd/mm/yyyy and the minutes after hh. The date is in March and the time
    // seven past nine, so a mix-up would show 09:03.
    QTest::newRow("time written hh:mm")
        << QVariant(QDateTime(QDate(2024, 3, 5), QTime(9, 7))) << "hh:mm"
        << "09:07";
    QTest::newRow("date, no format") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << ""
                                     << "05/03/2024";
    QTest::newRow("double, no format") << QVariant(0.1) << ""
                                       << "0,1";
    // Without a format there is no grouping, and no exponent either, which a default conversion to
    // six significant digits would bring in at this size.
    QTest::newRow("big double, no format") << QVariant(1234567.5) << ""
                                           << "1234567,5";
    QTest::newRow("text") << QVariant(QString("AÇÚCAR")) << ""
                          << "AÇÚCAR";
    // A null gives an empty text even with a money format, so that a missing amount does not look
    // like 0,00.
    QTest::newRow("null") << QVariant() << "#,##0.00"
                          << "";
  }
  void formatsAsShown() {
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(ui::formatValue(value, format), text);
  }
};

// Supplies main() with the QApplication that widgets need. The class is declared in a source file,
// so its generated moc code has to be included after it.
QTEST_MAIN(TstInputWidgets)
#include "tst_inputwidgets.moc"
