#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include "charts/SalesFigures.h"

// The figures of one chart as a table: what the chart draws and what its CSV file holds.
namespace charts {

struct FigureTable {
  QStringList header;
  QStringList rowNames;            // first column: the month or the client
  QVector<QVector<double>> cells;  // one row per name, one value per header column after it
  QVector<bool> expected;          // per row: a month still to come (commission chart)
};

// "jan/2027": the month's short name in Portuguese and its year.
QString monthLabel(int monthNumber);

// Months from `first` to `last` (reports::monthNumber), each a row even without orders; one
// column per company by name, then "Total". The commission table takes the commissions and
// marks the months after `currentMonth` as expected; months of `figures` beyond `last` add
// rows of their own (a series' months to come).
FigureTable monthlyTable(const QVector<MonthFigure>& figures, int first, int last, bool commission,
                         int currentMonth);

// One row per client, largest first, with its total.
FigureTable clientTable(const QVector<ClientFigure>& figures);

// The table as a CSV file for Brazilian spreadsheets: fields separated by ';', decimals by a
// comma without thousands separators, text quoted where it must be, UTF-8 with its mark,
// lines ending in CR LF. The commission table says in its last column which months are
// "Previsto" and which "Realizado".
QByteArray csvText(const FigureTable& table, const QString& firstColumn);

}  // namespace charts
