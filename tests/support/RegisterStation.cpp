/*
 * Builds the ini files of a temporary station, starts the application objects on them and gives
 * tests direct SQL access to the working database. The constructor has to write the ini files
 * before it creates the objects, and a failed start ends the whole test process through qFatal.
 * Later calls share the one working database: run() writes and commits through Trans_Up, while
 * column() and snapshot() read through Trans.
 */
#include "support/RegisterStation.h"

#include "db/Query.h"
#include "registers/TDmClientes.h"

namespace testsupport {

RegisterStation::RegisterStation(bool notebook, const QString& micro) {
  if (notebook) {
    // config.ini names an office database that does not open here: the station runs on
    // nconfig.ini's copy.
    folder_.write("config.ini",
                  {folder_.missingDatabase(), "micro=" + micro, folder_.officeFolder() + "/"});
    folder_.write("nconfig.ini",
                  {folder_.notebookDatabase(), "micro=7", folder_.notebookFolder() + "/"});
  } else {
    folder_.write("config.ini",
                  {folder_.officeDatabase(), "micro=" + micro, folder_.officeFolder() + "/"});
  }
  app_ = folder_.objects();
  if (!app_->create()) qFatal("the station did not start");
  if (app_->station().notebook != notebook) qFatal("the station started in the wrong mode");
  dialogs.clear();  // whatever start-up said stays out of the tests' own record
}

// Ends the application objects first, while the folder with their database and the scripted
// dialogs and shell they may still call are alive.
RegisterStation::~RegisterStation() { app_.reset(); }

void RegisterStation::run(const QString& sql) {
  db::WorkingDatabase& wdb = app_->clientes()->workingDatabase();
  db::Query q(wdb.Trans_Up, {sql});
  q.execute();
  q.close();
  wdb.Trans_Up.commit();
}

// A select without rows gives an empty list, which scalar() turns into an invalid QVariant.
QVariantList RegisterStation::column(const QString& sql) {
  db::Query q(app_->clientes()->workingDatabase().Trans, {sql});
  q.open();
  q.fetchAll();
  QVariantList values;
  for (int row = 0; row < q.rowCount(); ++row) values << q.value(row, 0);
  q.close();
  return values;
}

QStringList RegisterStation::snapshot() {
  QStringList rows;
  const char* tables[][2] = {
      {"clientes", "cod_cliente"},           {"vendedores", "cod_vendedor"},
      {"representadas", "cod_representada"}, {"transportadoras", "cod_transportadora"},
      {"produtos", "cod_produto"},           {"categorias", "cod_categoria"}};
  for (const auto& [table, key] : tables) {
    db::Query q(app_->clientes()->workingDatabase().Trans,
                {QString("select * from %1 order by %2").arg(table, key)});
    q.open();
    q.fetchAll();
    for (int r = 0; r < q.rowCount(); ++r) {
      // The table name leads the text, so equal rows of two tables stay distinct; ordering by key
      // lets two snapshots be compared as lists.
      QStringList values{table};
      for (int c = 0; c < q.columnCount(); ++c) values << q.value(r, c).toString();
      rows << values.join('|');
    }
    q.close();
  }
  return rows;
}

}  // namespace testsupport
