#pragma once

#include <QVariantMap>
#include <optional>

#include "db/DataModule.h"
#include "db/Query.h"
#include "db/RowSet.h"

namespace db {
class Transaction;
}

// What both purchase histories print: one row per item of the chosen orders, with the
// order's client, company, carrier, purchase order and series, by company, date, order and
// product description. Calculated: num_pedido ("125-1") and grupo ("7/1" for the first order
// of series 7, empty outside a series).
class PurchaseHistory {
 public:
  explicit PurchaseHistory(db::Transaction& read);

  // The items of the orders that `conditions` select: conditions on the order alias p, each
  // beginning with " and ", with the values of their parameters.
  db::RowSet Abre(const QString& conditions, const QVariantMap& values);

  // The client whose history it is, every column with its seller's name as `vendedor`; none
  // when no client has that code.
  std::optional<db::Values> client(int codCliente);

 private:
  db::Query qy_historico;
};
