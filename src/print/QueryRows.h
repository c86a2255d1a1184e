#pragma once

#include <memory>

#include "print/RowSource.h"

namespace db {
class Query;
}

namespace print {

// An open select as the rows of a report. Rows come from the query's own cursor in batches as
// the layout reaches them, and the query's current row follows the row being printed, so
// handlers that read the query directly see the printing row.
class QueryRows : public RowSource {
 public:
  explicit QueryRows(db::Query& query, int batch = 64) : query_(query), batch_(batch) {}

  bool fetch(int row) override;
  QVariant value(int row, const QString& column) const override;
  void setCurrent(int row) override;
  void rewind() override { columns_.clear(); }

 private:
  db::Query& query_;
  int batch_;
  mutable QHash<QString, int> columns_;  // name as asked -> query column
};

// Every row of an open select, fetched to its end and kept apart from it, calculated columns
// included: the query's current row does not move.
std::shared_ptr<MemoryRows> copyRows(db::Query& query);

}  // namespace print
