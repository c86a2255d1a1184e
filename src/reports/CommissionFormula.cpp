#include "reports/CommissionFormula.h"

namespace reports {

QString itemCommissionSql(const ItemTotal& itemTotal, CommissionOf of) {
  const QString column = of == CommissionOf::Company ? QStringLiteral("i.comissao")
                                                     : QStringLiteral("i.comissao_vendedor");
  return column + QStringLiteral(" / 100 * ") + itemTotal;
}

double itemCommission(double percent, double netTotal) { return percent / 100 * netTotal; }

QString orderMonthSql() {
  return QStringLiteral("(extract(year from p.data) * 12 + extract(month from p.data) - 1)");
}

int monthNumber(const QDate& date) { return date.year() * 12 + date.month() - 1; }

QDate monthStart(int monthNumber) {
  // Floor division, so that a number of a year before 1 still names its own month.
  const int year = monthNumber >= 0 ? monthNumber / 12 : (monthNumber - 11) / 12;
  return QDate(year, monthNumber - year * 12 + 1, 1);
}

}  // namespace reports
