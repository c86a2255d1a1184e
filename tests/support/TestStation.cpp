/*
 * Starts a station of the chosen kind and gives tests SQL access to it. The constructor writes the
 * configuration files for that kind, creates the application objects, checks the mode they came up
 * in, and only then runs the seed, which needs the open working database. Statements go through
 * the update transaction and are committed, while column() and snapshot() read through the other
 * one.
 */
#include "support/TestStation.h"

#include "db/Query.h"
#include "registers/TDmClientes.h"

namespace testsupport {

TestStation::TestStation(const StationOptions& options) {
  // The third line of a configuration file is a folder ending in '/', which the fixture's paths
  // lack.
  const QString office = folder_.officeFolder() + "/";
  const QString notebook = folder_.notebookFolder() + "/";
  switch (options.kind) {
    case StationKind::Plain:
      office_ = folder_.officeDatabase();
      folder_.write("config.ini", {office_, "micro=" + options.micro, office});
      break;
    case StationKind::Notebook:
      // config.ini names an office database that does not open here: the station runs on
      // nconfig.ini's copy.
      notebook_ = folder_.notebookDatabase();
      // No office database is made for this kind, so office() stays empty.
      folder_.write("config.ini", {folder_.missingDatabase(), "micro=" + options.micro, office});
      folder_.write("nconfig.ini", {notebook_, "micro=7", notebook});
      break;
    case StationKind::ServerConnected:
      office_ = folder_.officeDatabase();
      notebook_ = options.notebookDatabase.isEmpty() ? folder_.notebookDatabase()
                                                     : options.notebookDatabase;
      folder_.write("config.ini", {office_, "micro=" + options.micro, office});
      folder_.write("nconfig.ini", {notebook_, "micro=7", notebook});
      break;
  }
  app_ = folder_.objects();
  if (!app_->create()) qFatal("the station did not start");
  // The program picks its mode from the files above; checking it here keeps a test from passing on
  // a station of another kind.
  const StationMode expected = options.kind == StationKind::Notebook ? StationMode::Notebook
                               : options.kind == StationKind::ServerConnected ? StationMode::Server
                                                                              : StationMode::Plain;
  if (app_->station().mode != expected) qFatal("the station started in the wrong mode");
  run(options.seed);
  dialogs.clear();  // whatever start-up said stays out of the tests' own record
}

// The application objects go first, while the scripted dialogs, the shell and the temporary folder
// still exist.
TestStation::~TestStation() { app_.reset(); }

void TestStation::run(const QString& sql) {
  db::WorkingDatabase& wdb = app_->clientes()->workingDatabase();
  db::Query q(wdb.Trans_Up, {sql});
  q.execute();
  q.close();
  wdb.Trans_Up.commit();
}

void TestStation::run(const QStringList& statements) {
  // A later statement can build on what an earlier one committed; if the third fails, the first
  // two stay.
  for (const QString& sql : statements) run(sql);
}

QVariantList TestStation::column(const QString& sql) {
  db::Query q(app_->clientes()->workingDatabase().Trans, {sql});
  q.open();
  q.fetchAll();
  QVariantList values;
  // Further columns are ignored. A select without rows gives an empty list, which scalar() turns
  // into an invalid QVariant.
  for (int row = 0; row < q.rowCount(); ++row) values << q.value(row, 0);
  q.close();
  return values;
}

// Ordering by key makes two snapshots comparable as lists. Null and empty text look alike here,
// unlike in rowsOf.
QStringList TestStation::snapshot() {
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
      // The table's name leads the row, so equal rows of two tables stay distinct.
      QStringList values{table};
      for (int c = 0; c < q.columnCount(); ++c) values << q.value(r, c).toString();
      rows << values.join('|');
    }
    q.close();
  }
  return rows;
}

}  // namespace testsupport
