// The orders panel on 20,000 clients and 10,000 then 100,000 orders over four stations (five
// items each): its first screenful (30 rows) and count for each sort order, over every date
// and over the current month, through the panel and with the same statements run bare in the
// same run; then confirming an order of 50 items, item by item as the order form writes them.
#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "BenchStation.h"
#include "SyntheticData.h"
#include "db/NewDatabase.h"
#include "orders/TFrPedidos.h"
#include "ui/DateField.h"

namespace {

// 20,000 clients, and 50 companies of 200 products, which makes 10,000 products. They stay fixed
// while the orders grow tenfold, so the two rounds differ in the number of orders.
constexpr int kClients = 20000;
constexpr int kCompanies = 50;
constexpr int kProducts = 200;  // per company
constexpr int kItems = 5;       // per order
constexpr int kScreen = 30;
constexpr int kRuns = 5;

// The list statement and its count as the panel last ran them, run bare.
void bare(db::WorkingDatabase& wdb, TFrPedidos& panel) {
  // Takes the statement texts and filter values from the panel, so the panel must have run with
  // the wanted sort and dates first. Both statements get the same parameters, as the count covers
  // the same filter.
  db::Query list(wdb.Trans, panel.list().lines());
  db::Query count(wdb.Trans, panel.dataModule().Qy_Count.lines());
  const QVariantMap& values = panel.currentFilterValues();
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    list.setParam(it.key(), it.value());
    count.setParam(it.key(), it.value());
  }
  list.open();
  // The opened list already holds its first row, so 29 more make the screenful of 30. measureList
  // fetches the same number through the panel.
  list.fetchMore(kScreen - 1);
  count.open();
  // Reading the value makes the bare side use its count as the panel does; a count cannot be
  // negative, so the check only guards the read.
  if (count.value(0, 0).toInt() < 0) qFatal("no count");
  count.close();
  list.close();
}

void measureList(db::WorkingDatabase& wdb, TFrPedidos& panel, int orders) {
  // The widgets are found by object name and used without a null check, so these names must match
  // the ones set in the panel.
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
  // Every date comes first and clears both fields, so a second call does not inherit the month
  // range the first one left behind.
  for (bool month : {false, true}) {
    if (month) {
      // The range ends today, not at the end of the month: on the 15th it covers 15 days, so the
      // listed count depends on the day of the run.
      data1->setDate(QDate(today.year(), today.month(), 1));
      data2->setDate(today);
    } else {
      data1->clear();
      data2->clear();
    }
    for (const Sort& sort : sorts) {
      // Chosen before the clock starts, so anything the change itself sets off in the panel is not
      // timed.
      sort.radio->setChecked(true);
      int count = 0;
      const double program = bench::best(kRuns, [&] {
        panel.Atualiza_Pedidos();
        panel.list().fetchMore(kScreen - 1);
        count = panel.total();
      });
      // Has to follow the panel's runs, since it repeats what the panel last ran. With 12 ms for
      // the panel and 10 ms bare, the ratio printed is 1.20.
      const double statements = bench::best(kRuns, [&] { bare(wdb, panel); });
      std::printf(
          "%6d orders  %-13s %-12s %7d listed  panel %8.2f ms  bare %8.2f ms  ratio %5.2f\n",
          orders, month ? "current month" : "every date", sort.name, count, program, statements,
          program / statements);
    }
  }
}

