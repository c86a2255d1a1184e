#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace db {
class Transaction;
}

// The orders the order list shows under a filter, with the represented company each goes to:
// what sending the listed orders works from.
struct ListedOrder {
  int code = 0;
  QString micro;
  int company = -1;
  QString companyName;
  QString companyEmail;
};

// The orders matching `filter` (the order list's conditions on p, c and r, each beginning with
// " and ", their values in `values`), grouped by represented company in the order of its name,
// each company's orders by date and code.
QList<ListedOrder> listedOrders(db::Transaction& read, const QString& filter,
                                const QVariantMap& values);
