#include "ui/QueryTableModel.h"

#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "db/DbError.h"
#include "db/Query.h"
#include "ui/DialogService.h"
#include "ui/DisplayFormat.h"

QueryTableModel::QueryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryTableModel::setQuery(db::Query* query) {
  beginResetModel();
  query_ = query;
  failed_ = false;
  known_ = -1;
  queryColumns_.clear();
  rows_ = rowsToShow();
  endResetModel();
}

void QueryTableModel::setColumns(const GridLayout& columns) {
  queryColumns_.clear();
  if (columns.size() != columns_.size()) {
    beginResetModel();
    columns_ = columns;
    endResetModel();
    return;
  }
  columns_ = columns;
  if (!columns_.isEmpty()) {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
  }
}

void QueryTableModel::setColumnTitle(int column, const QString& title) {
  if (column < 0 || column >= columns_.size() || columns_[column].title == title) return;
  columns_[column].title = title;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

bool QueryTableModel::usable() const { return attached_ && query_ && query_->isOpen(); }

int QueryTableModel::rowsToShow() const {
  if (!usable()) return 0;
  const int fetched = query_->rowCount();
  // A count taken apart can be off by the rows other stations wrote since: the query's end
  // settles it.
  if (known_ < 0 || failed_ || (query_->atEnd() && known_ > fetched)) return fetched;
  return std::max(fetched, known_);
}

int QueryTableModel::queryColumn(int column) const {
  if (queryColumns_.size() != columns_.size()) {
    queryColumns_.resize(columns_.size());
    for (int c = 0; c < columns_.size(); ++c)
      queryColumns_[c] = query_->columnIndex(columns_[c].field);
  }
  return queryColumns_.value(column, -1);
}

void QueryTableModel::setKnownRowCount(int rows) {
  known_ = rows < 0 ? -1 : rows;
  if (usable()) showNewRows();
}

void QueryTableModel::detach() {
  beginResetModel();
  attached_ = false;
  rows_ = 0;
  known_ = -1;
  endResetModel();
}

void QueryTableModel::attach() {
  beginResetModel();
  attached_ = true;
  failed_ = false;
  queryColumns_.clear();
  rows_ = rowsToShow();
  endResetModel();
}

void QueryTableModel::showNewRows() {
  const int now = rowsToShow();
  if (now > rows_) {
    beginInsertRows({}, rows_, now - 1);
    rows_ = now;
    endInsertRows();
  } else if (now < rows_) {
    beginRemoveRows({}, now, rows_ - 1);
    rows_ = now;
    endRemoveRows();
  }
}

void QueryTableModel::fetchUpTo(int rows) {
  // A view asking again while it takes in what this fetch announced gets it with this one.
  if (!usable() || failed_ || fetching_) return;
  const QScopedValueRollback<bool> busy(fetching_, true);
  const int before = query_->rowCount();
  // Reaching the last row a count promised, one more is asked for: the answer that there is
  // none ends the cursor, and the engine lets go of what it held for it (a sort of the whole
  // list) instead of keeping it while the list stays on screen.
  if (known_ >= 0 && rows >= known_) rows = known_ + 1;
  try {
    if (rows > before && !query_->atEnd()) query_->fetchMore(rows - before);
  } catch (const std::exception& e) {
    fetchFailed(db::userMessage(e));
  }
  // Rows a known count showed already now have their values.
  const int filled = std::min(query_->rowCount(), rows_);
  if (filled > before && !columns_.isEmpty())
    emit dataChanged(index(before, 0), index(filled - 1, columnCount() - 1));
  showNewRows();
}

void QueryTableModel::fetchFailed(const QString& text) {
  // The view called us from its painting or scrolling: report after it is done.
  failed_ = true;
  QTimer::singleShot(0, this, [text] {
    DialogService::instance().message(DialogService::Kind::Error, applicationTitle(), text);
  });
}

void QueryTableModel::exposeRows(int row) { fetchUpTo(row + 1); }

bool QueryTableModel::canFetchMore(const QModelIndex& parent) const {
  if (parent.isValid() || !usable() || failed_) return false;
  // Rows within a known count come as their view exposes them; only rows beyond it are
  // fetched the view's way.
  return rows_ < query_->rowCount() || (!query_->atEnd() && query_->rowCount() >= rows_);
}

void QueryTableModel::fetchMore(const QModelIndex& parent) {
  if (parent.isValid() || !usable() || failed_) return;
  if (rows_ < query_->rowCount())
    showNewRows();
  else
    fetchUpTo(query_->rowCount() + kBatch);
}

int QueryTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int QueryTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_.size()) return {};
  const GridColumn& column = columns_[index.column()];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
      // A row of a known count not fetched yet reads empty until its view exposes it.
      if (!usable() || index.row() >= query_->rowCount()) return {};
      const QVariant value = query_->value(index.row(), queryColumn(index.column()));
      return role == Qt::EditRole ? value : QVariant(ui::formatValue(value, column.format));
    }
    case Qt::TextAlignmentRole:
      return static_cast<int>(column.alignment);
    default:
      return {};
  }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && section >= 0 && section < columns_.size()) {
    if (role == Qt::DisplayRole) return columns_[section].title;
    if (role == Qt::TextAlignmentRole) return static_cast<int>(columns_[section].alignment);
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
