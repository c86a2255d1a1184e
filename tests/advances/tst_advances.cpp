// The advance screens of both kinds, driven as a user would on a real database: the filters'
// date bounds, the order of the list, the listing with its sum, the edit form's checks and
// typing by keys alone, the receipt each screen opens and the notebook's view-only rule.
#include <QApplication>
#include <QGroupBox>
#include <QTest>
#include <memory>

#include "advances/AdvancePanel.h"
#include "advances/TFRecibo.h"
#include "advances/TFrAdiantamentos.h"
#include "advances/TFrVales.h"
#include "app/TFPrincipal.h"
#include "print/ReportElements.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmVendedores.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/TestStation.h"
#include "ui/DateField.h"
#include "ui/EditForm.h"
#include "ui/LookupChooser.h"
#include "ui/NumberField.h"
#include "ui/TextField.h"

using namespace testsupport;
using Kind = DialogService::Kind;

namespace {

// Runs both screens through the same steps, with data rows that name the slot, the table and the
// counterpart column. A test usually inserts its advances by SQL, makes a panel, works its widgets
// by object name or by key, and then compares the list, the recorded dialogs and the database.
// Forms are modal, so their checks run in a callback given to whileModal while the click that
// opened them is still in progress. Tests that look at the focus activate the form first, because
// QApplication has no focus widget while none of its windows is active.
void activate(QWidget* window) {
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) qWarning("the window did not become active");
}

// Both screens: their slot, table, counterpart column and the counterpart named ALFA (key 1).
void addKinds() {
  // The values streamed into a row must follow the order in which the columns are added here. A
  // test may fetch fewer of them than there are.
  QTest::addColumn<QString>("slot");
  QTest::addColumn<QString>("table");
  QTest::addColumn<QString>("counterpart");
  QTest::newRow("representadas") << "FrVales"
                                 << "vales"
                                 << "cod_representada";
  QTest::newRow("vendedores") << "FrAdiantamentos"
                              << "adiantamentos"
                              << "cod_vendedor";
}

// Gathers the texts of one named element page by page, so the result keeps the printed order
// across page breaks.
QStringList printedBy(const print::PageModel& model, const QString& element) {
  QStringList texts;
  for (const print::Page& page : model.pages) texts << page.textsOf(element);
  return texts;
}

}  // namespace

// The tests share only station_, which is replaced around every data row, so no advance or
// recorded dialog carries over from one row to the next.
class TstAdvances : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;

  // Tests refer to the counterparts by the keys 1 and 2, so the order of these inserts matters:
  // swapping ALFA and BRAVO would swap the keys.
  void seed(TestStation& s) {
    for (const char* sql : {
             // Keys from the generators: ALFA 1, BRAVO 2, the next one 3.
             "insert into representadas (nome) values ('ALFA')",
             "insert into representadas (nome) values ('BRAVO')",
             "insert into vendedores (nome) values ('ALFA')",
             "insert into vendedores (nome) values ('BRAVO')",
         })
      s.run(sql);
    // The rows went in by SQL, past the data modules, so both lookups are read again before a test
    // picks a counterpart from them.
    s.app().representadas()->reopenLookups();
    s.app().vendedores()->Abre_Vendedores();
  }

  // The value is pasted into the statement as SQL, so it takes a decimal point ("1234.56") and not
  // the comma a user types. The date and the observation are put between quotes here and are
  // passed without them.
  void insertAdvance(const QString& table, const QString& counterpart, int who, const QString& when,
                     const QString& value, const QString& obs = "") {
    station_->run(QString("insert into %1 (%2, data, valor, obs) values (%3, '%4', %5, '%6')")
                      .arg(table, counterpart)
                      .arg(who)
                      .arg(when, value, obs));
  }

  // The caller owns the panel. Most tests insert their advances first and read the list straight
  // afterwards, so the panel is expected to come already filled.
  std::unique_ptr<AdvancePanel> panel(const QString& slot) {
    return makePanel<AdvancePanel>(station_->app(), slot);
  }

 private slots:
  // Qt Test calls this before each test function and again for each of its data rows, so key
  // numbering and the list of shown dialogs start afresh.
  void init() {
    station_ = std::make_unique<TestStation>();
    seed(*station_);
  }
  // Runs after a failed row too. The panels are local to the test functions, so they are gone
  // before the station they were made from.
  void cleanup() { station_.reset(); }

  void mainWindowShowsBothScreens();
  void dateBounds_data();
  void dateBounds();
  void counterpartFilter_data() { addKinds(); }
  void counterpartFilter();
  void newestFirstThenByName_data() { addKinds(); }
  void newestFirstThenByName();
  void listingSumsNegativeValues_data() { addKinds(); }
  void listingSumsNegativeValues();
  void insertedByKeysAlone_data() { addKinds(); }
  void insertedByKeysAlone();
  void confirmChecksInOrder_data();
  void confirmChecksInOrder();
  void valueReadAsTyped_data();
  void valueReadAsTyped();
  void observationLimitedAndUpperCase();
  void quickInsertChoosesTheNewCounterpart_data() { addKinds(); }
  void quickInsertChoosesTheNewCounterpart();
  void alterClosesAndDeleteAsks_data() { addKinds(); }
  void alterClosesAndDeleteAsks();
  void receiptPresetPerScreen();
  void refusedAmountShowsFiguresOnly();
  void notebookViewsOnly();
};

