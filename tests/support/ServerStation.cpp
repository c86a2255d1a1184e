/*
 * Lays out a station's own folders and a config.ini naming a server database, then starts its
 * application objects, ending the process if they do not start.
 */
#include "support/ServerStation.h"

#include <QDir>

#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

namespace testsupport {

ServerStation::ServerStation(const QString& database, const QString& password,
                             const QString& micro) {
  const QString exe = dir.path() + "/estacao";
  QDir(dir.path()).mkpath("estacao");
  QDir(dir.path()).mkpath("dados");
  writeLines(exe, "config.ini", {database, "micro=" + micro, dir.path() + "/dados/", password});
  // Gone once the constructor returns, so later dialogs need a script of the test's own.
  ScriptedDialogs quiet;
  app = std::make_unique<AppObjects>(exe, dir.path() + "/ordalo_log2.txt");
  if (!app->create()) qFatal("the station did not start");
}

}  // namespace testsupport
