#pragma once

#include "db/DataModule.h"

// Data module of the order items; the check tells whether any item names a product.
class TDmItems_Pedidos : public db::DataModule {
  Q_OBJECT
 public:
  explicit TDmItems_Pedidos(db::WorkingDatabase& wdb, QObject* parent = nullptr);
};
