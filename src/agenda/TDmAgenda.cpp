/*
 * Keeps the agenda's rows and the weekday options its free slots are made from. Cria_Horarios()
 * joins the two: it checks that the day is empty, reads the options under the weekday's key, works
 * out the times and inserts them in one commit. A row with an empty compromisso is a free slot,
 * one with text an appointment. The queries written here read through Trans and change data
 * through Trans_Up.
 */
#include "agenda/TDmAgenda.h"

#include <QVariantMap>
#include <algorithm>

#include "db/Latin1.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/WriteScope.h"
#include "print/QueryRows.h"

namespace agenda {

QString weekdayKey(const QDate& day) {
  // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so the keys have to be listed Monday
  // first. An invalid day gives 0, thus index -1, and value() returns an empty text.
  return db::schema::weekdayKeys().value(day.dayOfWeek() - 1);
}

QVector<QTime> slotTimes(const AgendaOptions& o) {
  constexpr int kDayMinutes = 24 * 60;
  QVector<QTime> times;
  // A step of zero would never reach the end.
  if (o.intervalo <= 0) return times;
  // Only the start is checked; the loop below copes with an odd end by itself.
  if (o.hora_inicial < 0 || o.hora_inicial > 23 || o.min_inicial < 0 || o.min_inicial > 59)
    return times;
  const int start = o.hora_inicial * 60 + o.min_inicial;
  const int end = o.hora_final * 60 + o.min_final;
  // From 8:00 to 9:00 with a step of 25 this runs 480, 505, 530 and stops at 555, past 540: slots
  // at 8:00, 8:25 and 8:50. An end beyond midnight is cut at 1440, as QTime has no 24:00.
  for (int t = start; t <= end && t < kDayMinutes; t += o.intervalo)
    times.append(QTime(t / 60, t % 60));
  return times;
}

}  // namespace agenda

QString TDmAgenda::listFilter(const AgendaFilter& filter) {
  QString text;
  QVariantMap values;
  // A given day wins: the text and the range of the filter are then not looked at.
  if (filter.day) {
    text = QStringLiteral("where data >= :f_dia1 and data < :f_dia2");
    values.insert("f_dia1", filter.day->startOfDay());
    values.insert("f_dia2", filter.day->addDays(1).startOfDay());
  } else {
    // Supplies the where, so that each later condition can simply begin with "and".
    text = QStringLiteral("where cod_agenda <> -1");
    if (!filter.compromisso.isEmpty()) {
      // The pattern is cast to its own length as the database takes it (an ellipsis is
      // three dots), so no typed text overflows it.
      const QString pattern = QLatin1Char('%') + filter.compromisso + QLatin1Char('%');
      // For "abc" the pattern is %abc%, 5 bytes, and the cast is to varchar(5).
      const qsizetype length = db::latin1::bytes(pattern).size();
      text += QStringLiteral(" and compromisso like cast(:f_compromisso as varchar(%1))")
                  .arg(std::max<qsizetype>(length, 1));
      values.insert("f_compromisso", pattern);
    }
    if (filter.from.isValid()) {
      text += QStringLiteral(" and data >= :f_data1");
      values.insert("f_data1", filter.from.startOfDay());
    }
    if (filter.to.isValid()) {
      text += QStringLiteral(" and data < :f_data2");
      // The start of the next day as an open end keeps the whole last day in: up to 10 March means
      // before 11 March 0:00.
      values.insert("f_data2", filter.to.addDays(1).startOfDay());
    }
  }
  // The returned text names these parameters, so the two belong to the same refresh of the list.
  setListFilterValues(values);
  return text;
}

std::shared_ptr<print::MemoryRows> TDmAgenda::listedRows() { return print::copyRows(Qy_lista); }

namespace {

// The day from its start up to the start of the next one.
void bindDay(db::Query& q, const QDate& day) {
  q.setParam("dia1", day.startOfDay());
  q.setParam("dia2", day.addDays(1).startOfDay());
}

// Its parameter names are the ones bindDay() sets; change both together.
const QString kDayCondition = QStringLiteral("where data >= :dia1 and data < :dia2");

}  // namespace

TDmAgenda::TDmAgenda(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, db::plainTable("agenda", "cod_agenda", "order by data"), parent) {}

bool TDmAgenda::Verifica_Data_Ja_Criada(const QDate& day) {
  db::Query q(workingDatabase().Trans, {"select first 1 cod_agenda from agenda", kDayCondition});
  bindDay(q, day);
  q.open();
  const bool found = !q.isEmpty();
  q.close();
  return found;
}

