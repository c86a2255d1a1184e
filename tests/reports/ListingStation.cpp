/*
 * Sets up the register data modules over one database file in a temporary directory, all sharing
 * the working database reached through the clients module. Statements go in through one
 * transaction and are committed, while snapshots read through another.
 */
#include "ListingStation.h"

#include "db/Query.h"
#include "registers/TDmClientes.h"
#include "registers/TDmProdutos.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TDmVendedores.h"
#include "support/TestDatabase.h"

namespace testsupport {

ListingStation::ListingStation() {
  const QString path = freshDatabase(dir_.path());
  clientes_ =
      std::make_unique<TDmClientes>(new db::WorkingDatabase, [path] { return QStringList{path}; });
  db::WorkingDatabase& wdb = clientes_->workingDatabase();
  vendedores_ = std::make_unique<TDmVendedores>(wdb);
  representadas_ = std::make_unique<TDmRepresentadas>(wdb);
  transportadoras_ = std::make_unique<TDmTransportadoras>(wdb);
  produtos_ = std::make_unique<TDmProdutos>(wdb);
}

// The other four modules were built on a reference to the working database taken from clientes_,
// so clientes_ goes last. dir_, declared first, outlives them all.
ListingStation::~ListingStation() {
  produtos_.reset();
  transportadoras_.reset();
  representadas_.reset();
  vendedores_.reset();
  clientes_.reset();
}

void ListingStation::run(const QString& sql) {
  db::WorkingDatabase& wdb = clientes_->workingDatabase();
  db::Query q(wdb.Trans_Up, {sql});
  q.execute();
  q.close();
  wdb.Trans_Up.commit();
}

QStringList ListingStation::snapshot() {
  QStringList rows;
  const char* tables[][2] = {
      {"clientes", "cod_cliente"},           {"vendedores", "cod_vendedor"},
      {"representadas", "cod_representada"}, {"transportadoras", "cod_transportadora"},
      {"produtos", "cod_produto"},           {"categorias", "cod_categoria"}};
  // The table name leads each text, so equal rows of different tables stay distinct, and ordering
  // by key lets two snapshots be compared position by position.
  for (const auto& [table, key] : tables) {
    db::Query q(clientes_->workingDatabase().Trans,
                {QString("select * from %1 order by %2").arg(table, key)});
    q.open();
    q.fetchAll();
    for (int r = 0; r < q.rowCount(); ++r) {
      QStringList values{table};
      for (int c = 0; c < q.columnCount(); ++c) values << q.value(r, c).toString();
      rows << values.join('|');
    }
    q.close();
  }
  return rows;
}

}  // namespace testsupport
