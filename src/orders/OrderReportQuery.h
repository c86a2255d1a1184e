#pragma once

#include <QString>
#include <functional>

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

  // Opens the order's rows, all fetched.
  void open(int code, const QString& micro);
  void close() { Qy_relatorio.close(); }

  db::Query Qy_relatorio;

 private:
  std::function<bool()> packaging_;
};
