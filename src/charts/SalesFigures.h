#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include "reports/OrderSelection.h"

namespace db {
class Transaction;
}

// The figures of the business at a glance: totals and commissions per month and company, the
// largest clients of a period and the clients who have not bought for a while. Each figure is
// one grouped statement, summed by the database with the commission reports' own formula.
namespace charts {

// The orders a chart covers: dated from `from` to `to` (whole days), and of one company, one
// seller or one client when chosen (-1: any).
struct FigureFilter {
  QDate from;
  QDate to;
  int company = -1;
  int seller = -1;
  int client = -1;
};

// One company's orders in one month (reports::monthNumber).
struct MonthFigure {
  int month = 0;
  int company = 0;
  QString companyName;
  double total = 0;
  double commission = 0;
};

struct ClientFigure {
  int client = 0;
  QString name;
  double total = 0;
};

// A client whose last order is older than asked, with the day of that order and the total of
// that day's orders.
struct LapsedClient {
  int client = 0;
  QString name;
  QDate lastOrder;
  double total = 0;
  int days = 0;  // from the last order to today
};

// Which statement; the benchmarks run each of them bare as well.
enum class Figure { MonthlyTotals, MonthlyCommissions, LargestClients, LapsedClients };

class SalesFigures {
 public:
  // `itemTotal`: the net total of an item, the order screens' rule (pricing::itemTotalSql).
  SalesFigures(db::Transaction& read, reports::ItemTotal itemTotal);

  // Totals and commissions per month and company of the orders of the period, by month and
  // company name.
  QVector<MonthFigure> monthlyTotals(const FigureFilter& filter) const;
  // The same for the commissions. When the period reaches `today`'s month, the months after
  // it that hold orders of a monthly series count too: they are what the companies will owe.
  QVector<MonthFigure> monthlyCommissions(const FigureFilter& filter, const QDate& today) const;
  // The `count` clients with the largest totals in the period, largest first.
  QVector<ClientFigure> largestClients(const FigureFilter& filter, int count = 10) const;
  // The clients whose last order (of the company or seller when chosen) is dated more than
  // `days` days before `today`, the longest ago first.
  QVector<LapsedClient> lapsedClients(int days, const QDate& today, int company = -1,
                                      int seller = -1) const;

  // The statement of a figure and its parameters, as the methods above run it; `number` is
  // the count of clients or the days without an order.
  struct Statement {
    QStringList lines;
    QVariantMap params;
  };
  Statement statement(Figure figure, const FigureFilter& filter, const QDate& today,
                      int number = 0) const;

 private:
  db::Transaction& read_;
  reports::ItemTotal itemTotal_;
};

}  // namespace charts
