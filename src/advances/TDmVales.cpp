#include "advances/TDmVales.h"

#include "db/Schema.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t;
  t.table = "vales";
  t.key = "cod_vale";
  t.listLines = {"select v.cod_vale, v.cod_representada, v.data, v.valor, r.nome, v.obs", "from vales v, representadas r", "where v.cod_representada = r.cod_representada", "", "order by v.data desc, r.nome"};
  t.listFilterLine = 4;
  t.listOrderLine = 5;
  t.countLines = {"select count(v.cod_vale)", "from vales v, representadas r", "where v.cod_representada = r.cod_representada", ""};
  t.columns = db::schema::columnNames(t.table);
  return t;
}

}  // namespace

TDmVales::TDmVales(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, definition(), parent) {}