void TstAdvances::mainWindowShowsBothScreens() {
  TFPrincipal* w = station_->app().principal();
  // The casts check that each slot name leads to its own class, not merely to some advance panel.
  QVERIFY(qobject_cast<TFrVales*>(w->panel("FrVales")));
  QVERIFY(qobject_cast<TFrAdiantamentos*>(w->panel("FrAdiantamentos")));
  w->representadas2Click();
  // isHidden looks at the panel's own state, whereas isVisible would also be false when the main
  // window itself is not shown.
  QVERIFY(!w->panel("FrVales")->isHidden());
  QCOMPARE(child<QGroupBox>(w->panel("FrVales"), "GbLista")->title(),
           QString::fromUtf8(" Listagem de Adiantamentos de Representadas "));
  w->Vendedores2Click();
  QVERIFY(!w->panel("FrAdiantamentos")->isHidden());
  // Choosing the second screen must also put the first one away.
  QVERIFY(w->panel("FrVales")->isHidden());
  QCOMPARE(child<QGroupBox>(w->panel("FrAdiantamentos"), "GbLista")->title(),
           QString::fromUtf8(" Listagem de Adiantamentos de Vendedores "));
  QCOMPARE(child<QLabel>(w->panel("FrAdiantamentos"), "LbContraparte")->text(), "Vend.:");
}

// Each row gives what is typed in the two date fields, as eight digits in the order day, month,
// year, and the observations that must remain. The loop repeats the rows for both screens, with
// the slot in the tag to keep the tags distinct.
void TstAdvances::dateBounds_data() {
  QTest::addColumn<QString>("slot");
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("to");
  QTest::addColumn<QStringList>("obs");  // listed, newest first
  for (const char* slot : {"FrVales", "FrAdiantamentos"}) {
    const auto row = [slot](const char* tag, const char* from, const char* to,
                            const QStringList& obs) {
      QTest::addRow("%s %s", slot, tag) << slot << from << to << obs;
    };
    row("no dates", "", "", {"SEGUINTE", "FIM DO DIA", "INICIO DO DIA", "VESPERA"});
    row("up to the day: its last second in, next midnight out", "", "10032013",
        {"FIM DO DIA", "INICIO DO DIA", "VESPERA"});
    // With 10032013 as the lower bound, 10 March 00:00:00 stays and 9 March 23:59:59 drops out, so
    // three of the four advances are left.
    row("from the day: its midnight in, the eve out", "10032013", "",
        {"SEGUINTE", "FIM DO DIA", "INICIO DO DIA"});
    row("the day alone", "10032013", "10032013", {"FIM DO DIA", "INICIO DO DIA"});
    // 31 February has eight digits but is no day. The list must turn out empty, and not fall back
    // to being unfiltered as with an empty field.
    row("a date that is no date lists nothing", "31022013", "", {});
  }
}

void TstAdvances::dateBounds() {
  QFETCH(QString, slot);
  QFETCH(QString, from);
  QFETCH(QString, to);
  QFETCH(QStringList, obs);
  const bool vales = slot == "FrVales";
  const QString table = vales ? "vales" : "adiantamentos";
  const QString counterpart = vales ? "cod_representada" : "cod_vendedor";
  // Four advances stand one second either side of the two midnights that bound 10 March. A bound
  // that ignored the time of day, or took the next midnight in, would change the list.
  insertAdvance(table, counterpart, 1, "2013-03-09 23:59:59", "1", "VESPERA");
  insertAdvance(table, counterpart, 1, "2013-03-10 00:00:00", "2", "INICIO DO DIA");
  insertAdvance(table, counterpart, 1, "2013-03-10 23:59:59", "3", "FIM DO DIA");
  insertAdvance(table, counterpart, 1, "2013-03-11 00:00:00", "4", "SEGUINTE");
  auto p = panel(slot);
  QVERIFY(p);
  // Enter is pressed in both fields even when nothing is typed, so the last refresh sees both
  // bounds whichever of them is empty.
  for (const auto& [name, typed] : {std::pair{"EdData1", from}, std::pair{"EdData2", to}}) {
    auto* field = child<DateField>(p.get(), name);
    field->clear();
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);  // Enter in a search field refreshes
  }
  QCOMPARE(listed(*p, "obs"), obs);
  // The counter must agree with the list, which includes showing 0 for the date that does not
  // exist.
  QCOMPARE(child<QLabel>(p.get(), "LbTotal")->text(), QString::number(obs.size()));
}

