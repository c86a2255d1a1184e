#include "registers/TDmProdutos.h"

#include "db/Schema.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t;
  t.table = "produtos";
  t.key = "cod_produto";
  t.listLines = {"select p.*, r.nome as representada", "from produtos p, representadas r", "where p.cod_representada = r.cod_representada", "", "order by codigo"};
  t.listFilterLine = 4;
  t.listOrderLine = 5;
  t.countLines = {"select count(p.cod_produto)", "from produtos p, representadas r", "where p.cod_representada = r.cod_representada", ""};
  t.scopeColumn = "cod_representada";
  t.columns = db::schema::columnNames(t.table);
  return t;
}

}  // namespace

TDmProdutos::TDmProdutos(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, definition(), parent) {}
