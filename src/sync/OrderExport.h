#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

#include "db/DataModule.h"
#include "db/DbError.h"
#include "db/Query.h"

class TDmPedidos;

// The statements of an export: the orders the notebook took and has not exported yet, read
// from the export source, and their copies written into the working database.
class OrderExport {
 public:
  explicit OrderExport(TDmPedidos& pedidos);

  // The export source's orders not exported yet, every column of each, all read at once.
  QVector<db::Values> pending();

  // Where copying an order failed: writing its header, reading its items at the source, or
  // writing them.
  enum class Step { Header, ReadItems, Items };
  struct Failure {
    Step step;
    db::DbError error;
  };
  // Copies one order of pending() with its items into the working database, marked exported,
  // in one commit; on failure nothing of it is written.
  std::optional<Failure> copy(const db::Values& order);

  // Yes when the working database holds that order as exported (by an earlier export).
  bool exportedBefore(const QVariant& code, const QVariant& micro);

  // Ends the export source's snapshot; it was only read.
  void finish();

 private:
  TDmPedidos& pedidos_;
  db::Query Qy_pedidos;
  db::Query Qy_items_pedidos;
  db::Query header_;
  db::Query item_;
};
