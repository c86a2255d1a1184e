#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

#include "db/DataModule.h"

// The working hours of one weekday: where its free slots start and end, and how far apart
// they stand. Values are as stored; nothing here says that they make sense.
struct AgendaOptions {
  int intervalo = 0;  // minutes between slots
  int hora_inicial = 0;
  int min_inicial = 0;
  int hora_final = 0;
  int min_final = 0;
};

namespace print {
class MemoryRows;
}

// What the agenda lists: the rows of one day (the calendar), or a search over all days by
// part of the appointment's text and a range of days, both ends included; an empty text or
// an invalid day does not narrow the search.
struct AgendaFilter {
  std::optional<QDate> day;
  QString compromisso;
  QDate from;
  QDate to;
};

namespace agenda {

// The weekday key of `day` in opcoes_agenda ("SEGUNDA-FEIRA" ... "DOMINGO").
QString weekdayKey(const QDate& day);

// The times of a day's free slots: start, start + step, ... up to the end time included,
// never past the end of the day. None when the step is not positive, the start is no time
// of the day or the start is later than the end.
QVector<QTime> slotTimes(const AgendaOptions& options);

}  // namespace agenda

// Data module of the table agenda and of the working hours per weekday (opcoes_agenda).
class TDmAgenda : public db::DataModule {
  Q_OBJECT
 public:
  explicit TDmAgenda(db::WorkingDatabase& wdb, QObject* parent = nullptr);

  int Atualiza_Lista_Agenda(const QString& filter, const QString& order) {
    return refreshList(filter, order);
  }
  int Insere_Altera_Agenda(bool refreshPanel, bool commit, const db::Values& values, int key,
                           bool alter) {
    return insertOrAlter(refreshPanel, commit, values, key, alter);
  }
  void Deleta_Agenda(bool refreshPanel, bool commit, int key) { remove(refreshPanel, commit, key); }

  // The list's filter line for `filter`; its values are bound to the list and its count, so
  // typed text never becomes SQL.
  QString listFilter(const AgendaFilter& filter);
  // The rows the list holds now, every one of them, for the printed agenda; the list keeps its
  // current row.
  std::shared_ptr<print::MemoryRows> listedRows();

  // Yes when the day holds at least one row, free slot or appointment.
  bool Verifica_Data_Ja_Criada(const QDate& day);
  // Deletes every row of the day and commits.
  void Renovar_Dia(const QDate& day);
  // Yes when a row holds an appointment (not a free slot) at exactly `when`; its key goes to
  // `key` when given.
  bool Verifica_Data_Com_Compromisso(const QDateTime& when, int* key = nullptr);

  // Creates the day's free slots from its weekday's options, unless the day holds rows
  // already; all of them in one commit. Returns how many were created.
  int Cria_Horarios(const QDate& day);

  // The options of a weekday; none when its row is missing.
  std::optional<AgendaOptions> Le_Opcoes(const QString& dia);
  // Writes the options of one weekday and commits; a missing row is written anew.
  void Grava_Opcoes(const QString& dia, const AgendaOptions& options);
  // The same options for all seven weekdays, in one commit.
  void Grava_Opcoes_Todos(const AgendaOptions& options);

 private:
  void writeOptions(const QString& dia, const AgendaOptions& options);
};
