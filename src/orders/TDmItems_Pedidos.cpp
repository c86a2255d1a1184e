#include "orders/TDmItems_Pedidos.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t;
  t.table = "items_pedidos";
  t.key = "cod_item";
  t.scopeColumn = "cod_pedido";
  return t;
}

}  // namespace

TDmItems_Pedidos::TDmItems_Pedidos(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, definition(), parent) {}
