#pragma once

#include <QAbstractTableModel>
#include <QVector>

#include "ui/GridColumn.h"

namespace db {
class Query;
}

// A read-only table over an open select, one model column per grid column. Rows come from
// the query as the view needs them (canFetchMore / fetchMore, or exposeRows for the rows a
// view shows), never all at once, and are announced as they come; data() only reads rows
// already fetched, never the database. Row r of the model is row r of the query.
//
// When the list's size is known beforehand (its panel counts it), the model shows that many
// rows at once, so the scroll bar measures the whole list and Ctrl+End reaches its end; a
// row not fetched yet reads empty until its view exposes it.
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

  // The number of rows the query will give, counted apart; the model shows that many rows
  // from the next attach (or at once, when attached). -1: unknown. Reset by detach and
  // setQuery.
  void setKnownRowCount(int rows);
  int knownRowCount() const { return known_; }

  void detach();
  void attach();
  bool isAttached() const { return attached_; }

  // Makes rows up to `row` available, fetching from the query as needed (the rows a view
  // shows, the query's current row), and announces what changed.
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
  // Rows the views should know of: the query's, or the known count when larger.
  int rowsToShow() const;
  // Brings the views to rowsToShow(): new rows inserted, or rows a known count promised but
  // the query did not give removed.
  void showNewRows();
  // Fetches from the query until it holds `rows` rows or ends.
  void fetchUpTo(int rows);
  void fetchFailed(const QString& text);
  // The query's column of each model column, looked up once per attached query.
  int queryColumn(int column) const;

  db::Query* query_ = nullptr;
  GridLayout columns_;
  bool attached_ = true;
  bool failed_ = false;  // a fetch failed: no more until the query is attached again
  int rows_ = 0;         // rows the views know of
  int known_ = -1;
  // Rows asked of the query by each fetchMore.
  static constexpr int kBatch = 64;
  bool fetching_ = false;
  mutable QVector<int> queryColumns_;  // empty until first needed after an attach
};