void TstAdvances::counterpartFilter() {
  QFETCH(QString, slot);
  QFETCH(QString, table);
  QFETCH(QString, counterpart);
  insertAdvance(table, counterpart, 1, "2013-03-10", "1", "DE ALFA");
  insertAdvance(table, counterpart, 2, "2013-03-10", "2", "DE BRAVO");
  auto p = panel(slot);
  QVERIFY(p);
  auto* who = child<LookupChooser>(p.get(), "EdContraparte");
  who->setKey(2);  // choosing refreshes at once
  QCOMPARE(listed(*p, "obs"), QStringList{"DE BRAVO"});
  who->setFocus();
  QTest::keyClick(who, Qt::Key_Delete);  // empties the choice, and the list shows all again
  // -1 is the key of a chooser with nothing chosen.
  QCOMPARE(who->key(), -1);
  // Both advances have the same date, so the names decide and ALFA comes before BRAVO.
  QCOMPARE(listed(*p, "obs"), (QStringList{"DE ALFA", "DE BRAVO"}));
}

void TstAdvances::newestFirstThenByName() {
  QFETCH(QString, slot);
  QFETCH(QString, table);
  QFETCH(QString, counterpart);
  // Stored in the other order, so that neither key nor insertion order can pass for names.
  insertAdvance(table, counterpart, 2, "2013-03-10", "1", "BRAVO DIA 10");
  insertAdvance(table, counterpart, 1, "2013-03-10", "2", "ALFA DIA 10");
  insertAdvance(table, counterpart, 1, "2013-03-09", "3", "ALFA DIA 9");
  insertAdvance(table, counterpart, 2, "2013-03-11", "4", "BRAVO DIA 11");
  auto p = panel(slot);
  QVERIFY(p);
  // The date counts before the name: BRAVO of the 11th leads, the two of the 10th follow by name,
  // and ALFA of the 9th comes last although its name sorts first.
  QCOMPARE(listed(*p, "obs"),
           (QStringList{"BRAVO DIA 11", "ALFA DIA 10", "BRAVO DIA 10", "ALFA DIA 9"}));
}

