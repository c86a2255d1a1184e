/*
 * Shapes the figures read from the database into tables and writes a table as CSV text. A monthly
 * table gets its columns first, then a zeroed row per month, and only then the values, so months
 * without orders still appear. The chart and the file can thus share one set of numbers.
 */
#include "charts/FigureTable.h"

#include <QMap>

#include "db/Format.h"
#include "reports/CommissionFormula.h"

namespace charts {

namespace {

const char* const kMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                               "jul", "ago", "set", "out", "nov", "dez"};

// Quotes inside a quoted field are doubled: a;b"c becomes "a;b""c".
QString csvField(const QString& text) {
  if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
      !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
    return text;
  QString quoted = text;
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

QString monthLabel(int monthNumber) {
  const QDate month = reports::monthStart(monthNumber);
  return QLatin1String(kMonths[month.month() - 1]) + QLatin1Char('/') +
         QString::number(month.year());
}

FigureTable monthlyTable(const QVector<MonthFigure>& figures, int first, int last, bool commission,
                         int currentMonth) {
  // Companies by name (then code, so two of one name stay two columns).
  QMap<std::pair<QString, int>, int> companies;
  // The zeros are placeholders: columns can be numbered only once the map holds and has sorted all
  // the companies.
  for (const MonthFigure& f : figures) companies.insert({f.companyName, f.company}, 0);
  int column = 0;
  FigureTable table;
  for (auto it = companies.begin(); it != companies.end(); ++it) {
    it.value() = column++;
    table.header << it.key().first;
  }
  table.header << QStringLiteral("Total");
  // Widened before the rows are made, so that no figure falls past the last row: with first 100,
  // last 102 and a figure in month 105, six rows are built.
  for (const MonthFigure& f : figures) last = std::max(last, f.month);
  for (int month = first; month <= last; ++month) {
    table.rowNames << monthLabel(month);
    table.cells.append(QVector<double>(column + 1, 0.0));
    table.expected.append(commission && month > currentMonth);
  }
  for (const MonthFigure& f : figures) {
    // A month before the first row would give a negative index.
    if (f.month < first) continue;
    QVector<double>& row = table.cells[f.month - first];
    const double value = commission ? f.commission : f.total;
    row[companies.value({f.companyName, f.company})] += value;
    // After the numbering, column equals the number of companies, which is the index of the total.
    // Values are added, so several figures of one company and month sum up.
    row[column] += value;
  }
  return table;
}

FigureTable clientTable(const QVector<ClientFigure>& figures) {
  FigureTable table;
  table.header << QStringLiteral("Total");
  for (const ClientFigure& f : figures) {
    table.rowNames << f.name;
    table.cells.append(QVector<double>{f.total});
    table.expected.append(false);
  }
  return table;
}

QByteArray csvText(const FigureTable& table, const QString& firstColumn) {
  // The extra column appears when at least one row is expected; a commission table without months
  // to come has none, nor has a client table.
  const bool marked =
      std::any_of(table.expected.begin(), table.expected.end(), [](bool e) { return e; });
  QStringList lines;
  QStringList header{csvField(firstColumn)};
  for (const QString& h : table.header) header << csvField(h);
  if (marked) header << QStringLiteral("Situação");
  lines << header.join(QLatin1Char(';'));
  for (int r = 0; r < table.rowNames.size(); ++r) {
    QStringList fields{csvField(table.rowNames[r])};
    for (const double v : table.cells[r]) fields << format::number(v, 2, false);
    if (marked)
      fields << (table.expected[r] ? QStringLiteral("Previsto") : QStringLiteral("Realizado"));
    lines << fields.join(QLatin1Char(';'));
  }
  return QByteArray("\xEF\xBB\xBF") + (lines.join(QLatin1String("\r\n")) + "\r\n").toUtf8();
}

}  // namespace charts
