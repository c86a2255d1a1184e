/*
 * Copies an open select into plain lists that can be read without the query; calculated columns
 * are computed once, during the copy.
 */
#include "db/RowSet.h"

#include "db/Query.h"

namespace db {

int RowSet::columnIndex(const QString& column) const {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].compare(column, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant RowSet::value(int row, const QString& column) const {
  if (row < 0 || row >= size()) return {};
  // An absent column arrives here as -1, for which QList::value gives an invalid QVariant.
  return rows[row].value(columnIndex(column));
}

RowSet readAll(Query& query) {
  RowSet set;
  // A closed query gives a set without even column names.
  if (!query.isOpen()) return set;
  query.fetchAll();
  for (int c = 0; c < query.columnCount(); ++c) set.columns << query.columnName(c);
  set.rows.reserve(query.rowCount());
  for (int r = 0; r < query.rowCount(); ++r) {
    QVariantList row;
    row.reserve(query.columnCount());
    for (int c = 0; c < query.columnCount(); ++c) row << query.value(r, c);
    set.rows << row;
  }
  return set;
}

}  // namespace db
