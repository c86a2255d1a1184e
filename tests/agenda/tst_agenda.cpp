// The agenda driven as a user would on a real database: the free slots a day gets from its
// weekday's options, appointments typed in the form with its checks, the search, renewing
// and deleting, the printed list and the options dialog.
#include <QCalendarWidget>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "agenda/TDmAgenda.h"
#include "agenda/TFCad_Compromissos.h"
#include "agenda/TFOpcoes_Agenda.h"
#include "agenda/TFrAgenda.h"
#include "app/TFPrincipal.h"
#include "db/Query.h"
#include "registers/TDmClientes.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/TestStation.h"
#include "ui/ChoiceList.h"
#include "ui/DateField.h"
#include "ui/MaskedField.h"
#include "ui/MemoField.h"

using namespace testsupport;
using Button = DialogService::Button;

namespace {

// The weekday of a date picks the row of opcoes_agenda that gives its slots, so the tests set
// hours for these two weekdays and then show these days.
const QDate kMonday(2030, 1, 7);     // SEGUNDA-FEIRA
const QDate kWednesday(2030, 1, 9);  // QUARTA-FEIRA

// These texts are compared whole with what the dialogs recorded, so a change of wording in the
// program must be made here too.
const QString kDuplicate = QString::fromUtf8("Já existe um compromisso marcado para este horário.");
const QString kSaved = QStringLiteral("Compromisso cadastrado com sucesso.");
const QString kRenew = QString::fromUtf8(
    "Essa operação excluirá todos os compromissos marcados neste dia. Você realmente deseja "
    "excluí-los?");
const QString kOptionsSaved = QString::fromUtf8("Alterações efetuadas com sucesso.");

// Checks on QApplication::focusWidget() need the window to be active. A timeout only warns, so the
// caller goes on and its own checks report the failure.
void activate(QWidget* window) {
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) qWarning("the window did not become active");
  // A dialog opened from a key event of its parent window may show without taking over.
  if (QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
}

// "hh:mm" and, for an appointment, its text: one entry per row.
QString rowText(const QDateTime& when, const QString& text) {
  // A free slot is a row with empty text, so it comes out as a bare time: "08:30" against "08:30
  // VISITA". The tests tell slots from appointments by this.
  const QString time = when.time().toString("hh:mm");
  return text.isEmpty() ? time : time + " " + text;
}

}  // namespace

// Each test works on a fresh station with its own database and an agenda panel built on it. Tests
// set a weekday's hours with setHours(), show a day, which makes its free slots if it has no rows,
// and then compare shown(), the panel's list, with stored(), a query of its own on the database.
// Messages and printing land in station_->dialogs, which is cleared wherever earlier messages
// would blur a check.
class TstAgenda : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;
  // The panel works on the application inside station_, so it is released first and rebuilt
  // whenever the station is replaced.
  std::unique_ptr<TFrAgenda> panel_;

  db::WorkingDatabase& wdb() { return station_->app().clientes()->workingDatabase(); }

  // Changes an existing row only: for a weekday without one, the update matches nothing. New hours
  // touch no day that already has rows; they count when slots are next made.
  void setHours(const QString& dia, int interval, int h1, int m1, int h2, int m2) {
    station_->run(QString("update opcoes_agenda set intervalo = %1, hora_inicial = %2, "
                          "min_inicial = %3, hora_final = %4, min_final = %5 where dia = '%6'")
                      .arg(interval)
                      .arg(h1)
                      .arg(m1)
                      .arg(h2)
                      .arg(m2)
                      .arg(dia));
  }

  // The rows the database holds for `day`, in time order.
  QStringList stored(const QDate& day) {
    // The range runs from midnight up to, but not including, the next midnight, so a row at 00:00
    // of the following day stays out. Rows at the same time come in cod_agenda order, which puts a
    // slot made earlier before an appointment inserted later.
    db::Query q(wdb().Trans, {"select data, compromisso from agenda",
                              "where data >= :d1 and data < :d2 order by data, cod_agenda"});
    q.setParam("d1", day.startOfDay());
    q.setParam("d2", day.addDays(1).startOfDay());
    q.open();
    // All rows are fetched before rowCount() is used as the loop's limit.
    q.fetchAll();
    QStringList rows;
    for (int r = 0; r < q.rowCount(); ++r)
      rows << rowText(q.value(r, 0).toDateTime(), q.value(r, 1).toString());
    q.close();
    return rows;
  }

  // The rows the panel lists now.
  QStringList shown() {
    // Reads the rows from the data module rather than the cells of the grid, in the order the
    // panel lists them.
    const db::RowSet list = panel_->dataModule().listedRows();
    QStringList rows;
    for (int r = 0; r < list.size(); ++r)
      rows << rowText(list.value(r, "data").toDateTime(), list.value(r, "compromisso").toString());
    return rows;
  }

  // A click on the calendar's day.
  void showDay(const QDate& day) { calendar()->setSelectedDate(day); }

  // These helpers look the widget up by name on every call, so they still work after a test has
  // replaced panel_.
  QCalendarWidget* calendar() { return child<QCalendarWidget>(panel_.get(), "Calendario"); }
  QComboBox* month() { return child<QComboBox>(panel_.get(), "CbMes"); }
  QSpinBox* year() { return child<QSpinBox>(panel_.get(), "EdAno"); }
  QWidget* widget(const QString& name) { return child<QWidget>(panel_.get(), name); }

  // Runs `step` in the appointment form that `button` of the panel opens.
  bool inForm(const QString& button, const std::function<void(TFCad_Compromissos*)>& step) {
    // The click blocks while the modal form is open, so `step` runs inside it. The result is false
    // if the form never came up, and callers check it because `step` would then have checked
    // nothing.
    return whileModal<TFCad_Compromissos>([&] { click(panel_.get(), button); }, step);
  }

  // Sets the fields directly, without key events. The steps that depend on typing are covered by
  // planningWithKeysAlone().
  static void fill(TFCad_Compromissos* f, const QString& text, const QDate& day,
                   const QString& time) {
    child<QLineEdit>(f, "EdCompromisso")->setText(text);
    child<DateField>(f, "EdData")->setDate(day);
    child<MaskedField>(f, "EdHora")->setText(time);
  }

  // Inserts an appointment through the form; the messages it showed.
  QStringList insert(const QString& text, const QDate& day, const QString& time) {
    // Cleared first, so the returned list holds the messages of this insert alone.
    station_->dialogs.clear();
    const bool opened = inForm("BtInserir", [&](TFCad_Compromissos* f) {
      fill(f, text, day, time);
      click(f, "Btconfirma");
    });
    // QVERIFY returns without a value on failure and cannot be used in a function that returns a
    // list. qFail records the failure and lets the function go on.
    if (!opened) QTest::qFail("the form did not open", __FILE__, __LINE__);
    return station_->dialogs.texts();
  }

  // The position in shown() serves as the grid row for selectRow(). It is -1 when the entry is not
  // listed.
  int rowOf(const QString& entry) { return shown().indexOf(entry); }

 private slots:
  // Runs before every test function and every data row, so each starts from the station's initial
  // options. Building the panel already displays today and makes today's slots, so counts over the
  // whole table must allow for those rows.
  void init() {
    station_ = std::make_unique<TestStation>();
    panel_ = makePanel<TFrAgenda>(station_->app(), "fragenda");
    QVERIFY(panel_);
    // Drops anything shown during start-up, so tests may expect an empty list of messages.
    station_->dialogs.clear();
  }
  void cleanup() {
    // The panel goes before the station whose application it uses.
    panel_.reset();
    station_.reset();
  }

  void slotsFromTheWeekdayOptions_data();
  void slotsFromTheWeekdayOptions();
  void aDayWithoutSlotsIsTriedAgain_data();
  void aDayWithoutSlotsIsTriedAgain();
  void firstDisplayGoesToTodayAndNavigationFollows();
  void appointmentOnAnUnshownDayKeepsItsSlotsAway();
  void duplicateTimeRule();
  void formChecksInOrder_data();
  void formChecksInOrder();
  void planningWithKeysAlone();
  void searchByTextAndPeriod_data();
  void searchByTextAndPeriod();
  void renewDay();
  void deleteAsksAndRemovesTheRow();
  void printsTheListedRows();
  void optionsLoadedPerWeekday();
  void optionsSavedForOneDayOrAll();
  void optionsChecksInOrder_data();
  void optionsChecksInOrder();
  void optionsOfAWeekdayWithoutHours();
  void notebookCannotChangeTheAgenda();
  void mainWindowShowsTheAgenda();
};

