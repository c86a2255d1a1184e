/*
 * Feeds an open query to a report, either live in batches through QueryRows or as an independent
 * copy made by copyRows().
 */
#include "print/QueryRows.h"

#include "db/Query.h"

namespace print {

bool QueryRows::fetch(int row) {
  // One request may take several batches; one that brings no rows ends the data. A negative row
  // skips the loop and yields false.
  while (row >= query_.rowCount()) {
    if (query_.atEnd() || query_.fetchMore(batch_) == 0) return false;
  }
  return row >= 0;
}

QVariant QueryRows::value(int row, const QString& column) const {
  auto it = columns_.constFind(column);
  // The name is looked up in the query once, then served from the cache until rewind() clears it.
  if (it == columns_.constEnd()) it = columns_.insert(column, query_.columnIndex(column));
  return query_.value(row, *it);
}

void QueryRows::setCurrent(int row) {
  if (row >= 0 && row < query_.rowCount() && row != query_.currentRow()) query_.setCurrentRow(row);
}

std::shared_ptr<MemoryRows> copyRows(db::Query& query) {
  QStringList columns;
  for (int c = 0; c < query.columnCount(); ++c) columns << query.columnName(c);
  auto rows = std::make_shared<MemoryRows>(columns);
  // A query that isn't open gives a source without rows.
  if (!query.isOpen()) return rows;
  query.fetchAll();
  for (int row = 0; row < query.rowCount(); ++row) {
    QVariantList values;
    values.reserve(columns.size());
    for (int c = 0; c < columns.size(); ++c) values << query.value(row, c);
    rows->addRow(values);
  }
  return rows;
}

}  // namespace print
