/*
 * Turns a FigureTable into a finished QChart. Both builders start from the same base chart, fill
 * their series from the table's cells while noting the largest value, then scale a money axis by
 * it and attach the axes. The chart comes back without a parent, so the caller takes it over
 * together with the series and axes added to it.
 */
#include "charts/ChartDrawing.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace charts {

namespace {

QChart* newChart(const QString& title) {
  auto* chart = new QChart;
  chart->setTitle(title);
  QFont font = chart->titleFont();
  font.setPointSize(12);
  font.setBold(true);
  chart->setTitleFont(font);
  // Numbers as the rest of the program shows them: 1.234,50.
  chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  chart->setLocalizeNumbers(true);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setAnimationOptions(QChart::NoAnimation);
  return chart;
}

// Starts at zero and leaves a tenth free above the largest value: 1000 gives 0 to 1100, which
// applyNiceNumbers then rounds to even steps. With nothing above zero the range is 0 to 1, so it
// is not empty.
QValueAxis* moneyAxis(double largest) {
  auto* axis = new QValueAxis;
  axis->setLabelFormat(QStringLiteral("%.2f"));
  axis->setRange(0, largest > 0 ? largest * 1.1 : 1);
  axis->applyNiceNumbers();
  return axis;
}

}  // namespace

QChart* monthlyChart(const FigureTable& table, const QString& title) {
  QChart* chart = newChart(title);
  // The header's last entry is the total, so this count is also the index of the total in each
  // row.
  const int companies = table.header.size() - 1;
  auto* columns = new QStackedBarSeries;
  for (int c = 0; c < companies; ++c) {
    auto* set = new QBarSet(table.header[c]);
    for (int r = 0; r < table.rowNames.size(); ++r) set->append(table.cells[r][c]);
    columns->append(set);
  }
  chart->addSeries(columns);
  // The months still to come: their columns paler, as chosen bars of their sets.
  for (QBarSet* set : columns->barSets()) {
    // The chart's theme colours the sets when their series is added, so the paler shade can be
    // taken from them only after addSeries.
    set->setSelectedColor(set->color().lighter(160));
    for (int r = 0; r < table.rowNames.size(); ++r)
      if (table.expected.value(r)) set->selectBar(r);
  }
  auto* total = new QLineSeries;
  total->setName(QStringLiteral("Total"));
  // Dark and marked at each month, apart from every company's colour, in print too.
  total->setPen(QPen(QColor(40, 40, 40), 2));
  total->setPointsVisible(true);
  double largest = 0;
  for (int r = 0; r < table.rowNames.size(); ++r) {
    // The row index is the x position at which the category axis centres that month, so each point
    // falls on its column.
    total->append(r, table.cells[r][companies]);
    largest = std::max(largest, table.cells[r][companies]);
  }
  chart->addSeries(total);

  QStringList months;
  for (int r = 0; r < table.rowNames.size(); ++r)
    months << (table.expected.value(r) ? table.rowNames[r] + QStringLiteral(" (previsto)")
                                       : table.rowNames[r]);
  auto* monthAxis = new QBarCategoryAxis;
  monthAxis->append(months);
  // Slanted, so that every month reads whole however many there are.
  if (months.size() > 6) monthAxis->setLabelsAngle(-45);
  chart->addAxis(monthAxis, Qt::AlignBottom);
  QValueAxis* valueAxis = moneyAxis(largest);
  chart->addAxis(valueAxis, Qt::AlignLeft);
  for (QAbstractSeries* series :
       {static_cast<QAbstractSeries*>(columns), static_cast<QAbstractSeries*>(total)}) {
    // Adding an axis to the chart does not scale a series by it. Both series share the two axes,
    // which keeps the line level with the tops of the stacks.
    series->attachAxis(monthAxis);
    series->attachAxis(valueAxis);
  }
  return chart;
}

QChart* clientChart(const FigureTable& table, const QString& title) {
  QChart* chart = newChart(title);
  auto* bars = new QHorizontalBarSeries;
  auto* set = new QBarSet(QStringLiteral("Total"));
  QStringList names;
  double largest = 0;
  // Drawn from the bottom up: the largest last, so that it stands on top.
  for (int r = int(table.rowNames.size()) - 1; r >= 0; --r) {
    set->append(table.cells[r][0]);
    names << table.rowNames[r];
    largest = std::max(largest, table.cells[r][0]);
  }
  bars->append(set);
  bars->setLabelsVisible(true);
  bars->setLabelsFormat(QStringLiteral("@value"));
  // Counts significant digits, not decimals: with the default of 6, a total such as 1234567.89
  // would lose its last figures.
  bars->setLabelsPrecision(15);
  bars->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
  chart->addSeries(bars);
  auto* clients = new QBarCategoryAxis;
  clients->append(names);
  chart->addAxis(clients, Qt::AlignLeft);
  QValueAxis* valueAxis = moneyAxis(largest);
  chart->addAxis(valueAxis, Qt::AlignBottom);
  bars->attachAxis(clients);
  bars->attachAxis(valueAxis);
  chart->legend()->hide();
  return chart;
}

}  // namespace charts
