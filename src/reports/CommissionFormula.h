#pragma once

#include <QDate>
#include <QString>

#include "reports/OrderSelection.h"

// What a represented company owes on an order, in one place: the commission reports and the
// charts of the business add up the same figures, so they agree to the centavo.
namespace reports {

// An item's commission column: the represented company's or the seller's percentage.
enum class CommissionOf { Company, Seller };

// The commission of one item as an SQL expression over the items alias i: its percentage of
// the item's net total (`itemTotal`, the order screens' own rule).
QString itemCommissionSql(const ItemTotal& itemTotal, CommissionOf of = CommissionOf::Company);

// The same for an item already read: `percent` of `netTotal`.
double itemCommission(double percent, double netTotal);

// The calendar month of the order alias p's date as one whole number (year × 12 + month − 1),
// so that months group and sort as numbers and a series' orders fall in the months they were
// moved to.
QString orderMonthSql();

// That number for a date, and the first day of the month it stands for.
int monthNumber(const QDate& date);
QDate monthStart(int monthNumber);

}  // namespace reports
