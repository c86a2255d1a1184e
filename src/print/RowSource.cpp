/*
 * Keeps rows in memory and finds their columns by upper-cased name, so lookups ignore case.
 */
#include "print/RowSource.h"

namespace print {

MemoryRows::MemoryRows(const QStringList& columns) {
  // When two names differ only in case, the later column wins.
  for (int i = 0; i < columns.size(); ++i) columns_.insert(columns[i].toUpper(), i);
}

MemoryRows::MemoryRows(const QStringList& columns, const QVector<QVariantList>& rows)
    : MemoryRows(columns) {
  rows_ = rows;
}

void MemoryRows::addRow(const QVariantList& values) { rows_.append(values); }

QVariant MemoryRows::value(int row, const QString& column) const {
  if (row < 0 || row >= rowCount()) return {};
  const auto it = columns_.constFind(column.toUpper());
  // A row with fewer values than there are columns reads as null in the missing ones.
  return it == columns_.constEnd() ? QVariant() : rows_[row].value(*it);
}

}  // namespace print