// A slot is made at the start and then at each interval, as long as the time is neither past the
// end nor past the day.
void TstAgenda::slotsFromTheWeekdayOptions_data() {
  QTest::addColumn<QList<int>>("options");  // interval, start h, m, end h, m
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("08:00-12:00 every 30, end included")
      << QList<int>{30, 8, 0, 12, 0} << QStringList{"08:00", "08:30", "09:00", "09:30", "10:00",
                                                    "10:30", "11:00", "11:30", "12:00"};
  // The slots need not reach the end: after 09:50 the next would be 10:10, past 10:00, so the last
  // stays 09:50.
  QTest::newRow("08:10-10:00 every 20")
      << QList<int>{20, 8, 10, 10, 0}
      << QStringList{"08:10", "08:30", "08:50", "09:10", "09:30", "09:50"};
  QTest::newRow("start is end") << QList<int>{60, 8, 0, 8, 0} << QStringList{"08:00"};
  // An end hour of 30 lies past midnight. After 23:40 the next step is 24:00, already the next
  // day, so it is left out.
  QTest::newRow("an end past the day stops at its end")
      << QList<int>{20, 23, 0, 30, 0} << QStringList{"23:00", "23:20", "23:40"};
  // 23:00 plus an hour is past 23:59, so three slots remain.
  QTest::newRow("to the last minute every hour")
      << QList<int>{60, 21, 0, 23, 59} << QStringList{"21:00", "22:00", "23:00"};
}

void TstAgenda::slotsFromTheWeekdayOptions() {
  QFETCH(QList<int>, options);
  QFETCH(QStringList, expected);
  // The list follows the parameter order of setHours(): interval, start hour and minute, end hour
  // and minute.
  setHours("SEGUNDA-FEIRA", options[0], options[1], options[2], options[3], options[4]);
  showDay(kMonday);
  QCOMPARE(shown(), expected);
  QCOMPARE(panel_->total(), int(expected.size()));
  // The database must hold the same rows as the list, which shows that the slots are really
  // written and not just displayed.
  QCOMPARE(stored(kMonday), expected);
  // Free slots: empty texts, whole minutes.
  QCOMPARE(station_
               ->scalar("select count(*) from agenda where compromisso = '' and "
                        "extract(second from data) = 0 and extract(day from data) = 7 and "
                        "extract(month from data) = 1 and extract(year from data) = 2030")
               .toInt(),
           int(expected.size()));
  // Shown again, the day keeps its slots.
  showDay(kWednesday);
  // Coming back loads Monday anew. Slots made a second time would show as doubled times in the
  // next check.
  showDay(kMonday);
  QCOMPARE(stored(kMonday), expected);
}

// Each row is a different way for a weekday to yield no slots. The day must then stay empty, with
// neither an error message nor an endless loop.
void TstAgenda::aDayWithoutSlotsIsTriedAgain_data() {
  QTest::addColumn<QString>("options");  // sets the Monday row
  QTest::newRow("start after end")
      << "update opcoes_agenda set intervalo = 30, hora_inicial = 9, min_inicial = 0, "
         "hora_final = 8, min_final = 0 where dia = 'SEGUNDA-FEIRA'";
  // Steps of zero minutes would never get from the start to the end.
  QTest::newRow("interval zero")
      << "update opcoes_agenda set intervalo = 0 where dia = 'SEGUNDA-FEIRA'";
  QTest::newRow("no interval")
      << "update opcoes_agenda set intervalo = null where dia = 'SEGUNDA-FEIRA'";
  // With -30 the steps would run backwards from the start, away from the end.
  QTest::newRow("negative interval")
      << "update opcoes_agenda set intervalo = -30 where dia = 'SEGUNDA-FEIRA'";
  QTest::newRow("no start")
      << "update opcoes_agenda set hora_inicial = null where dia = 'SEGUNDA-FEIRA'";
  QTest::newRow("no options row") << "delete from opcoes_agenda where dia = 'SEGUNDA-FEIRA'";
}

void TstAgenda::aDayWithoutSlotsIsTriedAgain() {
  QFETCH(QString, options);
  station_->run(options);
  showDay(kMonday);
  QCOMPARE(shown(), QStringList{});
  QCOMPARE(panel_->total(), 0);
  QCOMPARE(stored(kMonday), QStringList{});
  // A weekday without usable hours is passed over silently.
  QVERIFY(station_->dialogs.shown.isEmpty());

  // Once the weekday has usable hours, the day gets its slots the next time it shows.
  station_->run(
      "update or insert into opcoes_agenda (dia, intervalo, hora_inicial, min_inicial, "
      "hora_final, min_final) values ('SEGUNDA-FEIRA', 30, 8, 0, 9, 0) matching (dia)");
  // Monday is still selected, and QCalendarWidget does nothing when given the date it already has.
  // Going to Wednesday first makes the return to Monday a real change.
  showDay(kWednesday);
  showDay(kMonday);
  QCOMPARE(shown(), (QStringList{"08:00", "08:30", "09:00"}));
}

