// The input widgets typed into as a user does.
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QtTest>
#include <memory>

#include "db/Query.h"
#include "db/WorkingDatabase.h"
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

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(static_cast<QWidget*>(nullptr), static_cast<Qt::Key>(key), modifiers);
}

void type(const char* keys) { QTest::keyClicks(static_cast<QWidget*>(nullptr), keys); }

}  // namespace

class TstInputWidgets : public QObject {
  Q_OBJECT

  std::unique_ptr<QDialog> window_;
  QLineEdit* before_ = nullptr;  // somewhere to leave a field to

  // Shows `field` in a window after another field and gives it the focus.
  template <typename Field>
  Field* place(Field* field) {
    window_ = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(window_.get());
    before_ = new QLineEdit(window_.get());
    layout->addWidget(before_);
    field->setParent(window_.get());
    layout->addWidget(field);
    layout->addWidget(new QLineEdit(window_.get()));
    window_->show();
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_.get())) return nullptr;
    field->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    return field;
  }

 private slots:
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
    field->QLineEdit::setText(text);
    QCOMPARE(field->text(), text);
  }

  void cnpjCheckDigits_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << "11.222.333/0001-81" << true;
    QTest::newRow("valid, first digit from a rest below 2") << "33.000.167/0001-01" << true;
    QTest::newRow("valid, leading zeros") << "00.000.000/0001-91" << true;
    QTest::newRow("valid, digits only") << "60746948000112" << true;
    QTest::newRow("valid, the service's example") << "12.ABC.345/01DE-35" << true;
    QTest::newRow("valid, letters only") << "AA.AAA.AAA/AAAA-45" << true;
    QTest::newRow("valid, Z is worth 42") << "ZZ.ZZZ.ZZZ/ZZZZ-62" << true;
    QTest::newRow("valid, letters, first digit 0") << "12.ABC.345/01DA-01" << true;
    QTest::newRow("valid, letters unmasked") << "A1B2C3D4E5F668" << true;
    QTest::newRow("wrong second digit") << "11.222.333/0001-82" << false;
    QTest::newRow("wrong first digit") << "60.746.948/0001-02" << false;
    QTest::newRow("digits swapped") << "11.222.333/0010-81" << false;
    QTest::newRow("letters, changed check digit") << "12.ABC.345/01DE-36" << false;
    QTest::newRow("letters swapped") << "12.BAC.345/01DE-35" << false;
    QTest::newRow("thirteen digits") << "1122233300018" << false;
    QTest::newRow("thirteen characters") << "12ABC34501DE3" << false;
    QTest::newRow("blank") << "  .   .   /    -  " << false;
  }
  void cnpjCheckDigits() {
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(CnpjField::isValidCnpj(number), valid);
    QString characters;
    for (QChar c : number)
      if (c.isLetterOrNumber()) characters += c;
    if (characters.size() == 14)
      QCOMPARE(CnpjField::checkDigits(characters.left(12)) == characters.right(2), valid);
    // The field keeps whatever was stored, valid or not.
    CnpjField field;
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
    QTest::newRow("letter as check digit") << "12.ABC.345/01DE-3A"
                                           << "12ABC34501DE"
                                           << "35";
    QTest::newRow("lower case") << "12.abc.345/01de-35"
                                << "12abc34501de"
                                << "";
    QTest::newRow("accented letter")
        << QString::fromUtf8("12.ÁBC.345/01DE-35") << QString::fromUtf8("12ÁBC34501DE") << "";
    QTest::newRow("superscript two") << QString::fromUtf8("12.ABC.345/01DE-3²") << "12ABC34501DE"
                                     << "35";
    QTest::newRow("asterisk") << "12.*BC.345/01DE-35"
                              << "12*BC34501DE"
                              << "";
    QTest::newRow("fifteen characters") << "12.ABC.345/01DE-350"
                                        << "12ABC34501DE"
                                        << "35";
  }
  void cnpjRuleRefusesOtherCharacters() {
    QFETCH(QString, number);
    QFETCH(QString, twelve);
    QFETCH(QString, checkDigits);
    QVERIFY(!CnpjField::isValidCnpj(number));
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
    QTest::newRow("accented letter refused")
        << QString::fromUtf8("12ÉBC34501DE35") << "12.BC3.450/1DE3-5 " << false << incomplete;
    QTest::newRow("superscript refused as check digit")
        << QString::fromUtf8("12ABC34501DE3²") << "12.ABC.345/01DE-3 " << false << incomplete;
    QTest::newRow("signs refused") << "12*A?BC34501DE35"
                                   << "12.ABC.345/01DE-35" << true << "";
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
    press(Qt::Key_Tab);
    QVERIFY(!field->hasFocus());
    QCOMPARE(field->validityMark()->isVisible(), !hint.isEmpty());
    QCOMPARE(field->validityMark()->toolTip(), hint);
    QCOMPARE(field->toolTip(), hint);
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
    before_->setFocus(Qt::TabFocusReason);
    field->QLineEdit::setText("12.ABC.345/01DE-53");
    QVERIFY(field->validityMark()->isVisible());
    field->QLineEdit::setText("12.ABC.345/01DE-35");
    QVERIFY(!field->validityMark()->isVisible());
    field->QLineEdit::setText("12.ABC.345/01DE-53");
    field->clearInput();
    QVERIFY(field->isBlank());
    QVERIFY(!field->validityMark()->isVisible());

    field->setFocus(Qt::TabFocusReason);
    field->insert(QString::fromUtf8("12.ÇBC.345/01DE-35"));
    QVERIFY(field->isBlank());
    field->insert("12.abc.345/01de-35");
    QCOMPARE(field->text(), QString("12.ABC.345/01DE-35"));
  }

  // The widest number (W is the widest capital) shows whole beside its mark in a field no
  // wider than its minimum, which any layout gives it.
  void cnpjFieldShowsTheWidestNumberWhole() {
    window_ = std::make_unique<QDialog>();
    auto* field = new CnpjField(window_.get());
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
    for (QToolButton* b : field->findChildren<QToolButton*>())
      if (b->defaultAction() == field->validityMark()) mark = b;
    QVERIFY(mark && mark->isVisible());
    QVERIFY2(end.center().x() <= mark->geometry().left(),
             qPrintable(QString("%1 > %2").arg(end.center().x()).arg(mark->geometry().left())));
  }

  void numberFieldClampsWhenLeft_data() {
    QTest::addColumn<bool>("bounded");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("above the maximum") << true << "150"
                                       << "100,00" << 100.0;
    QTest::newRow("below the minimum") << true << "-5"
                                       << "0,00" << 0.0;
    QTest::newRow("within, point typed as comma") << true << "12.5"
                                                  << "12,50" << 12.5;
    QTest::newRow("empty stays empty") << true << ""
                                       << "" << 0.0;
    QTest::newRow("letters refused") << true << "4x2"
                                     << "42,00" << 42.0;
    QTest::newRow("unbounded groups thousands, a third place refused")
        << false << "1234567,891"
        << "1.234.567,89" << 1234567.89;
    QTest::newRow("one decimal comma") << false << "1,2,3"
                                       << "1,23" << 1.23;
    QTest::newRow("second comma typed as a point") << false << "7,5.1"
                                                   << "7,51" << 7.51;
    QTest::newRow("unbounded negative") << false << "-150"
                                        << "-150,00" << -150.0;
  }
  void numberFieldClampsWhenLeft() {
    QFETCH(bool, bounded);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(double, value);
    auto* field = new NumberField;
    if (bounded) field->setRange(0, 100);
    QVERIFY(place(field));
    type(typed.toLatin1().constData());
    // Read before the field is left, as a form saved by its accelerator reads it.
    QVERIFY(field->hasFocus());
    QCOMPARE(field->value(), value);
    press(Qt::Key_Tab);
    QVERIFY(!field->hasFocus());
    QCOMPARE(field->text(), text);
    QCOMPARE(field->value(), value);
  }

  void numberFieldReadsAnyText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shownWhenLeft");
    QTest::newRow("grouped") << "1.234,50" << 1234.5 << "1.234,50";
    QTest::newRow("plain comma") << "1234,5" << 1234.5 << "1.234,50";
    QTest::newRow("thousands point") << "1.234" << 1234.0 << "1.234,00";
    QTest::newRow("decimal point") << "1.5" << 1.5 << "1,50";
    QTest::newRow("leading comma") << ",5" << 0.5 << "0,50";
    QTest::newRow("garbage") << "12abc" << 0.0 << "0,00";
    QTest::newRow("two commas") << "1,2,3" << 0.0 << "0,00";
    QTest::newRow("huge") << "1e999" << 0.0 << "0,00";
  }
  void numberFieldReadsAnyText() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, shownWhenLeft);
    NumberField* field = place(new NumberField);
    QVERIFY(field);
    field->setText(text);
    QCOMPARE(field->value(), value);
    before_->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!field->hasFocus());
    QCOMPARE(field->text(), shownWhenLeft);
  }

  void calculatorGivesItsResultToTheField() {
    NumberField* field = place(new NumberField);
    QVERIFY(field);
    field->setValue(12);
    field->showCalculator();
    QTRY_VERIFY(field->isCalculatorOpen());
    type("+3*2");  // a pocket calculator: (12 + 3) * 2
    press(Qt::Key_Return);
    QVERIFY(!field->isCalculatorOpen());
    QCOMPARE(field->value(), 30.0);
    QCOMPARE(field->text(), QString("30,00"));
    // Escape leaves the field as it was.
    field->showCalculator();
    QTRY_VERIFY(field->isCalculatorOpen());
    type("9");
    press(Qt::Key_Escape);
    QVERIFY(!field->isCalculatorOpen());
    QCOMPARE(field->value(), 30.0);
  }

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
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    QVERIFY(!field->isCalendarOpen());
    QCOMPARE(field->date(), QDate(2024, 5, 11));
    QCOMPARE(field->text(), QString("11/05/2024"));
  }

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
    db::Query list(wdb.Trans, {"select cod_vendedor, nome from vendedores order by nome"});
    list.open();

    auto* chooser = new LookupChooser;
    chooser->setLookup(&list, "cod_vendedor", "nome");
    QVERIFY(place(chooser));
    QSignalSpy changes(chooser, &LookupChooser::keyChanged);
    QCOMPARE(chooser->key(), -1);
    QCOMPARE(chooser->count(), 2);

    chooser->setKey(joao);
    QCOMPARE(chooser->key(), joao);
    QCOMPARE(chooser->currentText(), QString("JOÃO"));
    QCOMPARE(list.asString("nome"), QString("JOÃO"));  // the list stands on the chosen row
    chooser->setKey(12345);
    QCOMPARE(chooser->key(), -1);
    QCOMPARE(chooser->currentText(), QString());
    QCOMPARE(changes.count(), 2);

    // A list reopened by its data module shows its new rows the next time it opens, and
    // the choice made before stays.
    chooser->setKey(ana);
    const int bia = insert("BIA");
    list.close();
    list.open();
    QSignalSpy opened(chooser, &LookupChooser::listOpened);
    QSignalSpy closed(chooser, &LookupChooser::listClosed);
    press(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(chooser->isListOpen());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(chooser->count(), 3);
    QCOMPARE(chooser->key(), ana);
    press(Qt::Key_Down);
    press(Qt::Key_Return);  // Qt's own handling, no conventions installed here
    QTRY_VERIFY(!chooser->isListOpen());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(chooser->key(), bia);
    QCOMPARE(list.asInteger("cod_vendedor"), bia);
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
    if (conventions) TFUtil::Coloca_KeyDown(window_.get(), nullptr);
    list->setFocus(Qt::TabFocusReason);

    press(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(list->isListOpen());
    QVERIFY(!list->view()->selectionModel()->hasSelection());
    press(Qt::Key_Down);
    QCOMPARE(list->view()->currentIndex().row(), 0);
    press(Qt::Key_Return);
    QTRY_VERIFY(!list->isListOpen());
    QCOMPARE(list->currentText(), QString("Atacado"));

    list->setCurrentIndex(1);
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(list->isListOpen());
    QCOMPARE(list->view()->currentIndex().row(), 1);
    QVERIFY(list->view()->selectionModel()->isRowSelected(1, {}));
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
    QTest::newRow("money, rounds half up from above") << QVariant(0.125000001) << "#,##0.00"
                                                      << "0,13";
    QTest::newRow("no -0,00") << QVariant(-0.001) << "#,##0.00"
                              << "0,00";
    QTest::newRow("no grouping") << QVariant(1234.5) << "0.00"
                                 << "1234,50";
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
    QTest::newRow("time written hh:mm")
        << QVariant(QDateTime(QDate(2024, 3, 5), QTime(9, 7))) << "hh:mm"
        << "09:07";
    QTest::newRow("date, no format") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << ""
                                     << "05/03/2024";
    QTest::newRow("double, no format") << QVariant(0.1) << ""
                                       << "0,1";
    QTest::newRow("big double, no format") << QVariant(1234567.5) << ""
                                           << "1234567,5";
    QTest::newRow("text") << QVariant(QString("AÇÚCAR")) << ""
                          << "AÇÚCAR";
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

QTEST_MAIN(TstInputWidgets)
#include "tst_inputwidgets.moc"
