#include "registers/TDmProdutos.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t = db::joinedTable(
      "produtos", "cod_produto", "select p.*, r.nome as representada",
      "from produtos p, representadas r", "where p.cod_representada = r.cod_representada",
      "order by codigo", "p.cod_produto");
  t.scopeColumn = "cod_representada";  // a product code is unique within its company
  return t;
}

}  // namespace

TDmProdutos::TDmProdutos(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, definition(), parent) {}