void TstAgenda::firstDisplayGoesToTodayAndNavigationFollows() {
  const QDate today = QDate::currentDate();
  QCOMPARE(calendar()->selectedDate(), today);
  // The month list counts from 0, while QDate::month() counts from 1.
  QCOMPARE(month()->currentIndex(), today.month() - 1);
  const QStringList months{"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                           "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  QCOMPARE(month()->count(), 12);
  for (int m = 0; m < 12; ++m) QCOMPARE(month()->itemText(m), months[m]);
  QCOMPARE(year()->value(), today.year());
  QVERIFY(child<QRadioButton>(panel_.get(), "RbCalendario")->isChecked());
  QVERIFY(widget("PnCalendario")->isVisible());
  QVERIFY(!widget("PnPesquisa")->isVisible());
  // Today's slots were created once, from today's weekday options.
  QVERIFY(!stored(today).isEmpty());
  // The list and the table agree from the first display on, without a click on any day.
  QCOMPARE(shown(), stored(today));

  // A month sets the calendar to its first day, a year likewise.
  setHours("SEGUNDA-FEIRA", 60, 8, 0, 10, 0);
  year()->setValue(2030);
  // Only the year changed, so the month stays today's: in May this would be 01/05/2030.
  QCOMPARE(calendar()->selectedDate(), QDate(2030, today.month(), 1));
  month()->setCurrentIndex(6);  // Julho: 01/07/2030 is a Monday
  QCOMPARE(month()->currentText(), QStringLiteral("Julho"));
  QCOMPARE(calendar()->selectedDate(), QDate(2030, 7, 1));
  // The calendar moved through the month box, not by a click, and the day still got its slots from
  // the Monday hours set above.
  QCOMPARE(shown(), (QStringList{"08:00", "09:00", "10:00"}));

  // A day picked on the calendar moves month and year along.
  showDay(QDate(2031, 3, 10));
  // March has index 2. The sync runs both ways, and moving the month and year here must not throw
  // the calendar back to the first of the month, which the check on inicializa() below would also
  // reveal.
  QCOMPARE(month()->currentIndex(), 2);
  QCOMPARE(year()->value(), 2031);
  QCOMPARE(shown(), stored(QDate(2031, 3, 10)));

  // Later displays keep the day.
  panel_->inicializa();
  // Going to today belongs to the first display only; a further inicializa() leaves the chosen day
  // and year as they are.
  QCOMPARE(calendar()->selectedDate(), QDate(2031, 3, 10));
  QCOMPARE(year()->value(), 2031);

  click(panel_.get(), "BtHoje");
  // The button sets the calendar, month and year together and loads today's rows, whatever day was
  // on screen before.
  QCOMPARE(calendar()->selectedDate(), today);
  QCOMPARE(month()->currentIndex(), today.month() - 1);
  QCOMPARE(year()->value(), today.year());
  QCOMPARE(shown(), stored(today));

  // Switching modes swaps the panels and leaves the list alone.
  const QStringList before = shown();
  click(panel_.get(), "RbPesquisa");
  QVERIFY(widget("PnPesquisa")->isVisible());
  QVERIFY(!widget("PnCalendario")->isVisible());
  // The rows shown in search mode are still those of the day until a search is run.
  QCOMPARE(shown(), before);
  click(panel_.get(), "RbCalendario");
  QVERIFY(widget("PnCalendario")->isVisible());
}

void TstAgenda::appointmentOnAnUnshownDayKeepsItsSlotsAway() {
  // With these hours Wednesday would get nine slots, 08:00 to 12:00, if it were filled. That makes
  // their absence below meaningful.
  setHours("QUARTA-FEIRA", 30, 8, 0, 12, 0);
  showDay(kMonday);
  QStringList messages;
  QVERIFY(inForm("BtInserir", [&](TFCad_Compromissos* f) {
    // A new appointment is proposed on the day on screen, with no time.
    QCOMPARE(child<DateField>(f, "EdData")->date(), kMonday);
    // An empty time field still returns the blanks and the colon of its mask, not an empty string.
    QCOMPARE(child<MaskedField>(f, "EdHora")->text(), QStringLiteral("  :  "));
    fill(f, "DENTISTA", kWednesday, "10:00");
    click(f, "Btconfirma");
    // Taken inside the callback, straight after the click, so nothing that happens while the form
    // closes can add to it.
    messages = station_->dialogs.texts();
    // The form stays, cleared for the next one, on the day on screen.
    QVERIFY(f->isVisible());
    QCOMPARE(child<QLineEdit>(f, "EdCompromisso")->text(), QString());
    // The date goes back to Monday, the day on screen, and not to the Wednesday just saved.
    QCOMPARE(child<DateField>(f, "EdData")->date(), kMonday);
  }));
  QCOMPARE(messages, QStringList{kSaved});
  // The day already holds a row, so it never gets its free slots.
  showDay(kWednesday);
  QCOMPARE(shown(), QStringList{"10:00 DENTISTA"});
  showDay(kMonday);
  showDay(kWednesday);
  // Leaving and returning does not fill the day either: one row of any kind is enough to keep
  // slots from being made.
  QCOMPARE(stored(kWednesday), QStringList{"10:00 DENTISTA"});
}

// The rule has three parts, checked in turn on one Monday: an insert beside a free slot is
// accepted, an insert beside an appointment is refused, and an alter may move a row onto a taken
// time.
void TstAgenda::duplicateTimeRule() {
  setHours("SEGUNDA-FEIRA", 30, 8, 0, 9, 0);
  showDay(kMonday);
  QCOMPARE(shown(), (QStringList{"08:00", "08:30", "09:00"}));

  // A time holding only a free slot takes an appointment beside it.
  QCOMPARE(insert("VISITA", kMonday, "08:30"), QStringList{kSaved});
  // The free slot is not used up: it stays, and the appointment comes after it because its code is
  // the later one.
  QCOMPARE(stored(kMonday), (QStringList{"08:00", "08:30", "08:30 VISITA", "09:00"}));
  // The list was refreshed by the insert alone, without choosing the day again.
  QCOMPARE(shown(), stored(kMonday));

  // A time holding an appointment takes no other: nothing written, the time focused.
  QVERIFY(inForm("BtInserir", [&](TFCad_Compromissos* f) {
    // The focus is checked below, so the form must be active before the click.
    activate(f);
    station_->dialogs.clear();
    fill(f, "OUTRA", kMonday, "08:30");
    click(f, "Btconfirma");
    QCOMPARE(station_->dialogs.texts(), QStringList{kDuplicate});
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(f, "EdHora"));
    // Gravou() stays false because nothing was saved.
    QVERIFY(!f->Gravou());
  }));
  QCOMPARE(stored(kMonday), (QStringList{"08:00", "08:30", "08:30 VISITA", "09:00"}));

  // Altering a row to that time is allowed; a free slot is filled this way.
  selectRow(panel_->grid(), rowOf("09:00"));
  station_->dialogs.clear();
  QVERIFY(inForm("BtAlterar", [&](TFCad_Compromissos* f) {
    // The same form serves both jobs; the caption of the confirm button tells an alter from an
    // insert.
    QCOMPARE(child<QAbstractButton>(f, "Btconfirma")->text(), QStringLiteral("&Alterar"));
    QCOMPARE(child<MaskedField>(f, "EdHora")->text(), QStringLiteral("09:00"));
    // The form opens with the selected row's own date and time, unlike a new appointment, whose
    // time is blank.
    QCOMPARE(child<DateField>(f, "EdData")->date(), kMonday);
    child<QLineEdit>(f, "EdCompromisso")->setText("LIGAR");
    // VISITA already holds 08:30. An insert at this time was refused above, but the alter goes
    // through.
    child<MaskedField>(f, "EdHora")->setText("08:30");
    click(f, "Btconfirma");
    QVERIFY(!f->isVisible());  // an alter closes the form
  }));
  // A successful alter says nothing, while an insert reports kSaved.
  QCOMPARE(station_->dialogs.texts(), QStringList{});
  // The old 09:00 row comes before the later insert; the list orders by time alone.
  QStringList expected{"08:00", "08:30", "08:30 LIGAR", "08:30 VISITA"};
  QCOMPARE(stored(kMonday), expected);
  // Rows at the same time may be listed in either order, so the list is sorted before comparing.
  // `expected` is already in string order, with the bare "08:30" before "08:30 LIGAR" and "08:30
  // VISITA".
  QStringList listed = shown();
  listed.sort();
  QCOMPARE(listed, expected);
}

