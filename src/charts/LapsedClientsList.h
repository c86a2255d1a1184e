#pragma once

#include <QDate>
#include <QVector>

#include "db/DataModule.h"

// The clients of the list "Clientes sem compra" as the clients register lists them, so that
// the register's own listings, labels and purchase history print them as they print the
// clients panel's list. Its rows are read only when an action needs them.
class LapsedClientsList : public db::DataModule {
  Q_OBJECT
 public:
  // `clients` is the register's module: its table and columns are the list's.
  LapsedClientsList(db::DataModule& clients, QObject* parent = nullptr);

  // Lists the clients `keys`, by name. False when none of them is left (deleted meanwhile).
  bool showClients(const QVector<int>& keys);
  // Makes `key` the current row; false when it is not listed.
  bool select(int key);
};
