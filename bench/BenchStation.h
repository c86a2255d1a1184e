#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "advances/TDmAdiantamentos.h"
#include "advances/TDmVales.h"
#include "db/Station.h"
#include "db/TDmOpcoes.h"
#include "labels/TDmEtiquetas.h"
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

// "12.34 ms", "1.23 s".
QString duration(double ms);

// One line of the result table: the program's figure, the reference it is measured against in
// the same run, their ratio and the goal; `met` is empty when there is no goal.
struct Row {
  QString measure;
  QString program;
  QString reference;
  QString ratio;
  QString goal;
  QString met;
};

// The result table of a run, printed at its end.
class Table {
 public:
  void add(const Row& row);
  // A row comparing two times: ratio program / reference, met when at most `atMost`.
  void addAtMost(const QString& measure, double programMs, double referenceMs, double atMost);
  // A row comparing two times: ratio reference / program, met when at least `atLeast`.
  void addAtLeast(const QString& measure, double programMs, double referenceMs, double atLeast);
  void print() const;

 private:
  QList<Row> rows_;
};

// The benchmarks, each adding its rows to the table. `path` is a database of the synthetic
// data; the benchmark has it to itself.
// The order list; returns its worst ratio.
double orderList(Table& table, const QString& path, int orders);
void commissions(Table& table, const QString& path, int orders);
void orderDocument(Table& table, const QString& templatePath);
// The order document's PDF: beside its HTML, and 100 items against 1,000.
void orderPdf(Table& table, const QString& templatePath);
void clientListing(Table& table, const QString& path, const QString& pdfPath);
void clientLookup(Table& table, const QString& path);
// The figures of the charts window and of the clients without a recent purchase.
void charts(Table& table, const QString& path);
// Start-up and memory, each measured in fresh child processes of this executable on `path`.
void startup(Table& table, const QString& path, const QString& workFolder);
// The child side of startup(): what the executable does when run as
// `<executable> --child <kind> <argument>`.
int child(int argc, char** argv);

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
  TDmEtiquetas etiquetas{wdb.Db};
  TDmRepresentadas_Clientes representadasClientes{wdb};
  TDmAdiantamentos adiantamentos{wdb};
  TDmVales vales{wdb};
  TDmCategorias categorias{wdb};
  const RegisterContext registers{station,         clientes, vendedores, representadas,
                                  transportadoras, produtos, categorias, representadasClientes,
                                  etiquetas,       pedidos,  items,      vales,
                                  adiantamentos};
  const OrderContext orders{station, registers, pedidos, items, opcoes};
};

}  // namespace bench
