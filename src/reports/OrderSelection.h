#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace reports {

// The orders a report covers, as the order list selects them now: its filter, conditions on
// the order alias p each beginning with " and ", with the values bound to them; and the few
// fields of the list that some reports read on their own.
struct OrderSelection {
  QString filter;
  QVariantMap values;
  // The list's order-date fields as they read (the blank mask when empty), and their dates
  // (null when a field holds none).
  QString fromText;
  QString toText;
  QDate from;
  QDate to;
  // The seller chosen in the list; -1 when none.
  int seller = -1;
};

// The net total of an item as an SQL expression over the items alias i: the order screens'
// own rule, handed to the reports by their opener.
using ItemTotal = QString;

}  // namespace reports
