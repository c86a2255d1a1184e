#include "registers/TDmVendedores.h"

#include "db/Schema.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t;
  t.table = "vendedores";
  t.key = "cod_vendedor";
  t.listLines = {"select * from vendedores", "", "order by nome"};
  t.listFilterLine = 2;
  t.listOrderLine = 3;
  t.countLines = {"select count(cod_vendedor) from vendedores", ""};
  t.columns = db::schema::columnNames(t.table);
  return t;
}

}  // namespace

TDmVendedores::TDmVendedores(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, definition(), parent),
      Qy_vendedores(wdb.Trans, {"select * from vendedores order by nome"}) {
  addLookup(Qy_vendedores);
}
