#pragma once

#include <QTableView>

#include "ui/GridColumn.h"

class QueryTableModel;
namespace db {
class Query;
}

// The grid of a list panel ("GrProces"): whole rows, read-only, over a query through a
// QueryTableModel. The grid's current row and the query's current row follow each other:
// choosing a row moves the query, and followQuery() shows the query's row.
//
// It holds its built-in column layout (set by its panel) and the layout shown now, which
// the user changes by dragging and resizing columns; layouts are saved to and loaded from
// small INI files, one group per column in display order (field, title, width,
// visibility). Columns are matched by field: a loaded layout takes alignment and format
// from the built-in one, skips fields the grid does not have and appends the built-in
// columns it does not mention.
class ListGrid : public QTableView {
  Q_OBJECT
 public:
  explicit ListGrid(QWidget* parent = nullptr);

  QueryTableModel* queryModel() const { return model_; }
  void setQuery(db::Query* query);
  db::Query* query() const;

  void setBuiltInLayout(const GridLayout& columns);  // and shows it
  const GridLayout& builtInLayout() const { return builtIn_; }
  GridLayout currentLayout() const;
  void applyLayout(const GridLayout& columns);
  void restoreBuiltInLayout() { applyLayout(builtIn_); }

  // False when the file cannot be written.
  bool saveLayout(const QString& path) const;
  // False, with the built-in layout shown, when the file is missing, unreadable or holds
  // no usable layout; never shows a message.
  bool loadLayout(const QString& path);
  // "colunas_" + name + ".ini", or + "_padrao.ini" for the built-in layout's file.
  static QString layoutFileName(const QString& layoutName, bool builtIn = false);

  // The narrowest the column may be: its widest value whole, with the cell's margins; 0 for
  // a column whose values may show cut.
  int minimumWidth(const GridColumn& column) const;
  // The widest text `column`'s format shows; empty for a plain text.
  static QString widestFormatted(const QString& format);

  // The query's current row becomes the grid's current row (fetching up to it).
  void followQuery();
  // Detached, the grid shows no rows and leaves the query alone while it is reopened;
  // attaching shows it again, follows its current row, repaints and enables the grid.
  void detachData();
  void attachData();

 protected:
  void updateGeometries() override;

 private:
  // Qt asks for more rows only while the last row of column 0 shows, which never happens
  // when column 0 is hidden: ask whenever the last row is within the viewport.
  void fillViewport();
  // The rows of a known count that the viewport shows are fetched.
  void exposeVisibleRows();
  int logicalIndexOf(const QString& field) const;
  int textWidth(const QString& text) const;
  // The columns that keep their values whole widen to the rows that show now.
  void widenToValues();
  void scheduleWiden();
  void rowChosen(const QModelIndex& current);

  QueryTableModel* model_;
  GridLayout builtIn_;
  QVector<int> widths_;  // by logical column; kept while a column is hidden
  bool following_ = false;
  bool fillPending_ = false;
  bool widenPending_ = false;
};