void TstAdvances::listingSumsNegativeValues() {
  QFETCH(QString, slot);
  QFETCH(QString, table);
  QFETCH(QString, counterpart);
  // Forty-nine characters, as many as the observation field of the form lets in, so this is the
  // longest text a user can enter there.
  const QString longest = "PRIMEIRO ADIANTAMENTO DO MES PAGO EM DINHEIRO OK.";
  insertAdvance(table, counterpart, 1, "2013-03-10", "1234.56", longest);
  insertAdvance(table, counterpart, 2, "2013-03-11", "-300.5", "DEVOLVIDO");
  insertAdvance(table, counterpart, 2, "2013-03-12", "10", "");
  auto p = panel(slot);
  QVERIFY(p);
  click(p.get(), "BtListagem");
  QCOMPARE(station_->dialogs.previews, 1);
  const print::PageModel& model = station_->dialogs.lastPreview;
  QCOMPARE(model.pageCount(), 1);
  QCOMPARE(printedBy(model, "LbTitulo"), QStringList{"Listagem de Adiantamentos"});
  const QString heading = slot == "FrVales" ? "Representada" : "Vendedor";
  // The four headings are joined into one list, so a heading that is missing or printed twice
  // shifts the comparison and fails it.
  QCOMPARE(printedBy(model, "TitData") + printedBy(model, "TitNome") + printedBy(model, "TitObs") +
               printedBy(model, "TitValor"),
           (QStringList{"Data", heading, QString::fromUtf8("Observação"), "Valor"}));
  QCOMPARE(printedBy(model, "QrData"), (QStringList{"12/03/2013", "11/03/2013", "10/03/2013"}));
  QCOMPARE(printedBy(model, "QrNome"), (QStringList{"BRAVO", "BRAVO", "ALFA"}));
  QCOMPARE(printedBy(model, "QrValor"), (QStringList{"10,00", "-300,50", "1.234,56"}));
  // 1234.56 - 300.50 + 10.00 = 944.06: the refund is subtracted, not skipped or added as a
  // positive amount.
  QCOMPARE(printedBy(model, "QrSoma"), QStringList{"944,06"});
  // The whole observation prints: its rectangle holds as many lines as its text needs.
  QCOMPARE(printedBy(model, "QrObs"), (QStringList{"", "DEVOLVIDO", longest}));
  for (const print::TextItem* obs : model.pages[0].textItems()) {
    if (obs->name != "QrObs" || obs->text.isEmpty()) continue;
    QVERIFY(obs->wordWrap);
    // Height of a line in millimetres: points times 25.4 / 72, with 1.15 for the spacing between
    // lines. A font of 10 points gives about 4.06 mm.
    const double line = obs->font.pointSize * 25.4 / 72 * 1.15;
    // The cast drops the fraction, so a line that fits only in part does not count as room for
    // text.
    const int lines = static_cast<int>(obs->rect.height() / line);
    // Compares the width of all lines together with the width of the text set on a single line. A
    // text of 100 mm in a rectangle 60 mm wide needs a height of two lines, which offer 120 mm.
    QVERIFY2(lines * obs->rect.width() >= print::textWidthMm(obs->text, obs->font),
             qPrintable(obs->text));
  }
  const print::TextItem* title = model.pages[0].findNamed("LbTitulo");
  // The pointer is tested first, so a missing title fails the check instead of crashing the test.
  QVERIFY(title && title->font.bold && title->font.pointSize == 18);
  QVERIFY(model.pages[0].findNamed("QrSoma")->font.bold);

  // With the list filtered to nothing, the listing shows nothing.
  auto* to = child<DateField>(p.get(), "EdData2");
  // The upper bound lies years before the three advances, which empties the list without deleting
  // anything.
  QTest::keyClicks(to, "01012000");
  QTest::keyClick(to, Qt::Key_Return);
  QCOMPARE(p->total(), 0);
  click(p.get(), "BtListagem");
  // Still the one preview from before: asking for a listing of an empty list opens no second one.
  QCOMPARE(station_->dialogs.previews, 1);
}

void TstAdvances::insertedByKeysAlone() {
  QFETCH(QString, slot);
  QFETCH(QString, table);
  QFETCH(QString, counterpart);
  auto p = panel(slot);
  QVERIFY(p);
  // Collects the object names of the widgets that had the focus, in order, to be compared once the
  // form is closed.
  QStringList visited;
  QVERIFY(whileModal<EditForm>(
      [&] { click(p.get(), "BtInserir"); },
      [&](EditForm* form) {
        activate(form);
        QCOMPARE(form->windowTitle(), "Cadastro de Adiantamentos");
        // Notes which widget has the focus and returns it, so the next keys go where the form
        // itself moved the focus and not to a field picked by the test.
        const auto at = [&] {
          QWidget* w = QApplication::focusWidget();
          visited << (w ? w->objectName() : "-");
          return w;
        };
        QWidget* w = at();
        QTest::keyClick(w, Qt::Key_Down);  // ALFA, the first by name
        QTest::keyClick(w, Qt::Key_Return);
        w = at();
        // Typed with a comma and a minus. It must reach the table as -12.5, so this also shows
        // that refunds are accepted.
        QTest::keyClicks(w, "-12,5");
        QTest::keyClick(w, Qt::Key_Return);
        w = at();  // the date, today already
        // Enter alone leaves the proposed date as it is; the stored value is compared with today
        // further down.
        QTest::keyClick(w, Qt::Key_Return);
        w = at();
        QTest::keyClicks(w, "pago em dinheiro");
        QTest::keyClick(w, Qt::Key_Return);
        w = at();
        QTest::keyClick(w, Qt::Key_Return);  // confirms
        QVERIFY(form->Gravou());
        // Ready for the next one: empty, today, on the counterpart.
        QVERIFY(form->isVisible());
        // After an insert the form stays open and is emptied, so the counterpart just saved must
        // not be left chosen for the next advance.
        QCOMPARE(child<LookupChooser>(form, "EdContraparte")->key(), -1);
        QCOMPARE(child<DateField>(form, "EdData")->date(), QDate::currentDate());
        QCOMPARE(QApplication::focusWidget()->objectName(), "EdContraparte");
        // The form is still open after saving, so Escape is what ends the modal loop and lets
        // whileModal return.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!form->isVisible());
      }));
  // One name per Enter: four fields and then the confirm button. A field that kept the focus would
  // appear twice, and one skipped would be absent.
  QCOMPARE(visited, (QStringList{"EdContraparte", "EdValor", "EdData", "EdObs", "Btconfirma"}));
  QCOMPARE(station_->dialogs.texts(), QStringList{"Adiantamento cadastrado com sucesso."});
  QCOMPARE(station_->scalar("select count(*) from " + table).toInt(), 1);
  QCOMPARE(station_->scalar(QString("select %1 from %2").arg(counterpart, table)).toInt(), 1);
  QCOMPARE(station_->scalar("select valor from " + table).toDouble(), -12.5);
  QCOMPARE(station_->scalar("select obs from " + table).toString(), "PAGO EM DINHEIRO");
  // The stored date carries midnight as its time, not the moment of saving. The upper date bound
  // of the list and this value work on the same column.
  QCOMPARE(station_->scalar("select data from " + table).toDateTime(),
           QDate::currentDate().startOfDay());
  QCOMPARE(listed(*p, "obs"), QStringList{"PAGO EM DINHEIRO"});  // the panel followed
}

