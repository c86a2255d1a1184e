#pragma once

#include <QString>
#include <functional>

#include "advances/TDmAdiantamentos.h"
#include "advances/TDmVales.h"
#include "db/Station.h"
#include "db/TDmOpcoes.h"
#include "orders/OrderContext.h"
#include "orders/TDmItems_Pedidos.h"
#include "orders/TDmPedidos.h"
#include "registers/RegisterContext.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmClientes.h"
#include "registers/TDmProdutos.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmRepresentadas_Clientes.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TDmVendedores.h"

namespace bench {

// The shortest of `runs` timings of `work`, in milliseconds.
double best(int runs, const std::function<void()>& work);

// Station 1 on the database at `path`, with every data module and the contexts the order
// screens take, as the program wires them.
struct OrderStation {
  OrderStation(const QString& path, const QString& dataFolder = {});

  Station station;
  TDmClientes clientes;
  db::WorkingDatabase& wdb;
  TDmVendedores vendedores{wdb};
  TDmOpcoes opcoes{wdb};
  TDmRepresentadas representadas{wdb};
  TDmTransportadoras transportadoras{wdb};
  TDmProdutos produtos{wdb};
  TDmPedidos pedidos;
  TDmItems_Pedidos items{wdb};
  TDmRepresentadas_Clientes representadasClientes{wdb};
  TDmAdiantamentos adiantamentos{wdb};
  TDmVales vales{wdb};
  TDmCategorias categorias{wdb};
  const RegisterContext registers{station,         clientes, vendedores, representadas,
                                  transportadoras, produtos, categorias, representadasClientes,
                                  pedidos,         items,    vales,      adiantamentos};
  const OrderContext orders{station, registers, pedidos, items, opcoes};
};

}  // namespace bench
