#include "registers/TDmCategorias.h"

#include "db/Schema.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t;
  t.table = "categorias";
  t.key = "cod_categoria";
  t.listLines = {"select * from Categorias", "", "order by nome"};
  t.listFilterLine = 2;
  t.listOrderLine = 3;
  t.countLines = {"select count(cod_categoria) from categorias", ""};
  t.columns = db::schema::columnNames(t.table);
  return t;
}

}  // namespace

TDmCategorias::TDmCategorias(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, definition(), parent),
      Qy_Categorias(wdb.Trans, {"select * from categorias order by nome"}) {
  addLookup(Qy_Categorias);
}