// Where a row breaks several rules at once, the expected message and focus show which check comes
// first. The order is counterpart, value, date.
void TstAdvances::confirmChecksInOrder_data() {
  QTest::addColumn<QString>("slot");
  QTest::addColumn<int>("who");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("date");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("focus");
  const QString noDate = QString::fromUtf8("Você deve informar a data do adiantamento.");
  const QString noValue = QString::fromUtf8("Você deve especificar o valor do adiantamento.");
  // The counterpart, the value and the date are all wrong here, yet only the missing counterpart
  // may be reported.
  QTest::newRow("no company")
      << "FrVales" << -1 << "0"
      << "" << QString::fromUtf8("Você deve informar a representada para realizar o adiantamero.")
      << "EdContraparte";
  QTest::newRow("no seller") << "FrAdiantamentos" << -1 << "0"
                             << ""
                             << QString::fromUtf8(
                                    "Você deve informar o vendedor para realizar o adiantamero.")
                             << "EdContraparte";
  QTest::newRow("zero value before the date") << "FrVales" << 1 << "0"
                                              << "" << noValue << "EdValor";
  // Rounded to two places, 0,001 would become 0,00 and bring the message about a missing value.
  // The refusal must instead name the places and quote the text as typed.
  QTest::newRow("a third place, never rounded to zero")
      << "FrAdiantamentos" << 1 << "0,001"
      << "10032013"
      << QString::fromUtf8(
             "O campo \"Valor\" aceita no máximo 2 casas decimais; o valor "
             "informado é \"0,001\". Corrija-o e tente novamente.")
      << "EdValor";
  QTest::newRow("no date") << "FrVales" << 1 << "5"
                           << "" << noDate << "EdData";
  // 30 February must be treated like an empty date, with the same message and the same field, and
  // not be moved on to a day in March.
  QTest::newRow("no real date") << "FrAdiantamentos" << 1 << "5"
                                << "30022013" << noDate << "EdData";
}

void TstAdvances::confirmChecksInOrder() {
  QFETCH(QString, slot);
  QFETCH(int, who);
  QFETCH(QString, value);
  QFETCH(QString, date);
  QFETCH(QString, message);
  QFETCH(QString, focus);
  auto p = panel(slot);
  QVERIFY(p);
  QVERIFY(whileModal<EditForm>([&] { click(p.get(), "BtInserir"); },
                               [&](EditForm* form) {
                                 activate(form);
                                 // A key of -1 leaves the chooser without a choice, which is how
                                 // the first two rows get their missing counterpart.
                                 child<LookupChooser>(form, "EdContraparte")->setKey(who);
                                 type(form, "EdValor", value);
                                 type(form, "EdData", date);
                                 click(form, "Btconfirma");
                                 // The whole list is compared, so a second message from a later
                                 // check would fail the test too.
                                 QCOMPARE(station_->dialogs.texts(), QStringList{message});
                                 QCOMPARE(station_->dialogs.shown.value(0).kind, Kind::Information);
                                 QCOMPARE(QApplication::focusWidget()->objectName(), focus);
                                 QVERIFY(!form->Gravou());
                               }));
  const QString table = slot == "FrVales" ? "vales" : "adiantamentos";
  // A refused form must have left the table untouched.
  QCOMPARE(station_->scalar("select count(*) from " + table).toInt(), 0);
}

