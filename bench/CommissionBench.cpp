// The commission summary and the sellers' commission report over every order (10,000 of five
// items in the run): their rows as the reports make them (one query that sums the items of all
// selected orders) against the way of one order query and then one item query per order and
// per value, in the same run, with the figures of both compared as they print.
#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "BenchStation.h"
#include "db/Format.h"
#include "db/Query.h"
#include "db/WorkingDatabase.h"
#include "orders/Pricing.h"
#include "orders/TDmItems_Pedidos.h"
#include "print/RowSource.h"
#include "reports/CommissionFormula.h"
#include "reports/CommissionRows.h"

namespace {

// An order is identified by code and micro together, as in the joins below: code 12 with micro 1
// gives "12-1". Both ways of computing the figures must build their keys here, or no order would
// match.
QString key(const QVariant& code, const QVariant& micro) {
  return code.toString() + '-' + micro.toString();
}

// Per order "total|commission" as printed; per seller the history as printed.
using Figures = QHash<QString, QString>;

// Rows whose `kind` column differs from `orderKind` are skipped. A repeated order overwrites its
// earlier entry, so the size of the result is the number of distinct orders, which commissions()
// relies on for its check.
Figures figuresOf(const print::MemoryRows& rows, const char* kind, int orderKind,
                  const char* total) {
  Figures out;
  for (int r = 0; r < rows.rowCount(); ++r) {
    if (rows.value(r, kind).toInt() != orderKind) continue;
    out.insert(key(rows.value(r, "COD_PEDIDO"), rows.value(r, "MICRO")),
               format::money(rows.value(r, total).toDouble()) + '|' +
                   format::money(rows.value(r, "comissao").toDouble()));
  }
  return out;
}

// Zero means that both sides hold the same keys with the same text. Otherwise it is a measure and
// not an exact count: an order found only in `a` adds one for the size and one for the failed
// lookup, so three orders against two of the same gives 2.
int differences(const Figures& a, const Figures& b) {
  int d = std::abs(static_cast<int>(a.size() - b.size()));
  for (auto it = a.cbegin(); it != a.cend(); ++it)
    if (b.value(it.key()) != it.value()) ++d;
  return d;
}

// The order rows one per order, then two item queries per order.
Figures summaryPerOrder(db::WorkingDatabase& wdb, TDmItems_Pedidos& items) {
  // The join with the items yields one row per item, and the grouping folds these back to one per
  // order. An order without items gets no row.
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
    // The flags choose the figure: both false gives the order's total, the third argument true the
    // commission compared with the summary. sellersPerOrder() sets the fourth instead, for the
    // commission compared with the sellers' report.
    const double total = items.Calcula_Valor_Total_Pedido(code, micro, false, false);
    const double commission = items.Calcula_Valor_Total_Pedido(code, micro, true, false);
    out.insert(key(code, micro), format::money(total) + '|' + format::money(commission));
  }
  q.close();
  // Nothing is taken from these rows, but running and fetching them is part of the time measured
  // for this way.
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
  // The joins are all inner ones: an order without items, or whose seller, company or client has
  // no record, yields no row and so adds nothing to the figures.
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
    // Each seller is kept once, in order of first appearance, so the history loop below runs once
    // per seller however many orders there are.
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
  for (const int seller : sellers) {
    db::Query all(wdb.Trans, lines);
    all.setLine(4,
                "and p.cod_pedido in (select p.cod_pedido from pedidos p where "
                "p.cod_pedido<>-20 and p.cod_vendedor = " +
                    QString::number(seller) + ")");
    all.open();
    all.fetchAll();
    double sum = 0;
    for (int r = 0; r < all.rowCount(); ++r)
      sum += items.Calcula_Valor_Total_Pedido(all.value(r, "cod_pedido").toInt(),
                                              all.value(r, "micro").toString(), false, true);
    all.close();
    // The sum is formatted only when complete, so no rounding builds up from order to order. The
    // key is the seller's code alone, as text, and must equal the text of COD_VENDEDOR that
    // commissions() uses for its side.
    history.insert(QString::number(seller), format::money(sum));
  }
  return out;
}

