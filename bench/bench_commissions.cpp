// The commission summary and the sellers' commission report over 10,000 orders of five items:
// their rows as the reports make them (one query that sums the items of all selected orders)
// against the way of one order query and then one item query per order and per value, in the same
// run, with the figures of both compared as they print.
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "BenchStation.h"
#include "SyntheticData.h"
#include "db/Format.h"
#include "db/NewDatabase.h"
#include "db/Query.h"
#include "db/WorkingDatabase.h"
#include "orders/Pricing.h"
#include "orders/TDmItems_Pedidos.h"
#include "print/RowSource.h"
#include "registers/TDmClientes.h"
#include "reports/CommissionRows.h"

namespace {

// The sizes multiply on the per-order side: 10,000 orders take 20,000 item queries for the summary
// and 30,000 for the seller report, whose histories go through the orders again.
constexpr int kOrders = 10000;
constexpr int kItems = 5;
constexpr int kClients = 2000;
constexpr int kSellers = 20;
constexpr int kCompanies = 50;
constexpr int kProducts = 200;

// Each call commits its own transaction on Trans_Up, so the setup rows are complete before the
// timed statements read through Trans.
void run(db::WorkingDatabase& wdb, const QString& sql) {
  db::Query q(wdb.Trans_Up, {sql});
  q.execute();
  q.close();
  wdb.Trans_Up.commit();
}

// The statements join items on cod_pedido and micro together, so the code alone does not name an
// order. Code 12 with micro 1 gives "12-1"; the dash keeps code 1, micro 12 ("1-12") apart from
// code 11, micro 2 ("11-2").
QString key(const QVariant& code, const QVariant& micro) {
  return code.toString() + '-' + micro.toString();
}

// Per order "total|commission" as printed; per seller the history as printed.
using Figures = QHash<QString, QString>;

// `kind` names the column that tells the kinds of row apart and `orderKind` is its value on an
// order row: SEPERADOR 1 in the summary, SEPARADOR 0 in the seller report. Column names, spelling
// included, and values differ between the two reports, so the caller passes them.
Figures figuresOf(const print::MemoryRows& rows, const char* kind, int orderKind,
                  const char* total) {
  Figures out;
  for (int r = 0; r < rows.rowCount(); ++r) {
    if (rows.value(r, kind).toInt() != orderKind) continue;
    // A repeated key keeps only its last figures, so the size of the result counts distinct
    // orders, which is how main prints it.
    out.insert(key(rows.value(r, "COD_PEDIDO"), rows.value(r, "MICRO")),
               format::money(rows.value(r, total).toDouble()) + '|' +
                   format::money(rows.value(r, "comissao").toDouble()));
  }
  return out;
}

// Zero means the same keys with the same text. Above zero it is a signal rather than an exact
// count: a key that only `a` has counts in the size difference and again in the loop, so 3 entries
// against 2 matching ones give 1 + 1 = 2, while one that only `b` has counts once.
int differences(const Figures& a, const Figures& b) {
  int d = std::abs(static_cast<int>(a.size() - b.size()));
  for (auto it = a.cbegin(); it != a.cend(); ++it)
    if (b.value(it.key()) != it.value()) ++d;
  return d;
}

// The order rows one per order, then two item queries per order.
Figures summaryPerOrder(db::WorkingDatabase& wdb, TDmItems_Pedidos& items) {
  // The join with the items repeats an order once per item, and the group by folds those rows back
  // into one. An order without items would not appear at all.
  db::Query q(wdb.Trans,
              {"select r.nome, c.nome, p.data, p.cod_pedido, p.micro, p.ordem",
               "from representadas r, clientes c, pedidos p, items_pedidos i",
               "where p.cod_representada = r.cod_representada and p.cod_cliente = c.cod_cliente "
               "and p.cod_pedido = i.cod_pedido and p.micro = i.micro",
               "and p.cod_pedido in (select p.cod_pedido from pedidos p where p.cod_pedido<>-20)",
               "group by r.nome, c.nome, p.data, p.cod_pedido, p.micro, p.ordem"});
  q.open();
  q.fetchAll();
  Figures out;
  for (int r = 0; r < q.rowCount(); ++r) {
    const int code = q.value(r, "cod_pedido").toInt();
    const QString micro = q.value(r, "micro").toString();
    // The two flags choose the value: both false for the order total, the first true for the
    // commission used here, the second true for the one the seller report uses.
    const double total = items.Calcula_Valor_Total_Pedido(code, micro, false, false);
    const double commission = items.Calcula_Valor_Total_Pedido(code, micro, true, false);
    out.insert(key(code, micro), format::money(total) + '|' + format::money(commission));
  }
  q.close();
  // The advances belong to the work of the report, so they are fetched for the timing; their rows
  // do not enter the compared figures.
  db::Query advances(wdb.Trans, {"select r.nome, v.data, v.cod_vale, v.valor, v.obs "
                                 "from representadas r, vales v "
                                 "where v.cod_representada = r.cod_representada"});
  advances.open();
  advances.fetchAll();
  advances.close();
  return out;
}

// The same for the sellers, and each seller's history: the seller's orders again, one item
// query per order.
Figures sellersPerOrder(db::WorkingDatabase& wdb, TDmItems_Pedidos& items, Figures& history) {
  const QStringList lines{
      "select v.nome, p.cod_vendedor, r.nome, c.nome, p.data, p.cod_pedido, p.micro, p.ordem",
      "from vendedores v, representadas r, clientes c, pedidos p, items_pedidos i",
      "where p.cod_representada = r.cod_representada and p.cod_cliente = c.cod_cliente "
      "and p.cod_pedido = i.cod_pedido and p.micro = i.micro and p.cod_vendedor = v.cod_vendedor",
      "and p.cod_pedido in (select p.cod_pedido from pedidos p where p.cod_pedido<>-20)",
      "group by v.nome, r.nome, c.nome, p.data, p.cod_pedido, p.micro, p.cod_vendedor, p.ordem"};
  db::Query q(wdb.Trans, lines);
  q.open();
  q.fetchAll();
  Figures out;
  QList<int> sellers;
  for (int r = 0; r < q.rowCount(); ++r) {
    const int code = q.value(r, "cod_pedido").toInt();
    const QString micro = q.value(r, "micro").toString();
    const double total = items.Calcula_Valor_Total_Pedido(code, micro, false, false);
    const double commission = items.Calcula_Valor_Total_Pedido(code, micro, false, true);
    out.insert(key(code, micro), format::money(total) + '|' + format::money(commission));
    const int seller = q.value(r, "cod_vendedor").toInt();
    // Collects each seller once, in order of first appearance, for the histories below. The linear
    // search stays cheap with at most 20 sellers.
    if (!sellers.contains(seller)) sellers << seller;
  }
  q.close();
  db::Query advances(wdb.Trans, {"select v.nome, a.data, a.valor, a.cod_vendedor, a.obs "
                                 "from vendedores v, adiantamentos a "
                                 "where a.cod_vendedor = v.cod_vendedor "
                                 "group by v.nome, a.data, a.valor, a.cod_vendedor, a.obs"});
  advances.open();
  advances.fetchAll();
  advances.close();
  // Each seller's history costs one more order query and one item query per order, although the
  // loop above has already computed the same commissions. That repetition is part of the way being
  // measured.
  for (const int seller : sellers) {
    db::Query all(wdb.Trans, lines);
    all.setLine(4,
                "and p.cod_pedido in (select p.cod_pedido from pedidos p where "
                "p.cod_pedido<>-20 and p.cod_vendedor = " +
                    QString::number(seller) + ")");
    all.open();
    all.fetchAll();
    double sum = 0;
    // The commissions are added as plain doubles and formatted once at the end, so no per-order
    // rounding to printed text enters the history.
    for (int r = 0; r < all.rowCount(); ++r)
      sum += items.Calcula_Valor_Total_Pedido(all.value(r, "cod_pedido").toInt(),
                                              all.value(r, "micro").toString(), false, true);
    all.close();
    history.insert(QString::number(seller), format::money(sum));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform plugin when constructed. A platform
  // already set in the environment is kept; otherwise the run needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  // Declared before the objects that use the database, so it is destroyed after them and removes
  // the folder last.
  QTemporaryDir dir;
  const QString path = dir.filePath("base.gdb");
  db::createSchemaDatabase(path, "SYSDBA", "masterkey");
  TDmClientes clientes(new db::WorkingDatabase, [path] { return QStringList{path}; });
  db::WorkingDatabase& wdb = clientes.workingDatabase();
  TDmItems_Pedidos items(wdb);
  items.setPackaging([] { return true; });

  QElapsedTimer clock;
  clock.start();
  bench::addClients(wdb, kClients, kSellers);
  bench::addCompaniesAndProducts(wdb, kCompanies, kProducts);
  bench::addOrders(wdb, 1, kOrders, kItems, kClients, kCompanies, kProducts);
  // Orders spread over the sellers; advances for every company and seller.
  run(wdb, QString("update pedidos set cod_vendedor = mod(cod_pedido, %1) + 1").arg(kSellers));
  // Three vales for each of 50 companies, 150 in all. The value varies with both counters: company
  // 7 gets 100, 107 and 114 on days 1, 2 and 3.
  for (int c = 1; c <= kCompanies; ++c)
    for (int k = 0; k < 3; ++k)
      run(wdb, QString("insert into vales (cod_representada, data, valor, obs) values "
                       "(%1, '2020-01-%2', %3, 'VALE %2')")
                   .arg(c)
                   .arg(k + 1)
                   .arg(100 + c * k));
  // A seller's five advances share value and text and differ only in the day. The per-order query
  // groups by these columns, so equal days would merge them into one row.
  for (int s = 1; s <= kSellers; ++s)
    for (int k = 0; k < 5; ++k)
      run(wdb, QString("insert into adiantamentos (cod_vendedor, data, valor, obs) values "
                       "(%1, '2020-02-%2', %3, 'ADIANTAMENTO')")
                   .arg(s)
                   .arg(k + 1)
                   .arg(50 + s));
  std::printf("generated %d orders of %d items in %.0f ms\n", kOrders, kItems,
              clock.nsecsElapsed() / 1e6);

  // Left at its defaults, it has to select the same orders as the per-order statements, which
  // leave out only code -20. Narrowing one side alone would show up as differing figures.
  reports::OrderSelection every;  // the list over every date
  const reports::ItemTotal itemTotal = pricing::itemTotalSql(true);

  std::shared_ptr<print::MemoryRows> summary;
  // `summary` keeps the rows of the last run for the comparison after the timing. The per-order
  // side runs once, as it takes thousands of queries.
  const double summaryRows = bench::best(
      3, [&] { summary = reports::commissionSummaryRows(wdb.Trans, every, itemTotal); });
  Figures perOrder;
  const double summaryNaive = bench::best(1, [&] { perOrder = summaryPerOrder(wdb, items); });
  // Turning the rows into text happens here, outside the timed call.
  const Figures fromRows = figuresOf(*summary, "SEPERADOR", 1, "preco");
  std::printf(
      "commission summary: %d orders  rows %8.1f ms  per order %8.1f ms  ratio %6.1f  "
      "differing figures %d\n",
      static_cast<int>(fromRows.size()), summaryRows, summaryNaive, summaryNaive / summaryRows,
      differences(fromRows, perOrder));

  std::shared_ptr<print::MemoryRows> sellers;
  const double sellerRows =
      bench::best(3, [&] { sellers = reports::sellerCommissionRows(wdb.Trans, every, itemTotal); });
  Figures history;
  Figures sellerPerOrder;
  // One call fills both results: the figures per order are returned and the histories go into
  // `history`.
  const double sellerNaive =
      bench::best(1, [&] { sellerPerOrder = sellersPerOrder(wdb, items, history); });
  const Figures sellerFromRows = figuresOf(*sellers, "SEPARADOR", 0, "valor");
  Figures historyFromRows;
  // Goes over rows of every kind, and a later row of the same seller replaces the earlier value,
  // so the seller's last row decides the history compared.
  for (int r = 0; r < sellers->rowCount(); ++r)
    historyFromRows.insert(sellers->value(r, "COD_VENDEDOR").toString(),
                           format::money(sellers->value(r, "historico").toDouble()));
  std::printf(
      "seller report:      %d orders  rows %8.1f ms  per order %8.1f ms  ratio %6.1f  "
      "differing figures %d (histories %d)\n",
      static_cast<int>(sellerFromRows.size()), sellerRows, sellerNaive, sellerNaive / sellerRows,
      differences(sellerFromRows, sellerPerOrder), differences(historyFromRows, history));
  // Differing figures are only printed; they do not change the exit status, so the output has to
  // be read.
  return 0;
}
