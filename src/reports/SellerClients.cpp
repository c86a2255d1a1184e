#include "reports/SellerClients.h"

#include "db/DataModule.h"
#include "reports/ListingLayout.h"

namespace {
constexpr int kSellersLine = 4;
}

SellerClients::SellerClients(db::Transaction& read)
    : Qy_Vendedores_Clientes(read,
                             {"select v.nome as vendedor, c.*", "from vendedores v, clientes c",
                              "where c.cod_vendedor = v.cod_vendedor",
                              "and v.cod_vendedor in (select cod_vendedor from vendedores)",
                              "order by v.nome, c.nome"}) {}

bool SellerClients::Abre(const db::DataModule& sellers) {
  const QString filter = sellers.Qy_lista.line(sellers.entity().listFilterLine);
  Qy_Vendedores_Clientes.close();
  Qy_Vendedores_Clientes.setLine(
      kSellersLine, "and v.cod_vendedor in (select cod_vendedor from vendedores " + filter + ")");
  listing::copyParameters(sellers.Qy_lista, Qy_Vendedores_Clientes, filter);
  Qy_Vendedores_Clientes.open();
  return !Qy_Vendedores_Clientes.isEmpty();
}