// Where several fields are wrong at once, only the first is reported, in the order text, date,
// time. The focus then goes to the field named in the last column.
void TstAgenda::formChecksInOrder_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("date");
  QTest::addColumn<QString>("time");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("focus");
  const QString inform = QString::fromUtf8("Você deve informar o compromisso.");
  const QString badDate = QString::fromUtf8("Você digitou uma data inválida.");
  const QString badTime = QString::fromUtf8("Você digitou uma hora inválida.");
  // All three fields are wrong here. Text made of blanks alone counts as missing.
  QTest::newRow("blank text first") << "   "
                                    << "31/02/2030"
                                    << "99:99" << inform << "EdCompromisso";
  // Both the date and the time are wrong; the date is reported because it is checked first.
  QTest::newRow("date not real") << "X"
                                 << "31/02/2030"
                                 << "99:99" << badDate << "EdData";
  // The blanks stand for the two year digits not yet typed.
  QTest::newRow("date half typed") << "X"
                                   << "07/01/20  "
                                   << "10:00" << badDate << "EdData";
  // This is the text of an untouched time field, so leaving the time out gives the same message as
  // a wrong time.
  QTest::newRow("no time") << "X"
                           << "07/01/2030"
                           << "  :  " << badTime << "EdHora";
  QTest::newRow("hour 24") << "X"
                           << "07/01/2030"
                           << "24:00" << badTime << "EdHora";
  QTest::newRow("minute 60") << "X"
                             << "07/01/2030"
                             << "10:60" << badTime << "EdHora";
  QTest::newRow("half typed time") << "X"
                                   << "07/01/2030"
                                   << "10:5 " << badTime << "EdHora";
}

void TstAgenda::formChecksInOrder() {
  QFETCH(QString, text);
  QFETCH(QString, date);
  QFETCH(QString, time);
  QFETCH(QString, message);
  QFETCH(QString, focus);
  QVERIFY(inForm("BtInserir", [&](TFCad_Compromissos* f) {
    activate(f);
    child<QLineEdit>(f, "EdCompromisso")->setText(text);
    child<DateField>(f, "EdData")->setText(date);
    child<MaskedField>(f, "EdHora")->setText(time);
    click(f, "Btconfirma");
    // One message exactly: the checks stop at the first fault.
    QCOMPARE(station_->dialogs.texts(), QStringList{message});
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(f, focus));
    QVERIFY(f->isVisible());
  }));
  // Counts rows over all days. Today's free slots are in the table too, but their text is empty,
  // so only a wrongly saved appointment could raise the count.
  QCOMPARE(station_->scalar("select count(*) from agenda where compromisso <> ''").toInt(), 0);
}

// Goes through a whole planning session with key events: reach a day by arrow keys, open the form,
// enter two appointments, leave it, and move on to the second one's day.
void TstAgenda::planningWithKeysAlone() {
  setHours("SEGUNDA-FEIRA", 60, 8, 0, 10, 0);
  setHours("QUARTA-FEIRA", 60, 14, 0, 15, 0);
  activate(panel_.get());
  // Starts on Tuesday, so that one press of Left reaches Monday and has to make its slots.
  showDay(kMonday.addDays(1));
  // The calendar follows the arrow keys, and each day reached gets its slots.
  QWidget* calendar = this->calendar();
  calendar->setFocus(Qt::TabFocusReason);
  // If the calendar hands its focus to an inner widget, key events must be sent to that widget.
  // The local name hides the calendar() helper, hence the this-> above.
  if (calendar->focusProxy()) calendar = calendar->focusProxy();
  QTest::keyClick(calendar, Qt::Key_Left);
  QCOMPARE(panel_->dia(), kMonday);
  QCOMPARE(shown(), (QStringList{"08:00", "09:00", "10:00"}));

  // "&Inserir" from the keyboard; each field typed, Enter to the next, Tab out of the memo.
  auto* insertButton = child<QAbstractButton>(panel_.get(), "BtInserir");
  insertButton->setFocus(Qt::TabFocusReason);
  // Collects the names of the widgets that had the focus, to compare the tab order afterwards.
  QStringList visited;
  QVERIFY(whileModal<TFCad_Compromissos>(
      [&] { QTest::keyClick(insertButton, Qt::Key_Space); },
      [&](TFCad_Compromissos* f) {
        activate(f);
        // Types one appointment and ends with Return on the confirm button. Before each step it
        // asks again which widget has the focus, so a wrong order shows up in `visited` and no
        // field is ever addressed by name.
        const auto typeAppointment = [&](const QString& text, const QString& dateDigits,
                                         const QString& timeDigits, const QString& obs) {
          QWidget* field = QApplication::focusWidget();
          visited << field->objectName();
          QTest::keyClicks(field, text);
          QTest::keyClick(field, Qt::Key_Return);
          field = QApplication::focusWidget();
          visited << field->objectName();
          // Empty digits keep the date the form proposed. Otherwise everything is selected first,
          // so that the digits replace the proposed date instead of being added to it.
          if (!dateDigits.isEmpty()) {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, dateDigits);
          }
          QTest::keyClick(field, Qt::Key_Return);
          field = QApplication::focusWidget();
          visited << field->objectName();
          QTest::keyClicks(field, timeDigits);
          QTest::keyClick(field, Qt::Key_Return);
          field = QApplication::focusWidget();
          visited << field->objectName();
          QTest::keyClicks(field, obs);
          // In a memo Return is part of the text, so Tab is the key that leaves it.
          QTest::keyClick(field, Qt::Key_Tab);
          field = QApplication::focusWidget();
          visited << field->objectName();
          QTest::keyClick(field, Qt::Key_Return);
        };
        typeAppointment("visita", "", "0830", "levar catalogo");
        // The second call starts with no click in between, so saving must have put the focus back
        // on the first field. This one goes to Wednesday, a day not shown so far.
        typeAppointment("reuniao", "09012030", "1400", "");
        QCOMPARE(station_->dialogs.texts(), (QStringList{kSaved, kSaved}));
        QVERIFY(f->isVisible());
        // Escape closes the form; after an insert it stays open.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
      }));
  QCOMPARE(visited.mid(0, 5),
           (QStringList{"EdCompromisso", "EdData", "EdHora", "EdObs", "Btconfirma"}));
  // The second appointment went through the same five stops as the first.
  QCOMPARE(visited.mid(5), visited.mid(0, 5));
  // With hourly slots there is none at 08:30, so the appointment stands alone between 08:00 and
  // 09:00. It was typed as "visita" and is stored in capitals.
  QCOMPARE(stored(kMonday), (QStringList{"08:00", "08:30 VISITA", "09:00", "10:00"}));
  // The memo's text keeps its small letters, unlike the appointment's text.
  QCOMPARE(station_->scalar("select obs from agenda where compromisso = 'VISITA'").toString(),
           QStringLiteral("levar catalogo"));
  QCOMPARE(shown(), stored(kMonday));
  // Wednesday got an appointment before it was ever shown: no slots there.
  QTest::keyClick(calendar, Qt::Key_Right);
  // Two presses of Right: Monday to Tuesday, then Tuesday to Wednesday.
  QTest::keyClick(calendar, Qt::Key_Right);
  QCOMPARE(panel_->dia(), kWednesday);
  QCOMPARE(shown(), QStringList{"14:00 REUNIAO"});
}

