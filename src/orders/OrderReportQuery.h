#pragma once

#include <QString>
#include <QVector>
#include <functional>

#include "db/DataModule.h"
#include "db/Query.h"

namespace db {
class Transaction;
}

// Qy_relatorio: one row per item of one order with the header data its document shows,
// items in description order. An order without items, or whose client, carrier or
// represented company is gone, has no row. Calculated per row: preco (the package price;
// the stored unit price is preco1), Preco_Total and Descontos (as the document writes it).
class OrderReportQuery {
 public:
  // `packaging` is asked at every calculation.
  OrderReportQuery(db::Transaction& read, std::function<bool()> packaging);

  // The order's rows, each with its stored and calculated columns by name.
  QVector<db::Values> rows(int code, const QString& micro);

 private:
  db::Query Qy_relatorio;
  std::function<bool()> packaging_;
};
