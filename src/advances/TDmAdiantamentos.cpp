#include "advances/TDmAdiantamentos.h"

#include "db/Schema.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t;
  t.table = "adiantamentos";
  t.key = "cod_adiantamento";
  t.listLines = {"select a.cod_adiantamento, a.cod_vendedor, a.data, a.valor, v.nome, a.obs", "from adiantamentos a, vendedores v", "where a.cod_vendedor = v.cod_vendedor", "", "order by a.data desc, v.nome"};
  t.listFilterLine = 4;
  t.listOrderLine = 5;
  t.countLines = {"select count(a.cod_adiantamento)", "from adiantamentos a, vendedores v", "where a.cod_vendedor = v.cod_vendedor", ""};
  t.columns = db::schema::columnNames(t.table);
  return t;
}

}  // namespace

TDmAdiantamentos::TDmAdiantamentos(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, definition(), parent) {}
