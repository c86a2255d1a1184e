/*
 * Rewrites the seller condition of one sellers-and-clients join from the sellers list's filter on
 * each call, runs it and returns the rows in memory, so the query is closed again by the time the
 * caller has them.
 */
#include "reports/SellerClients.h"

#include <QScopeGuard>

#include "db/DataModule.h"

namespace {
// The sub-select on sellers is the fourth line of the constructor's statement; a line added before
// it changes this number.
constexpr int kSellersLine = 4;
}

SellerClients::SellerClients(db::Transaction& read)
    : Qy_Vendedores_Clientes(read,
                             {"select v.nome as vendedor, c.*", "from vendedores v, clientes c",
                              "where c.cod_vendedor = v.cod_vendedor",
                              "and v.cod_vendedor in (select cod_vendedor from vendedores)",
                              "order by v.nome, c.nome"}) {}

db::RowSet SellerClients::Abre(const db::DataModule& sellers) {
  const db::DataModule::ListFilter filter = sellers.listFilter();
  Qy_Vendedores_Clientes.close();
  Qy_Vendedores_Clientes.setLine(
      kSellersLine,
      "and v.cod_vendedor in (select cod_vendedor from vendedores " + filter.text + ")");
  // The list's filter may carry its values as parameters.
  for (auto it = filter.values.cbegin(); it != filter.values.cend(); ++it)
    Qy_Vendedores_Clientes.setParam(it.key(), it.value());
  // Set before open() so that the query is also closed when opening or reading throws.
  const auto close = qScopeGuard([this] { Qy_Vendedores_Clientes.close(); });
  Qy_Vendedores_Clientes.open();
  return db::readAll(Qy_Vendedores_Clientes);
}