// The summary's sums by the engine alone, every row fetched and dropped: the statement the
// summary runs (each order's items summed through their index), and the same sums by one
// grouped join. The faster of the two is what no program can beat.
double bareSummary(db::WorkingDatabase& wdb, const reports::ItemTotal& itemTotal) {
  const QString commission = reports::itemCommissionSql(itemTotal);
  const QString items =
      " from items_pedidos i where i.cod_pedido = p.cod_pedido and i.micro = p.micro)";
  const QString joins =
      "from pedidos p join clientes c on p.cod_cliente = c.cod_cliente "
      "join representadas r on p.cod_representada = r.cod_representada";
  // `items` ends with the parenthesis that closes each inner select. An order without items stays
  // in this statement, with a null total and a commission of 0 through the coalesce, whereas the
  // grouped join below drops it.
  const QStringList perOrder{
      "select r.nome, r.cod_representada, c.nome, p.data, p.cod_pedido, "
      "p.micro, p.ordem, (select sum(" +
          itemTotal + ")" + items + ", (select coalesce(sum(" + commission + "), 0)" + items,
      joins, "where p.cod_pedido <> -20"};
  const QStringList grouped{
      "select r.nome, r.cod_representada, c.nome, p.data, p.cod_pedido, p.micro, p.ordem, sum(" +
          itemTotal + "), sum(" + commission + ")",
      joins + " join items_pedidos i on i.cod_pedido = p.cod_pedido and i.micro = p.micro",
      "where p.cod_pedido <> -20",
      "group by r.nome, r.cod_representada, c.nome, p.data, p.cod_pedido, p.micro, p.ordem"};
  const QStringList advances{
      "select r.nome, r.cod_representada, v.data, v.cod_vale, v.valor, v.obs",
      "from vales v join representadas r", "on v.cod_representada = r.cod_representada"};
  const auto run = [&wdb](const QStringList& lines) {
    db::Query q(wdb.Trans, lines);
    q.open();
    // The empty callback still makes the query go through its rows, so the cost of fetching them
    // is in the time.
    q.forEachRow([] {});
    q.close();
  };
  double best = 0;
  for (const QStringList* orders : {&perOrder, &grouped}) {
    const double ms = bench::best(3, [&] {
      run(*orders);
      run(advances);
    });
    // Zero stands for "nothing timed yet", so the first statement's time is taken as it is and the
    // second replaces it only when shorter.
    if (best == 0 || ms < best) best = ms;
  }
  return best;
}

// A row with the ratio per-order time / rows time, met when at least `atLeast` and every
// figure printed agrees.
void addRow(bench::Table& table, const QString& measure, double rows, double perOrder,
            int differing) {
  constexpr double kAtLeast = 10;
  // Above 1 when the rows are faster: 20 ms against 500 ms gives 25.0x. The goal is checked before
  // rounding, so 9.96 prints as 10.0x and is still "NO".
  const double ratio = perOrder / rows;
  table.add({QString("%1 (%2 differing)").arg(measure).arg(differing), bench::duration(rows),
             bench::duration(perOrder), QString("%1x").arg(ratio, 0, 'f', 1),
             QString(">= %1x, 0 differing").arg(kAtLeast),
             ratio >= kAtLeast && differing == 0 ? "yes" : "NO"});
}

}  // namespace

namespace bench {

// Each report is made both ways on the same station, the summary first and then the sellers. The
// report's own rows are timed as the best of three runs, the much longer way by single orders just
// once. The results are kept outside the timed lambdas, so that turning them into text and
// comparing them costs neither side time.
void commissions(Table& table, const QString& path, int orders) {
  OrderStation st(path);
  db::WorkingDatabase& wdb = st.wdb;
  TDmItems_Pedidos& items = st.items;
  // Set before either of the per-order ways runs, since both take their figures from this module.
  items.setPackaging([] { return true; });

  reports::OrderSelection every;  // the list over every date
  const reports::ItemTotal itemTotal = pricing::itemTotalSql(true);

  std::shared_ptr<print::MemoryRows> summary;
  const double summaryRows = bench::best(
      3, [&] { summary = reports::commissionSummaryRows(wdb.Trans, every, itemTotal); });
  Figures perOrder;
  const double summaryNaive = bench::best(1, [&] { perOrder = summaryPerOrder(wdb, items); });
  // The column that tells the rows apart is spelt SEPERADOR here and SEPARADOR in the sellers'
  // rows, and order rows carry 1 here but 0 there. Mixing them up would select the wrong rows.
  const Figures fromRows = figuresOf(*summary, "SEPERADOR", 1, "preco");
  // Ends the run when orders are missing or surplus, because a time over another number of orders
  // would say nothing about the one asked for.
  if (fromRows.size() != orders) qFatal("the summary has %d orders", int(fromRows.size()));
  addRow(table, QString("commission summary, %1 orders").arg(fromRows.size()), summaryRows,
         summaryNaive, differences(fromRows, perOrder));
  // The tighter goal: with the faster bare statement at 100 ms, the report's rows may take up to
  // 120 ms.
  table.addAtMost(
      QString("commission summary, %1 orders, against its sums run bare").arg(fromRows.size()),
      summaryRows, bareSummary(wdb, itemTotal), 1.2);

  std::shared_ptr<print::MemoryRows> sellers;
  const double sellerRows =
      bench::best(3, [&] { sellers = reports::sellerCommissionRows(wdb.Trans, every, itemTotal); });
  // Filled by the same timed call as the orders' figures, so the repeated queries per seller count
  // in `sellerNaive`.
  Figures history;
  Figures sellerPerOrder;
  const double sellerNaive =
      bench::best(1, [&] { sellerPerOrder = sellersPerOrder(wdb, items, history); });
  const Figures sellerFromRows = figuresOf(*sellers, "SEPARADOR", 0, "valor");
  Figures historyFromRows;
  // Every row is taken, whatever its SEPARADOR. The last row of a seller wins, so the comparison
  // relies on a seller's rows all carrying the same `historico`.
  for (int r = 0; r < sellers->rowCount(); ++r)
    historyFromRows.insert(sellers->value(r, "COD_VENDEDOR").toString(),
                           format::money(sellers->value(r, "historico").toDouble()));
  addRow(table, QString("seller report, %1 orders").arg(sellerFromRows.size()), sellerRows,
         sellerNaive,
         differences(sellerFromRows, sellerPerOrder) + differences(historyFromRows, history));
}

}  // namespace bench
