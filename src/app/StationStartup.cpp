/*
 * Brings the station up: reads its configuration, tests the database and settles on one of three
 * modes, filling the shared Station as it goes. The main configuration is tried first, and the
 * notebook's takes over only when the database does not answer. Once the mode is settled come the
 * clean-up of backups, the trace and the contact lines. False is returned only after an error
 * dialog; the milder troubles are shown as warnings or passed over, and the start goes on.
 */
#include "app/StationStartup.h"

#include <QDir>
#include <QFile>

#include "app/StationConfig.h"
#include "db/BackupLock.h"
#include "db/DbError.h"
#include "db/StartupCheck.h"
#include "db/WorkingDatabase.h"
#include "ui/DataFolderRestore.h"
#include "ui/DialogService.h"
#include "ui/TFUtil.h"

namespace {

const QString kTraceRule = QStringLiteral("------------");

}  // namespace

StationStartup::StationStartup(Station& station, db::WorkingDatabase& wdb, DialogService& dialogs)
    : station_(station), wdb_(wdb), dialogs_(dialogs) {}

bool StationStartup::run() {
  const QString folder = station_.executableFolder;
  // Cleared first, so that a second run does not keep the notebook state of an earlier one.
  station_.notebook = false;
  station_.notebookLines.clear();

  const std::optional<QStringList> config =
      StationConfig::readConfiguration(folder, StationConfig::kConfigFile);
  if (!config) {
    fail(QStringLiteral("Erro ao carregar arquivo de configuração."));
    return false;
  }
  // The result is only a warning to the user; the start continues either way.
  keepPasswordPrivate(StationConfig::kConfigFile, *config);
  // Must be set before databaseOpens(), as the working database connects with these lines.
  station_.activeLines = *config;
  station_.micro = StationConfig::stationCode(*config);
  station_.dataFolder = StationConfig::dataFolder(*config);

  const bool hasNotebookFile = QFile::exists(QDir(folder).filePath(StationConfig::kNotebookFile));
  // When the database answers, the mere presence of nconfig.ini makes the mode Server, and its
  // absence Plain. When it does not, a valid nconfig.ini gives Notebook, and anything else ends
  // the start.
  if (databaseOpens()) {
    if (hasNotebookFile) {
      station_.mode = StationMode::Server;
      // The notebook file is not validated here, since this mode does not connect with it. An
      // unreadable one leaves an empty list, which counts as holding no password.
      station_.notebookLines =
          StationConfig::readLines(QDir(folder).filePath(StationConfig::kNotebookFile))
              .value_or(QStringList());
      keepPasswordPrivate(StationConfig::kNotebookFile, station_.notebookLines);
    } else {
      station_.mode = StationMode::Plain;
    }
  } else {
    const std::optional<QStringList> notebook =
        StationConfig::readConfiguration(folder, StationConfig::kNotebookFile);
    if (!notebook) {
      // A missing notebook file means the database is the trouble; one that is present but not
      // valid is named as the cause itself.
      fail(hasNotebookFile ? QStringLiteral("Erro ao carregar arquivo de configuração do notebook.")
                           : QStringLiteral("Erro ao carregar base de dados."));
      return false;
    }
    keepPasswordPrivate(StationConfig::kNotebookFile, *notebook);
    // The working database connects with these lines at its next use; no second test here.
    station_.activeLines = *notebook;
    station_.micro = StationConfig::stationCode(*notebook);
    station_.dataFolder = StationConfig::dataFolder(*notebook);
    station_.mode = StationMode::Notebook;
    station_.notebook = true;
  }

  // Skipped in Notebook mode, where the test failed and the notebook's database has not been tried
  // yet.
  if (station_.mode != StationMode::Notebook) endStalledBackup();
  // Needs the final data folder, which in Notebook mode is the one named by nconfig.ini.
  backup::removeAbandonedStaging(station_.dataFolder);

  // The trace only helps support; a station that cannot write it works all the same.
  StationConfig::writePrivateLines(station_.tracePath, traceLines(station_));

  // Without a contact file the lines already in the station stay as they were.
  if (const std::optional<QStringList> contact = StationConfig::readContact(folder))
    station_.contactLines = *contact;
  return true;
}

// Server and Plain give short fixed markers. Notebook leaves the switch and gets twelve lines: two
// to open, the first three of the configuration, then seven with the station code, the data folder
// and closing markers.
QStringList StationStartup::traceLines(const Station& station) {
  switch (station.mode) {
    case StationMode::Server:
      return {QStringLiteral("nconfig"), QString(), QStringLiteral("hserver")};
    case StationMode::Plain:
      return {QString(), QStringLiteral("dserver")};
    case StationMode::Notebook:
      break;
  }
  // The password line never reaches the trace.
  return QStringList{QStringLiteral("ok"), kTraceRule} +
         StationConfig::withoutPassword(station.activeLines) +
         QStringList{QString(),
                     kTraceRule,
                     QString(station.micro),
                     station.dataFolder,
                     QStringLiteral("note"),
                     QStringLiteral("carrega_n"),
                     QStringLiteral("carregado_n")};
}

// A database error is turned into false without a dialog, because run() may still go on with the
// notebook's configuration. Other exceptions pass through.
bool StationStartup::databaseOpens() {
  try {
    db::checkDatabaseAnswers(wdb_.Trans);
    return true;
  } catch (const db::DbError&) {
    // A database that attached but failed the test must not stay attached: the next use
    // has to connect again, with nconfig.ini's lines.
    try {
      wdb_.Db.close();
    } catch (const db::DbError&) {
    }
    return false;
  }
}

void StationStartup::keepPasswordPrivate(const QString& fileName, const QStringList& lines) {
  if (StationConfig::keepPasswordPrivate(QDir(station_.executableFolder).filePath(fileName), lines))
    return;
  // The text holds %1 twice, and the single arg() fills both places.
  tell(DialogService::Kind::Warning,
       QStringLiteral("O arquivo %1 guarda a senha da base de dados e pode ser lido por outros "
                      "usuários deste computador; ele deveria ser legível só pelo seu usuário "
                      "(chmod 600 %1).")
           .arg(fileName));
}

// Tells the user when a stalled backup was ended and stays silent on other results. A database
// error becomes a warning, so it does not stop the start.
void StationStartup::endStalledBackup() {
  try {
    if (db::backuplock::endStalled(wdb_.Db) == db::backuplock::Found::Ended)
      tell(DialogService::Kind::Information, db::backuplock::kEndedNotice);
  } catch (const db::DbError& e) {
    tell(DialogService::Kind::Warning, e.text());
  }
}

void StationStartup::tell(DialogService::Kind kind, const QString& text) {
  dialogs_.message(kind, TFUtil::titleOf(kind), text, DialogService::Buttons::Ok);
}

// Unlike tell(), uses a fixed title; run() returns false right after each call.
void StationStartup::fail(const QString& text) {
  dialogs_.message(DialogService::Kind::Error, QStringLiteral("Erro"), text,
                   DialogService::Buttons::Ok);
}
