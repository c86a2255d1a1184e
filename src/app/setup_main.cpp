// ordalo-setup <installDir> <dataDir> <templateDir>
// Creates what a fresh installation needs and nothing that already exists, so running it
// again keeps the database, its data and the configuration.

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "app/EngineLockFolder.h"
#include "app/StationSetup.h"
#include "db/DbError.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4) {
    std::fputs("usage: ordalo-setup <installDir> <dataDir> <templateDir>\n", stderr);
    return 1;
  }
  // A user outside the firebird group creates the database with a lock folder of their own.
  EngineLockFolder::apply();
  try {
    StationSetup::create(args[1], args[2], args[3], [](const QString& line) {
      std::fputs(qPrintable(line + '\n'), stdout);
      std::fflush(stdout);
    });
  } catch (const db::DbError& e) {
    std::fputs(qPrintable("ordalo-setup: cannot create the database: " + e.text() + '\n'), stderr);
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ordalo-setup: %s\n", e.what());
    return 1;
  }
  return 0;
}
