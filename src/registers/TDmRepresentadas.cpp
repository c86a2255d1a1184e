#include "registers/TDmRepresentadas.h"

#include "db/Schema.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t;
  t.table = "representadas";
  t.key = "cod_representada";
  t.listLines = {"select * from representadas", "", "order by nome"};
  t.listFilterLine = 2;
  t.listOrderLine = 3;
  t.countLines = {"select count(cod_representada) from representadas", ""};
  t.columns = db::schema::columnNames(t.table);
  return t;
}

}  // namespace

TDmRepresentadas::TDmRepresentadas(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, definition(), parent),
      Qy_Representadas(wdb.Trans, {"select * from representadas order by nome"}),
      Qy_representadas2(wdb.Trans, {"select * from representadas order by nome"}) {
  addLookup(Qy_Representadas);
  addLookup(Qy_representadas2);
}