// An empty refusal means the amount is accepted and `stored` is what the table must hold. Where
// there is a refusal, `stored` is not looked at.
void TstAdvances::valueReadAsTyped_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<double>("stored");
  QTest::addColumn<QString>("refusal");
  // %1 takes the amount exactly as it was typed, thousands dots included, because the message
  // quotes the user's text and not a number formatted again.
  const QString outOfRange = QString::fromUtf8(
      "O campo \"Valor\" aceita valores de -9.999.999,99 a 9.999.999,99; o valor informado é "
      "\"%1\". Corrija-o e tente novamente.");
  QTest::newRow("a million with thousands dots") << "1.000.000,00" << 1000000.0 << QString();
  QTest::newRow("one place after the comma") << "1.234,5" << 1234.5 << QString();
  QTest::newRow("without thousands dots") << "1234,56" << 1234.56 << QString();
  // The lower end of the range is itself accepted; the row after it goes one cent beyond the upper
  // end, from 9.999.999,99 to 10.000.000,00.
  QTest::newRow("largest refund") << "-9.999.999,99" << -9999999.99 << QString();
  QTest::newRow("past what a receipt can write")
      << "10.000.000,00" << 0.0 << outOfRange.arg("10.000.000,00");
  QTest::newRow("absurd") << "99.999.999.999" << 0.0 << outOfRange.arg("99.999.999.999");
  // 1e308 would fit in a double, but a letter makes the text no number. It gets the message about
  // how to write amounts and not the one about the range.
  QTest::newRow("exponent") << "1e308" << 0.0
                            << QString::fromUtf8(
                                   "O campo \"Valor\" recebeu \"1e308\", que não é um número. "
                                   "Digite só algarismos, com ponto entre os milhares e vírgula "
                                   "antes dos decimais, como em 1.234,56.");
}

// An amount typed key by key is stored as the user wrote it, or refused with a message at the
// field, both when Enter leaves it and when the form is confirmed, with nothing written.
void TstAdvances::valueReadAsTyped() {
  QFETCH(QString, typed);
  QFETCH(double, stored);
  QFETCH(QString, refusal);
  auto p = panel("FrVales");
  QVERIFY(p);
  QVERIFY(whileModal<EditForm>(
      [&] { click(p.get(), "BtInserir"); },
      [&](EditForm* form) {
        activate(form);
        child<LookupChooser>(form, "EdContraparte")->setKey(1);
        auto* value = child<NumberField>(form, "EdValor");
        value->setFocus();
        QTest::keyClicks(value, typed);
        QTest::keyClick(value, Qt::Key_Return);
        // What Enter alone may have shown: nothing for a good amount, the refusal once for a bad
        // one.
        const QStringList shown = refusal.isEmpty() ? QStringList() : QStringList{refusal};
        QCOMPARE(station_->dialogs.texts(), shown);
        // The focus stays on the field exactly when the amount is refused; with a good amount
        // Enter must have moved it on.
        QCOMPARE(QApplication::focusWidget() == value, !refusal.isEmpty());
        click(form, "Btconfirma");
        if (refusal.isEmpty()) {
          // The success message is the only one, so neither Enter nor the confirmation complained
          // about a good amount.
          QCOMPARE(station_->dialogs.texts(), QStringList{"Adiantamento cadastrado com sucesso."});
          return;
        }
        // Recorded messages add up: the first refusal came from Enter and the second from the
        // confirm button, which checks the field again by itself.
        QCOMPARE(station_->dialogs.texts(), QStringList() << refusal << refusal);
        QCOMPARE(QApplication::focusWidget(), value);
        // The refused text stays in the field as typed, so the user can correct it instead of
        // starting over.
        QCOMPARE(value->text(), typed);
        QVERIFY(!form->Gravou());
      }));
  // Reads the whole column, so a good amount must give exactly one row and a refused one none.
  const QVariantList rows = station_->column("select valor from vales");
  QCOMPARE(rows, refusal.isEmpty() ? QVariantList{stored} : QVariantList());
}

void TstAdvances::observationLimitedAndUpperCase() {
  auto p = panel("FrVales");
  QVERIFY(p);
  QVERIFY(whileModal<EditForm>([&] { click(p.get(), "BtInserir"); },
                               [&](EditForm* form) {
                                 // Sixty letters go in and the first forty-nine stay, already in
                                 // capitals.
                                 type(form, "EdObs", QString(60, 'a'));
                                 QCOMPARE(text(form, "EdObs"), QString(49, 'A'));
                               }));
}

