#pragma once

#include "db/Query.h"
#include "db/RowSet.h"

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

  // The clients of the sellers `sellers` lists now: the seller's name as `vendedor`, then
  // every column of the client. None when there are none.
  db::RowSet Abre(const db::DataModule& sellers);

 private:
  db::Query Qy_Vendedores_Clientes;
};
