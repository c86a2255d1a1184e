#include "agenda/TDmAgenda.h"

#include "db/Schema.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t;
  t.table = "agenda";
  t.key = "cod_agenda";
  t.listLines = {"select * from agenda", "", "order by data"};
  t.listFilterLine = 2;
  t.listOrderLine = 3;
  t.countLines = {"select count(cod_agenda) from agenda", ""};
  t.columns = db::schema::columnNames(t.table);
  return t;
}

}  // namespace

TDmAgenda::TDmAgenda(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, definition(), parent) {}