void TDmAgenda::Renovar_Dia(const QDate& day) {
  db::Query q(workingDatabase().Trans_Up, {"delete from agenda", kDayCondition});
  bindDay(q, day);
  q.execute();
  q.close();
  // Committed at once, so the deletion stands even if creating new slots afterwards fails.
  q.transaction().commit();
}

bool TDmAgenda::Verifica_Data_Com_Compromisso(const QDateTime& when, int* key) {
  // In SQL a null compared with <> is not true, so a row whose compromisso is null counts as a
  // free slot too.
  db::Query q(workingDatabase().Trans,
              {"select cod_agenda from agenda", "where data = :data and compromisso <> ''"});
  q.setParam("data", when);
  q.open();
  const bool found = !q.isEmpty();
  // With several matches the first row's key is given; without one, key keeps its old value.
  if (found && key) *key = q.value(0, 0).toInt();
  q.close();
  return found;
}

int TDmAgenda::Cria_Horarios(const QDate& day) {
  // Keeps a second showing from doubling the slots. A day that holds just one appointment gets no
  // free slots either.
  if (Verifica_Data_Ja_Criada(day)) return 0;
  const std::optional<AgendaOptions> options = Le_Opcoes(agenda::weekdayKey(day));
  if (!options) return 0;  // a weekday without working hours shows an empty day
  const QVector<QTime> times = agenda::slotTimes(*options);
  if (times.isEmpty()) return 0;
  // Half a day is no day: unless all of it is committed nothing stays, and the next showing
  // tries again.
  db::WriteScope write(workingDatabase().Trans_Up);
  db::Query q(write.transaction(),
              {"insert into agenda (data, compromisso, obs)", "values (:data, '', '')"});
  for (const QTime& time : times) {
    q.setParam("data", QDateTime(day, time));
    q.execute();
    q.close();
  }
  // Only the commit is covered: its failure is reported as no slots created, while an exception
  // from an insert goes on to the caller.
  try {
    write.commit();
  } catch (...) {
    return 0;
  }
  return static_cast<int>(times.size());
}

std::optional<AgendaOptions> TDmAgenda::Le_Opcoes(const QString& dia) {
  db::Query q(workingDatabase().Trans,
              {"select intervalo, hora_inicial, min_inicial, hora_final, min_final",
               "from opcoes_agenda where dia = :dia"});
  q.setParam("dia", dia);
  q.open();
  std::optional<AgendaOptions> options;
  // A null start becomes hour -1, which slotTimes() refuses; a null hour left at 0 would start the
  // slots at midnight.
  if (!q.isEmpty()) {
    // A null reads 0: an interval of 0 makes no slot.
    options = AgendaOptions{q.asInteger("intervalo"), q.asInteger("hora_inicial"),
                            q.asInteger("min_inicial"), q.asInteger("hora_final"),
                            q.asInteger("min_final")};
    // A missing start is no start.
    if (q.isNull("hora_inicial") || q.isNull("min_inicial")) options->hora_inicial = -1;
  }
  q.close();
  return options;
}

// Leaves the commit to the caller, so that one weekday or all of them can make up a single commit.
// Matching on dia overwrites the weekday's row or adds it.
void TDmAgenda::writeOptions(const QString& dia, const AgendaOptions& o) {
  db::Query q(workingDatabase().Trans_Up,
              {"update or insert into opcoes_agenda",
               "(dia, intervalo, hora_inicial, min_inicial, hora_final, min_final)",
               "values (:dia, :intervalo, :hora_inicial, :min_inicial, :hora_final, :min_final)",
               "matching (dia)"});
  q.setParam("dia", dia);
  q.setParam("intervalo", o.intervalo);
  q.setParam("hora_inicial", o.hora_inicial);
  q.setParam("min_inicial", o.min_inicial);
  q.setParam("hora_final", o.hora_final);
  q.setParam("min_final", o.min_final);
  q.execute();
  q.close();
}

void TDmAgenda::Grava_Opcoes(const QString& dia, const AgendaOptions& options) {
  writeOptions(dia, options);
  workingDatabase().Trans_Up.commit();
}

void TDmAgenda::Grava_Opcoes_Todos(const AgendaOptions& options) {
  db::WriteScope write(workingDatabase().Trans_Up);
  // An exception on one weekday skips the commit below for all of them.
  for (const QString& dia : db::schema::weekdayKeys()) writeOptions(dia, options);
  write.commit();
}
