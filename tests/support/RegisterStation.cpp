#include "support/RegisterStation.h"

#include <QDir>

#include "db/Query.h"
#include "registers/TDmClientes.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

namespace testsupport {

RegisterStation::RegisterStation(bool notebook) {
  if (!dir_.isValid()) qFatal("cannot create a temporary folder");
  const QString root = dir_.path();
  for (const char* sub : {"estacao", "escritorio", "notebook"}) QDir(root).mkpath(sub);
  const QString exe = root + "/estacao";
  if (notebook) {
    // config.ini names an office database that does not open here: the station runs on
    // nconfig.ini's copy.
    writeLines(exe, "config.ini", {root + "/ausente/base.gdb", "micro=1", root + "/escritorio/"});
    writeLines(exe, "nconfig.ini",
               {freshDatabase(root + "/notebook"), "micro=7", root + "/notebook/"});
  } else {
    writeLines(exe, "config.ini",
               {freshDatabase(root + "/escritorio"), "micro=1", root + "/escritorio/"});
  }
  ScriptedDialogs quiet;  // whatever start-up says stays out of the tests' own record
  app_ = std::make_unique<AppObjects>(exe, root + "/ordalo_log2.txt");
  if (!app_->create()) qFatal("the station did not start");
  if (app_->station().notebook != notebook) qFatal("the station started in the wrong mode");
}

RegisterStation::~RegisterStation() = default;

void RegisterStation::run(const QString& sql) {
  db::WorkingDatabase& wdb = app_->clientes()->workingDatabase();
  db::Query q(wdb.Trans_Up, {sql});
  q.execute();
  q.close();
  wdb.Trans_Up.commit();
}

QVariantList RegisterStation::column(const QString& sql) {
  db::Query q(app_->clientes()->workingDatabase().Trans, {sql});
  q.open();
  q.fetchAll();
  QVariantList values;
  for (int row = 0; row < q.rowCount(); ++row) values << q.value(row, 0);
  q.close();
  return values;
}

}  // namespace testsupport