void TstAdvances::quickInsertChoosesTheNewCounterpart() {
  QFETCH(QString, slot);
  const bool vales = slot == "FrVales";
  auto p = panel(slot);
  QVERIFY(p);
  QVERIFY(whileModal<EditForm>(
      [&] { click(p.get(), "BtInserir"); },
      [&](EditForm* form) {
        QCOMPARE(child<QAbstractButton>(form, "BtNova_Contraparte")->toolTip(),
                 vales ? "Inserir Representada" : "Inserir Vendedor");
        QCOMPARE(child<QAbstractButton>(form, "BtAlterar_Contraparte")->toolTip(),
                 vales ? "Alterar Representada" : "Alterar Vendedor");
        // A second modal form opens on top of the first, so one whileModal runs inside the
        // callback of the other. The outer form goes on once the inner one has closed.
        QVERIFY(whileModal<EditForm>([&] { click(form, "BtNova_Contraparte"); },
                                     [&](EditForm* inner) {
                                       // The title for companies ends in a blank, and the
                                       // comparison is exact.
                                       QCOMPARE(inner->windowTitle(),
                                                vales ? "Cadastro de Representadas "
                                                      : "Cadastro de Vendedores");
                                       type(inner, "EdNome", "charlie");
                                       click(inner, "Btconfirma");
                                     }));
        auto* who = child<LookupChooser>(form, "EdContraparte");
        // The name was typed in small letters and appears in capitals, already chosen in the outer
        // form without the user looking it up.
        QCOMPARE(who->currentText(), "CHARLIE");
        // seed() used up the keys 1 and 2, so the new counterpart gets 3.
        QCOMPARE(who->key(), 3);
      }));
}

void TstAdvances::alterClosesAndDeleteAsks() {
  QFETCH(QString, slot);
  QFETCH(QString, table);
  QFETCH(QString, counterpart);
  insertAdvance(table, counterpart, 1, "2013-03-10", "50", "ANTES");
  auto p = panel(slot);
  QVERIFY(p);
  // The table has a single advance, so that is the one the button opens.
  QVERIFY(whileModal<EditForm>(
      [&] { click(p.get(), "BtAlterar"); },
      [&](EditForm* form) {
        QCOMPARE(child<QAbstractButton>(form, "Btconfirma")->text(), "&Alterar");
        QCOMPARE(child<LookupChooser>(form, "EdContraparte")->key(), 1);
        QCOMPARE(child<NumberField>(form, "EdValor")->value(), 50.0);
        QCOMPARE(child<DateField>(form, "EdData")->date(), QDate(2013, 3, 10));
        QCOMPARE(text(form, "EdObs"), "ANTES");
        // The counterpart and the value change, while the date and the observation are left alone.
        // The check on "ANTES" below shows that an untouched field is written back as it was.
        child<LookupChooser>(form, "EdContraparte")->setKey(2);
        type(form, "EdValor", "75,25");
        click(form, "Btconfirma");
        QVERIFY(!form->isVisible());  // an alter closes the form
      }));
  QCOMPARE(station_->scalar(QString("select %1 from %2").arg(counterpart, table)).toInt(), 2);
  QCOMPARE(station_->scalar("select valor from " + table).toDouble(), 75.25);
  QCOMPARE(station_->scalar("select obs from " + table).toString(), "ANTES");
  QCOMPARE(listed(*p, "nome"), QStringList{"BRAVO"});

  // The answer is queued before the click, because the question is asked and answered while the
  // click is being handled.
  station_->dialogs.answers << DialogService::Button::No;
  click(p.get(), "BtExcluir");
  // The question is the only message so far, which also shows that the alteration before it was
  // saved without one.
  QCOMPARE(station_->dialogs.texts(),
           QStringList{QString::fromUtf8("Você realmente deseja excluir este adiantamento?")});
  // "No" must leave the advance in place; the same row is then deleted through the keyboard.
  QCOMPARE(station_->scalar("select count(*) from " + table).toInt(), 1);
  station_->dialogs.answers << DialogService::Button::Yes;
  // The key is meant for the grid, so the grid gets the focus before Delete is sent.
  p->grid()->setFocus();
  QTest::keyClick(p->grid(), Qt::Key_Delete);  // the Delete key acts as "&Excluir"
  QCOMPARE(station_->scalar("select count(*) from " + table).toInt(), 0);
  QCOMPARE(p->total(), 0);
}

void TstAdvances::receiptPresetPerScreen() {
  insertAdvance("vales", "cod_representada", 1, "2013-03-10", "1234.56");
  insertAdvance("adiantamentos", "cod_vendedor", 2, "2013-03-10", "0");
  // The two blanks before "e cinqüenta" belong there: " reais " ends in one and " e " begins with
  // one, and the pieces are joined as they are.
  const QString words = QString::fromUtf8(
      "R$1.234,56 (um mil duzentos e trinta e quatro reais  e cinqüenta e seis centavos)");
  auto vales = panel("FrVales");
  auto sellers = panel("FrAdiantamentos");
  QVERIFY(vales && sellers);
  // A company's receipt opens with the company's name as the payer and the cursor in that field.
  QVERIFY(whileModal<TFRecibo>([&] { click(vales.get(), "BtRecibo"); },
                               [&](TFRecibo* r) {
                                 QCOMPARE(r->windowTitle(), "Recibo");
                                 QCOMPARE(text(r, "ed1"), "ALFA");
                                 QCOMPARE(r->focusWidget(), child<QLineEdit>(r, "ed1"));
                                 QCOMPARE(text(r, "lb2"), words);
                               }));
  // A seller's receipt starts with no payer, even after a company's.
  QVERIFY(whileModal<TFRecibo>([&] { click(sellers.get(), "BtRecibo"); },
                               [&](TFRecibo* r) {
                                 QCOMPARE(text(r, "ed1"), "");
                                 // Zero has no words at all, so the parentheses stay empty. It is
                                 // still inside the accepted range, and no message is expected.
                                 QCOMPARE(text(r, "lb2"), "R$0,00 ()");
                               }));
  QVERIFY(station_->dialogs.shown.isEmpty());
}

