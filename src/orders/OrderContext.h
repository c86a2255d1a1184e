#pragma once

struct RegisterContext;
struct Station;
class TDmItems_Pedidos;
class TDmOpcoes;
class TDmPedidos;

// What the order screens work with, handed to them by whoever creates them: the station
// facts, the registers they choose from and open, and the order modules.
struct OrderContext {
  const Station& station;
  const RegisterContext& registers;
  TDmPedidos& pedidos;
  TDmItems_Pedidos& items;
  TDmOpcoes& opcoes;
};
