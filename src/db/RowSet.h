#pragma once

#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

class Query;

// Rows read out of a select, handed up by a data module in place of its cursor: the column
// names (calculated ones included) and each row's values in that order.
struct RowSet {
  QStringList columns;
  QVector<QVariantList> rows;

  int size() const { return static_cast<int>(rows.size()); }
  bool isEmpty() const { return rows.isEmpty(); }
  // The first column of that name, in any case; -1 when absent.
  int columnIndex(const QString& column) const;
  // Null for a row or column there is not.
  QVariant value(int row, const QString& column) const;
};

// Every row of an open select, read to its end; its current row stays where it was.
RowSet readAll(Query& query);

}  // namespace db
