// The orders panel on 20,000 clients and 10,000 or 100,000 orders over four stations (five
// items each): its first screenful (30 rows) and count for each sort order, over every date
// and over the current month, through the panel and with the same statements run bare in the
// same run; then confirming an order of 50 items, item by item as the order form writes them.
#include <QElapsedTimer>
#include <QRadioButton>
#include <algorithm>
#include <functional>

#include "BenchStation.h"
#include "orders/TFrPedidos.h"
#include "ui/DateField.h"

namespace {

constexpr int kScreen = 30;
constexpr int kBatch = 64;  // what the grid's model and the module read at a time
constexpr int kRuns = 5;

// The list statement and its count as the panel last ran them, run bare, the list read in the
// batch its grid reads.
void bare(db::WorkingDatabase& wdb, TFrPedidos& panel) {
  const db::EntityTable& entity = panel.dataModule().entity();
  QStringList listLines = entity.listLines;
  listLines[entity.listFilterLine - 1] = panel.filter();
  listLines[entity.listOrderLine - 1] = panel.order();
  QStringList countLines = entity.countLines;
  countLines.last() = panel.filter();
  db::Query list(wdb.Trans, listLines);
  db::Query count(wdb.Trans, countLines);
  const QVariantMap& values = panel.currentFilterValues();
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    list.setParam(it.key(), it.value());
    count.setParam(it.key(), it.value());
  }
  list.open();
  while (list.rowCount() < kScreen && !list.atEnd() && list.fetchMore(kBatch) > 0) {
  }
  count.open();
  if (count.value(0, 0).toInt() < 0) qFatal("no count");
  count.close();
  list.close();
}

// Adds a row per filter and sort; returns the worst ratio.
double measureList(bench::Table& table, db::WorkingDatabase& wdb, TFrPedidos& panel, int orders) {
  double worst = 0;
  auto* data1 = panel.findChild<DateField*>("EdData1");
  auto* data2 = panel.findChild<DateField*>("EdData2");
  const auto radio = [&](const char* name) { return panel.findChild<QRadioButton*>(name); };
  const QDate today = QDate::currentDate();
  struct Sort {
    const char* name;
    QRadioButton* radio;
  } sorts[] = {{"Cliente", radio("RbCliente")},
               {"Representada", radio("RbRepresentada")},
               {"Data", radio("RbData")},
               {"Mensal", radio("RbMensal")}};
  for (bool month : {false, true}) {
    if (month) {
      data1->setDate(QDate(today.year(), today.month(), 1));
      data2->setDate(today);
    } else {
      data1->clear();
      data2->clear();
    }
    for (const Sort& sort : sorts) {
      sort.radio->setChecked(true);
      int count = 0;
      // Taken in turns, so that a change in the machine's load touches both sides alike.
      double program = 1e300;
      double statements = 1e300;
      // Short lists take more turns: at a few milliseconds the machine's noise is large.
      for (int run = 0; run < kRuns || (run < 4 * kRuns && program < 50); ++run) {
        program = std::min(program, bench::best(1, [&] {
                             panel.Atualiza_Pedidos();
                             panel.dataModule().readListTo(kScreen - 1);
                             count = panel.total();
                           }));
        statements = std::min(statements, bench::best(1, [&] { bare(wdb, panel); }));
      }
      table.addAtMost(QString("order list %1k, %2, by %3 (%4 listed)")
                          .arg(orders / 1000)
                          .arg(month ? "this month" : "every date", sort.name)
                          .arg(count),
                      program, statements, 1.2);
      worst = std::max(worst, program / statements);
    }
  }
  return worst;
}

void measureConfirm(bench::Table& table, db::WorkingDatabase& wdb, TDmPedidos& pedidos,
                    TDmItems_Pedidos& items) {
  constexpr int kOrderItems = 50;
  const int temp = pedidos.get_cod_temp("1");
  db::Values item{{"cod_pedido", temp}, {"micro", "1"},    {"cod_produto", 1},
                  {"quantidade", 3.0},  {"preco", 10.5},   {"desconto", 5.0},
                  {"ipi", 10.0},        {"comissao", 5.0}, {"comissao_vendedor", 3.0},
                  {"embalagem", 12.0},  {"unidade", "UN"}, {"modelo", ""}};
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < kOrderItems; ++i) items.insertOrAlter(false, true, item, -1, false);
  const double typing = clock.nsecsElapsed() / 1e6;
  OrderHeader header;
  header.cod_cliente = 1;
  header.cod_representada = 1;
  header.cod_transportadora = 1;
  header.data = QDate::currentDate();
  clock.restart();
  const int code = pedidos.Insere_Pedido(header, temp, "1", true);
  const double confirming = clock.nsecsElapsed() / 1e6;
  // The same item writes bare: one insert and one commit each.
  clock.restart();
  for (int i = 0; i < kOrderItems; ++i) {
    db::Query q(wdb.Trans_Up, {"insert into items_pedidos (cod_pedido, micro, cod_produto, "
                               "quantidade, preco) values (-999, '1', 1, 3, 10.5)"});
    q.execute();
    q.close();
    wdb.Trans_Up.commit();
  }
  const double bareItems = clock.nsecsElapsed() / 1e6;
  if (code <= 0) qFatal("the order was not confirmed");
  table.add({QString("order of %1 items: each item written").arg(kOrderItems),
             bench::duration(typing / kOrderItems), bench::duration(bareItems / kOrderItems),
             QString("%1x").arg(typing / bareItems, 0, 'f', 2), "", ""});
  table.add({QString("order of %1 items: confirmed").arg(kOrderItems), bench::duration(confirming),
             "", "", "", ""});
}

}  // namespace

namespace bench {

double orderList(Table& table, const QString& path, int orders) {
  OrderStation st(path);
  TFrPedidos panel(st.orders);
  panel.resize(900, 600);
  panel.show();
  panel.inicializa();
  const double worst = measureList(table, st.wdb, panel, orders);
  if (orders >= 100000) measureConfirm(table, st.wdb, st.pedidos, st.items);
  return worst;
}

}  // namespace bench
