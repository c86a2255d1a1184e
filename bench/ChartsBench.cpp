// The figures of the charts and of the clients without a recent purchase at 100,000 orders:
// each as the program reads it (the grouped statement handed up as records) against the same
// statement run bare, in the same run.
#include <QDate>
#include <algorithm>

#include "BenchStation.h"
#include "charts/SalesFigures.h"
#include "db/Query.h"
#include "db/WorkingDatabase.h"
#include "orders/Pricing.h"

namespace {

// The statement alone: prepared, run and every row fetched, nothing made of them.
void bare(db::WorkingDatabase& wdb, const charts::SalesFigures::Statement& s) {
  db::Query q(wdb.Trans, s.lines);
  for (auto it = s.params.cbegin(); it != s.params.cend(); ++it) q.setParam(it.key(), it.value());
  q.open();
  q.fetchAll();
  q.close();
}

}  // namespace

namespace bench {

void charts(Table& table, const QString& path) {
  OrderStation st(path);
  db::WorkingDatabase& wdb = st.wdb;
  const charts::SalesFigures figures(wdb.Trans, pricing::itemTotalSql(true));

  // The last twelve months of the data, as the window opens on them.
  db::Query newest(wdb.Trans, {"select max(data) from pedidos"});
  newest.open();
  const QDate today = newest.value(0, 0).toDateTime().date();
  newest.close();
  const QDate from = QDate(today.year(), today.month(), 1).addMonths(-11);
  const QDate to = QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);
  const charts::FigureFilter period{from, to};

  struct Case {
    const char* measure;
    charts::Figure figure;
    int number;
    std::function<void()> program;
  };
  const Case cases[] = {
      {"chart: totals per month and company", charts::Figure::MonthlyTotals, 0,
       [&] { figures.monthlyTotals(period); }},
      {"chart: commissions per month and company", charts::Figure::MonthlyCommissions, 0,
       [&] { figures.monthlyCommissions(period, today); }},
      {"chart: ten largest clients", charts::Figure::LargestClients, 10,
       [&] { figures.largestClients(period, 10); }},
      {"clients without a purchase for 60 days", charts::Figure::LapsedClients, 60,
       [&] { figures.lapsedClients(60, today); }},
  };
  for (const Case& c : cases) {
    const auto statement = figures.statement(c.figure, period, today, c.number);
    // Taken in turns, so that neither side alone meets a cold cache or a busy machine.
    bare(wdb, statement);
    double reference = 1e300;
    double program = 1e300;
    for (int round = 0; round < 6; ++round) {
      reference = std::min(reference, best(1, [&] { bare(wdb, statement); }));
      program = std::min(program, best(1, c.program));
    }
    table.addAtMost(QString("%1, 100,000 orders").arg(c.measure), program, reference, 1.2);
  }
}

}  // namespace bench
