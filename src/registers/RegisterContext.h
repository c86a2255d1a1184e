#pragma once

#include "db/DataModule.h"

struct Station;
class TDmCategorias;
class TDmClientes;
class TDmEtiquetas;
class TDmProdutos;
class TDmRepresentadas;
class TDmRepresentadas_Clientes;
class TDmTransportadoras;
class TDmVendedores;

// What the register screens work with, handed to them by whoever creates them: the station
// facts, the registers' own data modules, and the modules of other features whose rows refer
// to a register (read by the delete checks only, so their concrete types stay unknown here).
struct RegisterContext {
  const Station& station;
  TDmClientes& clientes;
  TDmVendedores& vendedores;
  TDmRepresentadas& representadas;
  TDmTransportadoras& transportadoras;
  TDmProdutos& produtos;
  TDmCategorias& categorias;
  TDmRepresentadas_Clientes& representadas_clientes;
  TDmEtiquetas& etiquetas;  // the label buffer
  db::DataModule& pedidos;
  db::DataModule& items_pedidos;
  db::DataModule& vales;
  db::DataModule& adiantamentos;
};