// The rows search the same data: two free Monday slots, an appointment on Monday 07/01/2030 at
// 10:00 and one on Wednesday 09/01/2030 at 11:00. Both bounds are optional.
void TstAgenda::searchByTextAndPeriod_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("from");  // digits typed into the date fields
  QTest::addColumn<QString>("to");
  QTest::addColumn<QStringList>("found");
  // The search is case-sensitive, and the stored texts are in capitals.
  QTest::newRow("lower case finds nothing") << "visita"
                                            << ""
                                            << "" << QStringList{};
  QTest::newRow("upper case") << "VISITA"
                              << ""
                              << "" << QStringList{"10:00 VISITA AO CLIENTE"};
  QTest::newRow("a quote in the text") << "D'AV"
                                       << ""
                                       << "" << QStringList{"11:00 CASA D'AVILA"};
  // A single quote must reach the database as text to look for, so it finds D'AVILA instead of
  // breaking the statement.
  QTest::newRow("a lone quote") << "'"
                                << ""
                                << "" << QStringList{"11:00 CASA D'AVILA"};
  // Taken as plain text, this occurs in no appointment. Had it become part of the statement, it
  // would have listed every row.
  QTest::newRow("a quote and a bracket that match nothing") << "') or (1=1"
                                                            << ""
                                                            << "" << QStringList{};
  // Empty text matches free slots as well, and giving the same day as both bounds covers that
  // whole day.
  QTest::newRow("empty text lists the period, free expected too")
      << ""
      << "07012030"
      << "07012030" << QStringList{"08:00", "08:30", "10:00 VISITA AO CLIENTE"};
  // Both appointments contain an "A", so only the period decides: the Monday one lies before
  // 08/01.
  QTest::newRow("from a day on") << "A"
                                 << "08012030"
                                 << "" << QStringList{"11:00 CASA D'AVILA"};
  QTest::newRow("up to a day") << "A"
                               << ""
                               << "08012030" << QStringList{"10:00 VISITA AO CLIENTE"};
  // With "0801" the year is missing. The field is ignored, so both days are found and no message
  // is shown.
  QTest::newRow("a half typed date is no bound")
      << "A"
      << "0801"
      << "" << QStringList{"10:00 VISITA AO CLIENTE", "11:00 CASA D'AVILA"};
}

void TstAgenda::searchByTextAndPeriod() {
  QFETCH(QString, text);
  QFETCH(QString, from);
  QFETCH(QString, to);
  QFETCH(QStringList, found);
  setHours("SEGUNDA-FEIRA", 30, 8, 0, 8, 30);
  // Makes the 08:00 and 08:30 slots. This must come before the inserts below, because a day that
  // already holds a row gets none.
  showDay(kMonday);
  station_->run(
      "insert into agenda (data, compromisso, obs) values "
      "('2030-01-07 10:00', 'VISITA AO CLIENTE', '')");
  // The doubled quote is SQL's way of writing one quote inside a string, so the stored text is
  // CASA D'AVILA.
  station_->run(
      "insert into agenda (data, compromisso, obs) values "
      "('2030-01-09 11:00', 'CASA D''AVILA', '')");
  activate(panel_.get());
  click(panel_.get(), "RbPesquisa");
  // Runs over the two bounds with their digits. For an empty string no key is sent, and the field
  // stays blank.
  for (auto [name, digits] : {std::pair{"EdData1", from}, std::pair{"EdData2", to}}) {
    auto* field = child<DateField>(panel_.get(), name);
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, digits);
  }
  auto* search = child<QLineEdit>(panel_.get(), "EdCompromisso");
  search->setFocus(Qt::TabFocusReason);
  search->setText(text);
  // Return in the text field runs the search.
  QTest::keyClick(search, Qt::Key_Return);
  // Today's free slots (the first display) hold no text: no search here finds them.
  const QStringList rows = shown();
  QCOMPARE(rows, found);
  // The panel's total counts the rows found, not those of the day shown before.
  QCOMPARE(panel_->total(), int(found.size()));
  QVERIFY(station_->dialogs.shown.isEmpty());
}

// Renewing deletes everything on the day, appointments included, and then makes its slots again.
// It works in calendar mode only and asks first.
void TstAgenda::renewDay() {
  setHours("SEGUNDA-FEIRA", 30, 8, 0, 9, 0);
  showDay(kMonday);
  // 10:00 lies outside the 08:00 to 09:00 slots, so this row could not come back by making the
  // slots again.
  QCOMPARE(insert("VISITA", kMonday, "10:00"), QStringList{kSaved});
  const QStringList planned{"08:00", "08:30", "09:00", "10:00 VISITA"};
  QCOMPARE(stored(kMonday), planned);

  // In "Pesquisa" the button does nothing, not even ask.
  station_->dialogs.clear();
  click(panel_.get(), "RbPesquisa");
  click(panel_.get(), "BtRenovar");
  QVERIFY(station_->dialogs.shown.isEmpty());
  QCOMPARE(stored(kMonday), planned);
  // Back to calendar mode, where the button works again.
  click(panel_.get(), "RbCalendario");

  // No keeps the day.
  station_->dialogs.answers = {Button::No};
  click(panel_.get(), "BtRenovar");
  QCOMPARE(station_->dialogs.texts(), QStringList{kRenew});
  QCOMPARE(station_->dialogs.shown.first().kind, DialogService::Kind::Confirmation);
  QCOMPARE(station_->dialogs.shown.first().buttons, DialogService::Buttons::YesNo);
  QCOMPARE(stored(kMonday), planned);

  // Yes empties it and makes its slots again from the options as they are now.
  setHours("SEGUNDA-FEIRA", 60, 14, 0, 15, 0);
  // Drops the question from the refused attempt, so the text compared below is the new one.
  station_->dialogs.clear();
  station_->dialogs.answers = {Button::Yes};
  click(panel_.get(), "BtRenovar");
  QCOMPARE(station_->dialogs.texts(), QStringList{kRenew});
  // The appointment is gone and so are the old times: 14:00 and 15:00 follow the hours just set,
  // not those the day was first made with.
  QCOMPARE(stored(kMonday), (QStringList{"14:00", "15:00"}));
  QCOMPARE(shown(), stored(kMonday));
}

