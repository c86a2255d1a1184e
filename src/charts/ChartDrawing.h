#pragma once

#include <QString>

#include "charts/FigureTable.h"

class QChart;

// The charts drawn from their tables, in the program's formats: numbers 1.234,50, months
// "jan/2027", fonts large enough to read on paper.
namespace charts {

// Stacked columns per month, one colour per company, with the line of the month's total. The
// months marked expected show their columns in paler colours and "(previsto)" under them.
QChart* monthlyChart(const FigureTable& table, const QString& title);

// Bars of the clients' totals, the largest on top, each with its value.
QChart* clientChart(const FigureTable& table, const QString& title);

}  // namespace charts
