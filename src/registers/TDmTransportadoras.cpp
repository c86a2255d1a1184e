#include "registers/TDmTransportadoras.h"

#include "db/Schema.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t;
  t.table = "transportadoras";
  t.key = "cod_transportadora";
  t.listLines = {"select * from transportadoras", "", "order by nome"};
  t.listFilterLine = 2;
  t.listOrderLine = 3;
  t.countLines = {"select count(cod_transportadora) from transportadoras", ""};
  t.columns = db::schema::columnNames(t.table);
  return t;
}

}  // namespace

TDmTransportadoras::TDmTransportadoras(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, definition(), parent),
      Qy_Transportadoras(wdb.Trans, {"select * from transportadoras order by nome"}) {
  addLookup(Qy_Transportadoras);
}