void TstAgenda::deleteAsksAndRemovesTheRow() {
  setHours("SEGUNDA-FEIRA", 30, 8, 0, 9, 0);
  showDay(kMonday);
  QCOMPARE(insert("VISITA", kMonday, "08:30"), QStringList{kSaved});
  const QString question = QString::fromUtf8("Você realmente deseja excluir este compromisso?");

  // A free slot and VISITA both stand at 08:30. Looking up the full entry selects the appointment.
  selectRow(panel_->grid(), rowOf("08:30 VISITA"));
  station_->dialogs.clear();
  station_->dialogs.answers = {Button::No};
  click(panel_.get(), "BtExcluir");
  QCOMPARE(station_->dialogs.texts(), QStringList{question});
  // Three slots and the appointment: after a No all four rows are still there.
  QCOMPARE(int(stored(kMonday).size()), 4);

  station_->dialogs.answers = {Button::Yes};
  click(panel_.get(), "BtExcluir");
  // Only the selected row went; the free slot at the same time remains.
  QCOMPARE(stored(kMonday), (QStringList{"08:00", "08:30", "09:00"}));

  // The Delete key on the grid; a free slot deleted takes its time from the day.
  activate(panel_.get());
  selectRow(panel_->grid(), rowOf("09:00"));
  panel_->grid()->setFocus(Qt::TabFocusReason);
  station_->dialogs.answers = {Button::Yes};
  // The key takes the same path as the button, confirmation included, which is why an answer is
  // set before it.
  QTest::keyClick(panel_->grid(), Qt::Key_Delete);
  QCOMPARE(stored(kMonday), (QStringList{"08:00", "08:30"}));
  QCOMPARE(shown(), stored(kMonday));
  showDay(kWednesday);
  showDay(kMonday);
  // The day still has rows, so showing it again does not bring the deleted 09:00 slot back.
  QCOMPARE(stored(kMonday), (QStringList{"08:00", "08:30"}));

  // An empty list asks nothing.
  station_->run("delete from agenda");
  // Reloads the list without making slots. If it filled Monday again, the list would not be empty
  // and the delete below would ask its question.
  panel_->Atualiza_Agenda();
  station_->dialogs.clear();
  click(panel_.get(), "BtExcluir");
  click(panel_.get(), "BtImprimir");
  QVERIFY(station_->dialogs.shown.isEmpty());
  // Printing an empty list opens no preview.
  QCOMPARE(station_->dialogs.previews, 0);
}

void TstAgenda::printsTheListedRows() {
  setHours("SEGUNDA-FEIRA", 10, 8, 0, 18, 0);  // 61 slots: more than a page
  showDay(kMonday);
  // Fills the 09:00 slot directly in the database, so the panel must reload afterwards before it
  // can print the text.
  station_->run(
      "update agenda set compromisso = 'VISITA AO CLIENTE' where data = '2030-01-07 "
      "09:00'");
  panel_->Atualiza_Agenda();
  // Ten hours with six slots each, plus the one at 18:00, give 61.
  QCOMPARE(panel_->total(), 61);
  // Printing goes through all the rows, so a row is chosen here to check that the selection
  // survives.
  selectRow(panel_->grid(), 5);
  click(panel_.get(), "BtImprimir");
  QCOMPARE(station_->dialogs.previews, 1);
  const print::PageModel& model = station_->dialogs.lastPreview;
  QVERIFY(model.pageCount() >= 2);

  QStringList dates, texts;
  for (const print::Page& page : model.pages) {
    // Letter, portrait.
    QCOMPARE(page.size.width(), 215.9);
    QCOMPARE(page.size.height(), 279.4);
    // Every page begins with the title and the headings.
    QCOMPARE(page.texts().mid(0, 3), (QStringList{" Agenda ", "Data", "Compromisso"}));
    const print::TextItem* title = page.findText(" Agenda ");
    QCOMPARE(title->font.pointSize, 18.0);
    QVERIFY(title->font.bold);
    QCOMPARE(title->font.family, QStringLiteral("Arial"));
    QCOMPARE(title->align, print::Align::Center);
    QVERIFY(page.findText("Data")->font.bold);
    QVERIFY(page.findText("Compromisso")->font.bold);
    // The cells are gathered page after page, so the checks after the loop see one list across the
    // page breaks.
    dates += page.textsOf("QrData");
    texts += page.textsOf("QrCompromisso");
    for (const print::TextItem* item : page.textItems())
      if (item->name == "QrData") QCOMPARE(item->font.pointSize, 10.0);
  }
  // No row is lost or printed twice where one page ends and the next begins.
  QCOMPARE(int(dates.size()), 61);
  QCOMPARE(dates.first(), QStringLiteral("07/01/2030 08:00"));
  // 09:00 is an hour after the first slot, which is six steps of ten minutes, hence index 6.
  QCOMPARE(dates.at(6), QStringLiteral("07/01/2030 09:00"));
  QCOMPARE(texts.at(6), QStringLiteral("VISITA AO CLIENTE"));
  QCOMPARE(dates.last(), QStringLiteral("07/01/2030 18:00"));
  // The row chosen before is chosen again.
  QCOMPARE(panel_->dataModule().currentListRow(), 5);
  // The data module's row and the grid's row are kept separately, so both are checked.
  QCOMPARE(panel_->grid()->currentIndex().row(), 5);
}