void measureConfirm(db::WorkingDatabase& wdb, TDmPedidos& pedidos, TDmItems_Pedidos& items) {
  constexpr int kOrderItems = 50;
  // The items are written under this temporary code first, and Insere_Pedido receives the same
  // code to turn them into the order.
  const int temp = pedidos.get_cod_temp();
  db::Values item{{"cod_pedido", temp}, {"micro", "1"},    {"cod_produto", 1},
                  {"quantidade", 3.0},  {"preco", 10.5},   {"desconto", 5.0},
                  {"ipi", 10.0},        {"comissao", 5.0}, {"comissao_vendedor", 3.0},
                  {"embalagem", 12.0},  {"unidade", "UN"}, {"modelo", ""}};
  QElapsedTimer clock;
  clock.start();
  // The same item is written 50 times, each call doing its own work, so the time divided by 50 is
  // the cost of one item.
  for (int i = 0; i < kOrderItems; ++i) items.insertOrAlter(false, true, item, -1, false);
  const double typing = clock.nsecsElapsed() / 1e6;
  OrderHeader header;
  header.cod_cliente = 1;
  header.cod_representada = 1;
  header.cod_transportadora = 1;
  header.data = QDate::currentDate();
  // Restarted after the header is filled, so the figure covers Insere_Pedido alone.
  clock.restart();
  const int code = pedidos.Insere_Pedido(header, temp, "1", true);
  const double confirming = clock.nsecsElapsed() / 1e6;
  // The same item writes bare: one insert and one commit each.
  clock.restart();
  // Code -999 keeps these rows apart from the generated orders, which are numbered from 1. The
  // rows stay in the table, which does no harm as the database goes with the temporary folder.
  for (int i = 0; i < kOrderItems; ++i) {
    db::Query q(wdb.Trans_Up, {"insert into items_pedidos (cod_pedido, micro, cod_produto, "
                               "quantidade, preco) values (-999, '1', 1, 3, 10.5)"});
    q.execute();
    q.close();
    wdb.Trans_Up.commit();
  }
  const double bareItems = clock.nsecsElapsed() / 1e6;
  std::printf(
      "order %d of %d items: items %.2f ms (%.2f ms/item, bare %.2f ms/item, ratio %.2f), "
      "confirmation %.2f ms (%.3f ms/item)\n",
      code, kOrderItems, typing, typing / kOrderItems, bareItems / kOrderItems, typing / bareItems,
      confirming, confirming / kOrderItems);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  QTemporaryDir dir;
  const QString path = dir.filePath("base.gdb");
  db::createSchemaDatabase(path, "SYSDBA", "masterkey");
  // Opens the file by its path, so the schema has to exist by now.
  bench::OrderStation st(path);
  db::WorkingDatabase& wdb = st.wdb;

  QElapsedTimer clock;
  clock.start();
  bench::addClients(wdb, kClients, 40);
  bench::addCompaniesAndProducts(wdb, kCompanies, kProducts);
  bench::addOrders(wdb, 1, 10000, kItems, kClients, kCompanies, kProducts);
  std::printf("generated %d clients, %d companies, 10000 orders in %.0f ms\n", kClients, kCompanies,
              clock.nsecsElapsed() / 1e6);

  // One panel serves both rounds; Atualiza_Pedidos runs its statements anew, so the orders added
  // in between are counted in the second.
  TFrPedidos panel(st.orders);
  panel.resize(900, 600);
  panel.show();
  panel.inicializa();
  measureList(wdb, panel, 10000);

  clock.restart();
  // Starts right after the last code of the first batch: 10001 plus 90,000 orders ends at 100000,
  // the value the counter in opcoes is set to below.
  bench::addOrders(wdb, 10001, 90000, kItems, kClients, kCompanies, kProducts);
  std::printf("generated 90000 more orders (%d items) in %.0f ms\n", 90000 * kItems,
              clock.nsecsElapsed() / 1e6);
  measureList(wdb, panel, 100000);
  {
    // Brings the order counter level with the generated rows before an order is confirmed, so that
    // numbering does not start from a counter that lags behind them.
    db::Query q(wdb.Trans_Up, {"update opcoes set cod_pedido = 100000"});
    q.execute();
    q.close();
    wdb.Trans_Up.commit();
  }
  // Comes last because it adds an order and items, which would change the counts and sizes the
  // list rounds measure.
  measureConfirm(wdb, st.pedidos, st.items);
  return 0;
}
