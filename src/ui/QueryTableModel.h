#pragma once

#include <QAbstractTableModel>
#include <algorithm>

#include "ui/GridColumn.h"

namespace db {
class Query;
}

// A read-only table over an open select, one model column per grid column. Rows come from
// the query as the view needs them (canFetchMore / fetchMore), never all at once. Row r of
// the model is row r of the query.
//
// While detached the model shows no rows and does not touch the query, so that the query
// can be closed, changed and reopened; attaching shows it again.
class QueryTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit QueryTableModel(QObject* parent = nullptr);

  void setQuery(db::Query* query);  // not owned
  db::Query* query() const { return query_; }

  void setColumns(const GridLayout& columns);
  const GridLayout& columns() const { return columns_; }
  void setColumnTitle(int column, const QString& title);

  // Rows asked of the query by each fetchMore (64 unless set).
  void setFetchBatch(int rows) { batch_ = std::max(1, rows); }
  int fetchBatch() const { return batch_; }

  void detach();
  void attach();
  bool isAttached() const { return attached_; }

  // Makes rows up to `row` available, fetching from the query as needed (to show the
  // query's current row).
  void exposeRows(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  bool usable() const;
  void showNewRows();
  void fetchFailed(const QString& text);

  db::Query* query_ = nullptr;
  GridLayout columns_;
  bool attached_ = true;
  bool failed_ = false;  // a fetch failed: no more until the query is attached again
  int rows_ = 0;         // rows the views know of
  int batch_ = 64;
};