void TstAgenda::optionsLoadedPerWeekday() {
  setHours("SEGUNDA-FEIRA", 20, 8, 10, 17, 30);
  // The interval 45, the hour 25 and the minute 7 are not among the choices, while the end, 12:00,
  // is.
  setHours("QUARTA-FEIRA", 45, 25, 7, 12, 0);  // outside every list
  QVERIFY(whileModal<TFOpcoes_Agenda>(
      [&] { click(panel_.get(), "BtConfig"); },
      [&](TFOpcoes_Agenda* d) {
        QCOMPARE(d->windowTitle(), QString::fromUtf8("Opções da agenda"));
        // This local lambda hides the text() helper and reads the chosen entry of a list in the
        // dialog.
        auto text = [&](const char* name) { return child<ChoiceList>(d, name)->currentText(); };
        // The dialog opens on Monday, the first entry, whichever day the panel shows. The list
        // runs to Sunday, so index 2 is Wednesday and index 5 is SABADO.
        QCOMPARE(text("CbDia"), QStringLiteral("SEGUNDA-FEIRA"));
        QCOMPARE(child<ChoiceList>(d, "CbDia")->count(), 7);
        const QStringList monday{text("CbIntervalo"), text("CbHora_Inicial"), text("CbMin_Inicial"),
                                 text("CbHora_Final"), text("CbMin_Final")};
        QCOMPARE(monday, (QStringList{"20 min", "08", "10", "17", "30"}));
        child<ChoiceList>(d, "CbDia")->setCurrentIndex(5);
        QCOMPARE(text("CbDia"), QStringLiteral("SABADO"));
        const QStringList saturday{text("CbIntervalo"), text("CbHora_Inicial"),
                                   text("CbMin_Inicial"), text("CbHora_Final"),
                                   text("CbMin_Final")};
        // Choosing another weekday loads that day's row at once. These are the hours a new station
        // starts with for Saturday.
        QCOMPARE(saturday, (QStringList{"30 min", "08", "00", "12", "00"}));
        // An interval outside the choices leaves the choice; hours outside the lists empty.
        child<ChoiceList>(d, "CbDia")->setCurrentIndex(2);
        const QStringList wednesday{text("CbIntervalo"), text("CbHora_Inicial"),
                                    text("CbMin_Inicial"), text("CbHora_Final"),
                                    text("CbMin_Final")};
        // The "30 min" is left over from Saturday, shown just before; the stored 45 did not
        // replace it. The start hour and minute went empty, and the end was loaded as usual.
        QCOMPARE(wednesday, (QStringList{"30 min", "", "", "12", "00"}));
      }));
}

void TstAgenda::optionsSavedForOneDayOrAll() {
  setHours("SEGUNDA-FEIRA", 30, 8, 0, 9, 0);
  showDay(kMonday);  // created before the change: keeps its slots
  // Joins a weekday's row into one string. The numbers carry no leading zeros, so 13:00 reads
  // "13:0".
  const QString row =
      "select intervalo || ' ' || hora_inicial || ':' || min_inicial || '-' || "
      "hora_final || ':' || min_final from opcoes_agenda where dia = '%1'";
  // Set inside the callback, because the dialog is over once whileModal returns.
  bool stayedOpen = false;
  QVERIFY(whileModal<TFOpcoes_Agenda>(
      [&] { click(panel_.get(), "BtConfig"); },
      [&](TFOpcoes_Agenda* d) {
        activate(d);
        // Monday, keys alone: interval one down (20 min), start 13:00, end 14:00.
        auto* interval = child<ChoiceList>(d, "CbIntervalo");
        interval->setFocus(Qt::TabFocusReason);
        // The list has the focus but is not opened; an arrow key moves the choice by one entry.
        QTest::keyClick(interval, Qt::Key_Up);
        QCOMPARE(interval->currentText(), QStringLiteral("20 min"));
        QTest::keyClick(interval, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(d, "CbHora_Inicial"));
        // The start stands at 08, and five steps down make it 13.
        for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // minute stays 00
        // The focus is now on the end hour: 09 plus five steps makes 14.
        for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Each Return moved on by one field, so after the end minute the focus is on the button,
        // where Return applies.
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(d, "BtAplicar"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(station_->dialogs.texts(), QStringList{kOptionsSaved});
        stayedOpen = d->isVisible();
      }));
  QVERIFY(stayedOpen);
  QCOMPARE(station_->scalar(row.arg("SEGUNDA-FEIRA")).toString(), QStringLiteral("20 13:0-14:0"));
  // "Aplicar" writes the chosen weekday only; Saturday still has its initial hours.
  QCOMPARE(station_->scalar(row.arg("SABADO")).toString(), QStringLiteral("30 8:0-12:0"));
  // A day already made keeps its slots; a new Monday follows the new hours.
  showDay(kMonday);
  QCOMPARE(shown(), (QStringList{"08:00", "08:30", "09:00"}));
  // The next Monday, 14/01/2030, has no rows yet, so its slots come from the new options.
  showDay(kMonday.addDays(7));
  QCOMPARE(shown(), (QStringList{"13:00", "13:20", "13:40", "14:00"}));

  // "Aplicar a todos" writes the seven rows and closes.
  station_->dialogs.clear();
  bool closed = false;
  QVERIFY(whileModal<TFOpcoes_Agenda>([&] { click(panel_.get(), "BtConfig"); },
                                      [&](TFOpcoes_Agenda* d) {
                                        // Sunday's stored options, 60 minutes from 8:00 to 12:00,
                                        // are loaded by this choice and are what the button then
                                        // copies to the other weekdays.
                                        child<ChoiceList>(d, "CbDia")->setCurrentIndex(6);
                                        click(d, "BtAplicar_Todos");
                                        closed = !d->isVisible();
                                      }));
  QVERIFY(closed);
  QCOMPARE(station_->dialogs.texts(), QStringList{kOptionsSaved});
  // "distinct" leaves one value only if all the rows agree.
  QCOMPARE(station_->column("select distinct intervalo || ' ' || hora_inicial || ':' || "
                            "min_inicial || '-' || hora_final || ':' || min_final from "
                            "opcoes_agenda"),
           QVariantList{"60 8:0-12:0"});
  // The existing rows were updated; a second row for some weekday would raise the count.
  QCOMPARE(station_->scalar("select count(*) from opcoes_agenda").toInt(), 7);
}

// Each row empties a field and all those after it, and the message must name the first one. The
// interval is left chosen here; optionsOfAWeekdayWithoutHours() covers its check.
void TstAgenda::optionsChecksInOrder_data() {
  QTest::addColumn<QStringList>("emptied");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("focus");
  QTest::newRow("start hour first")
      << QStringList{"CbHora_Inicial", "CbMin_Inicial", "CbHora_Final", "CbMin_Final"}
      << QString::fromUtf8("Você deve informar a hora inicial das consultas.") << "CbHora_Inicial";
  QTest::newRow("start minute") << QStringList{"CbMin_Inicial", "CbHora_Final", "CbMin_Final"}
                                << QString::fromUtf8(
                                       "Você deve informar minuto inicial das consultas.")
                                << "CbMin_Inicial";
  QTest::newRow("end hour") << QStringList{"CbHora_Final", "CbMin_Final"}
                            << QString::fromUtf8("Você deve informar a hora final das consultas.")
                            << "CbHora_Final";
  QTest::newRow("end minute") << QStringList{"CbMin_Final"}
                              << QString::fromUtf8(
                                     "Você deve informar a minuto final das consultas.")
                              << "CbMin_Final";
}

void TstAgenda::optionsChecksInOrder() {
  QFETCH(QStringList, emptied);
  QFETCH(QString, message);
  QFETCH(QString, focus);
  // A snapshot of all the rows as strings, taken before the dialog opens and compared at the end
  // to show that nothing was written.
  const QVariantList rows = station_->column(
      "select dia || intervalo || hora_inicial || min_inicial || hora_final || min_final from "
      "opcoes_agenda order by dia");
  QVERIFY(whileModal<TFOpcoes_Agenda>(
      [&] { click(panel_.get(), "BtConfig"); },
      [&](TFOpcoes_Agenda* d) {
        activate(d);
        // Delete empties a choice list.
        for (const QString& name : emptied) {
          auto* field = child<ChoiceList>(d, name);
          field->setFocus(Qt::TabFocusReason);
          QTest::keyClick(field, Qt::Key_Delete);
          // An index of -1 means that no entry is chosen.
          QCOMPARE(field->currentIndex(), -1);
        }
        // Both buttons make the same checks. The messages are cleared on each round, so each
        // button has to show its own.
        for (const char* button : {"BtAplicar", "BtAplicar_Todos"}) {
          station_->dialogs.clear();
          click(d, button);
          QCOMPARE(station_->dialogs.texts(), QStringList{message});
          QCOMPARE(QApplication::focusWidget(), child<QWidget>(d, focus));
          QVERIFY(d->isVisible());
        }
      }));
  QCOMPARE(station_->column("select dia || intervalo || hora_inicial || min_inicial || "
                            "hora_final || min_final from opcoes_agenda order by dia"),
           rows);
}

void TstAgenda::optionsOfAWeekdayWithoutHours() {
  // No row: nothing shows chosen, and saving gives the weekday its row again.
  station_->run("delete from opcoes_agenda where dia = 'SEGUNDA-FEIRA'");
  const QString noInterval =
      QString::fromUtf8("Você deve informar o intervalo entre cada horário.");
  QVERIFY(whileModal<TFOpcoes_Agenda>(
      [&] { click(panel_.get(), "BtConfig"); },
      [&](TFOpcoes_Agenda* d) {
        activate(d);
        // No value is carried over or made up when the weekday has no row.
        for (const char* name :
             {"CbIntervalo", "CbHora_Inicial", "CbMin_Inicial", "CbHora_Final", "CbMin_Final"})
          QCOMPARE(child<ChoiceList>(d, name)->currentIndex(), -1);
        // The third letter tells the lists apart: "CbHora..." has an H there and gets entry 9,
        // which is 09 hours, and "CbMin..." gets entry 0, minute 00. The interval stays empty on
        // purpose, so it is the only thing left to complain about.
        for (const char* name : {"CbHora_Inicial", "CbMin_Inicial", "CbHora_Final", "CbMin_Final"})
          child<ChoiceList>(d, name)->setCurrentIndex(name[2] == 'H' ? 9 : 0);
        click(d, "BtAplicar");
        QCOMPARE(station_->dialogs.texts(), QStringList{noInterval});
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(d, "CbIntervalo"));
        station_->dialogs.clear();
        child<ChoiceList>(d, "CbIntervalo")->setCurrentIndex(4);  // 1 hora
        click(d, "BtAplicar");
        QCOMPARE(station_->dialogs.texts(), QStringList{kOptionsSaved});
      }));
  showDay(kMonday);
  // Start and end are both 09:00, so one slot is made. It also shows that saving created the
  // missing row.
  QCOMPARE(shown(), QStringList{"09:00"});

  // An interval of zero shows as none chosen, beside the hours stored.
  station_->run("update opcoes_agenda set intervalo = 0 where dia = 'QUARTA-FEIRA'");
  // Clears the "saved" message from above, so the next check sees only what this dialog shows.
  station_->dialogs.clear();
  QVERIFY(whileModal<TFOpcoes_Agenda>(
      [&] { click(panel_.get(), "BtConfig"); },
      [&](TFOpcoes_Agenda* d) {
        activate(d);
        child<ChoiceList>(d, "CbDia")->setCurrentIndex(2);
        QCOMPARE(child<ChoiceList>(d, "CbIntervalo")->currentIndex(), -1);
        QCOMPARE(child<ChoiceList>(d, "CbHora_Inicial")->currentText(), QStringLiteral("08"));
        QCOMPARE(child<ChoiceList>(d, "CbHora_Final")->currentText(), QStringLiteral("18"));
        // Saving is refused until an interval is chosen, although the hours are filled in.
        click(d, "BtAplicar");
        QCOMPARE(station_->dialogs.texts(), QStringList{noInterval});
      }));
  // The refused save left the stored zero as it was.
  QCOMPARE(
      station_->scalar("select intervalo from opcoes_agenda where dia = 'QUARTA-FEIRA'").toInt(),
      0);
}

