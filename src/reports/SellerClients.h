#pragma once

#include "db/Query.h"

namespace db {
class DataModule;
class Transaction;
}  // namespace db

// What the sellers listings print: the sellers joined with their clients, limited to the
// sellers that the sellers' list selects (its filter, applied to the sellers in a sub-select),
// by seller name and then client name. A seller without clients has no row.
class SellerClients {
 public:
  explicit SellerClients(db::Transaction& read);

  // The seller's name as `vendedor`, then every column of the client.
  db::Query Qy_Vendedores_Clientes;

  // Opens the clients of the sellers `sellers` lists now; false when there are none.
  bool Abre(const db::DataModule& sellers);
};
