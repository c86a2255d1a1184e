#pragma once

#include <QStringList>

#include "db/Station.h"
#include "ui/DialogService.h"

namespace db {
class WorkingDatabase;
}

// The part of the main window's creation that reads the configuration files, tests the
// working database and fixes the station mode. It needs only the working database, since
// the other data modules do not exist yet when the main window is created.
class StationStartup {
 public:
  StationStartup(Station& station, db::WorkingDatabase& wdb, DialogService& dialogs);

  // Fills the station state from the files of station.executableFolder and writes the
  // start-up trace. On a failure shows its error and returns false: the program must end.
  // On the way it mends what a dead backup or restore left behind.
  bool run();

  // The lines of the start-up trace for the station state as it is now.
  static QStringList traceLines(const Station& station);

 private:
  bool databaseOpens();
  // A configuration file holding the password is made private, or the user is told.
  void keepPasswordPrivate(const QString& fileName, const QStringList& lines);
  // A backup lock left by a copy that died is ended, and the user told in one line.
  void endStalledBackup();
  void tell(DialogService::Kind kind, const QString& text);
  void fail(const QString& text);

  Station& station_;
  db::WorkingDatabase& wdb_;
  DialogService& dialogs_;
};