void TstAgenda::notebookCannotChangeTheAgenda() {
  // This test needs another kind of station than init() made, so both are replaced in the order
  // cleanup() uses: the panel first, then its station.
  panel_.reset();
  station_ = std::make_unique<TestStation>(StationOptions().withKind(StationKind::Notebook));
  panel_ = makePanel<TFrAgenda>(station_->app(), "fragenda");
  QVERIFY(panel_);
  // These four change the agenda or its options. The buttons that only view, print or move about
  // stay enabled.
  for (const char* name : {"BtInserir", "BtExcluir", "BtRenovar", "BtConfig"})
    QVERIFY2(!child<QAbstractButton>(panel_.get(), name)->isEnabled(), name);
  for (const char* name : {"BtAlterar", "BtImprimir", "BtHoje"})
    QVERIFY2(child<QAbstractButton>(panel_.get(), name)->isEnabled(), name);
  // "Alterar" still opens the form so that an appointment can be read, but its confirm button
  // reads "&Ok" and cannot be pressed.
  QVERIFY(inForm("BtAlterar", [&](TFCad_Compromissos* f) {
    QCOMPARE(child<QAbstractButton>(f, "Btconfirma")->text(), QStringLiteral("&Ok"));
    QVERIFY(!child<QAbstractButton>(f, "Btconfirma")->isEnabled());
  }));
}

void TstAgenda::mainWindowShowsTheAgenda() {
  TFPrincipal* principal = station_->app().principal();
  principal->show();
  // The main window has an agenda panel of its own, separate from panel_, so all the checks below
  // go to `resident`.
  auto* resident = qobject_cast<TFrAgenda*>(principal->panel("fragenda"));
  QVERIFY(resident);
  click(principal, "BtAgenda");
  // isHidden() tells whether the panel itself was hidden, which is how the main window switches
  // between its panels.
  QVERIFY(!resident->isHidden());
  QCOMPARE(text(principal, "LbTitulo"), QStringLiteral("Agenda"));
  QCOMPARE(resident->dia(), QDate::currentDate());
  // Both panels work on the same database, so today's rows, made when panel_ first showed, are
  // counted here too.
  QCOMPARE(resident->total(), int(stored(QDate::currentDate()).size()));
  // Opening another panel must hide the agenda, so that the menu action below has something to
  // bring back.
  principal->Pedidos1Click();
  QVERIFY(resident->isHidden());
  child<QAction>(principal, "Agenda1")->trigger();
  QVERIFY(!resident->isHidden());
}

QTEST_MAIN(TstAgenda)
#include "tst_agenda.moc"