void TstAdvances::refusedAmountShowsFiguresOnly() {
  // The first advance is the newer one, so it stands on row 0 and the refund on row 1.
  insertAdvance("vales", "cod_representada", 1, "2013-03-11", "1234.56", "PRIMEIRO");
  insertAdvance("vales", "cod_representada", 2, "2013-03-10", "-5", "DEVOLVIDO");
  auto p = panel("FrVales");
  QVERIFY(p);
  // A receipt with words is opened and left first, so words kept from it would show up in the
  // second one.
  QVERIFY(whileModal<TFRecibo>([&] { click(p.get(), "BtRecibo"); }, [](TFRecibo*) {}));
  selectRow(p->grid(), 1);
  // Makes sure the selection reached the data module, since the receipt is to be made for the
  // current row.
  QCOMPARE(p->dataModule().currentRow().value("obs").toString(), "DEVOLVIDO");
  QVERIFY(whileModal<TFRecibo>([&] { click(p.get(), "BtRecibo"); },
                               [&](TFRecibo* r) {
                                 QCOMPARE(text(r, "ed1"), "BRAVO");
                                 // The refund cannot be put in words, so the figures stand alone,
                                 // without parentheses, and the receipt still opens.
                                 QCOMPARE(text(r, "lb2"), "-R$5,00");
                               }));
  // One message in all: the first receipt raised none. It gives the amount as "-5", without the
  // decimals shown on the receipt.
  QCOMPARE(station_->dialogs.texts(), QStringList{"-5 Valor fora da faixa 0..4294967295,99"});
  QCOMPARE(station_->dialogs.shown.value(0).kind, Kind::Error);
}

void TstAdvances::notebookViewsOnly() {
  // init() has already made an ordinary station. It is destroyed first, because assigning directly
  // would build the new one while the old one still exists.
  station_.reset();
  station_ = std::make_unique<TestStation>(StationOptions().withKind(StationKind::Notebook));
  // The new station has its own database, so the counterparts must be put in again before an
  // advance can refer to key 1.
  seed(*station_);
  insertAdvance("adiantamentos", "cod_vendedor", 1, "2013-03-10", "50", "VISTO");
  auto panelOwner = panel("FrAdiantamentos");
  QVERIFY(panelOwner);
  AdvancePanel* p = panelOwner.get();
  QVERIFY(!child<QAbstractButton>(p, "BtInserir")->isEnabled());
  QVERIFY(!child<QAbstractButton>(p, "BtExcluir")->isEnabled());
  // The alter button stays enabled because it is the way to open an advance and look at it; the
  // form behind it is what blocks saving.
  QVERIFY(child<QAbstractButton>(p, "BtAlterar")->isEnabled());
  QVERIFY(child<QAbstractButton>(p, "BtRecibo")->isEnabled());
  QVERIFY(child<QAbstractButton>(p, "BtListagem")->isEnabled());
  QVERIFY(whileModal<EditForm>(
      [&] { click(p, "BtAlterar"); },
      [&](EditForm* form) {
        auto* confirm = child<QAbstractButton>(form, "Btconfirma");
        // The caption changes from "&Alterar" to "&Ok" and the button is disabled, so the form
        // cannot be confirmed.
        QCOMPARE(confirm->text(), "&Ok");
        QVERIFY(!confirm->isEnabled());
        QVERIFY(!child<QAbstractButton>(form, "BtNova_Contraparte")->isEnabled());
        // The counterpart can still be opened from here, while adding a new one is blocked, the
        // same split as between the panel's own buttons.
        QVERIFY(child<QAbstractButton>(form, "BtAlterar_Contraparte")->isEnabled());
        QCOMPARE(text(form, "EdObs"), "VISTO");
      }));
}

QTEST_MAIN(TstAdvances)
#include "tst_advances.moc"
