#include "print/QueryRows.h"

#include "db/Query.h"

namespace print {

bool QueryRows::fetch(int row) {
  while (row >= query_.rowCount()) {
    if (query_.atEnd() || query_.fetchMore(batch_) == 0) return false;
  }
  return row >= 0;
}

QVariant QueryRows::value(int row, const QString& column) const {
  auto it = columns_.constFind(column);
  if (it == columns_.constEnd()) it = columns_.insert(column, query_.columnIndex(column));
  return query_.value(row, *it);
}

void QueryRows::setCurrent(int row) {
  if (row >= 0 && row < query_.rowCount() && row != query_.currentRow()) query_.setCurrentRow(row);
}

}  // namespace print
