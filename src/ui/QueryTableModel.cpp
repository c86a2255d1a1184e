#include "ui/QueryTableModel.h"

#include <QGuiApplication>
#include <QTimer>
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
  rows_ = usable() ? query_->rowCount() : 0;
  endResetModel();
}

void QueryTableModel::setColumns(const GridLayout& columns) {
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

void QueryTableModel::detach() {
  beginResetModel();
  attached_ = false;
  rows_ = 0;
  endResetModel();
}

void QueryTableModel::attach() {
  beginResetModel();
  attached_ = true;
  failed_ = false;
  rows_ = usable() ? query_->rowCount() : 0;
  endResetModel();
}

void QueryTableModel::showNewRows() {
  const int now = query_->rowCount();
  if (now <= rows_) return;
  beginInsertRows({}, rows_, now - 1);
  rows_ = now;
  endInsertRows();
}

void QueryTableModel::fetchFailed(const QString& text) {
  // The view called us from its painting or scrolling: report after it is done.
  failed_ = true;
  QTimer::singleShot(0, this, [text] {
    DialogService::instance().message(DialogService::Kind::Error,
                                      QGuiApplication::applicationDisplayName(), text);
  });
}

void QueryTableModel::exposeRows(int row) {
  if (!usable() || failed_) return;
  try {
    if (row >= query_->rowCount() && !query_->atEnd())
      query_->fetchMore(row - query_->rowCount() + 1);
  } catch (const db::DbError& e) {
    fetchFailed(e.text());
  } catch (const std::exception& e) {
    fetchFailed(QString::fromUtf8(e.what()));
  }
  showNewRows();
}

bool QueryTableModel::canFetchMore(const QModelIndex& parent) const {
  if (parent.isValid() || !usable() || failed_) return false;
  return rows_ < query_->rowCount() || !query_->atEnd();
}

void QueryTableModel::fetchMore(const QModelIndex& parent) {
  if (parent.isValid() || !usable() || failed_) return;
  if (rows_ >= query_->rowCount()) exposeRows(query_->rowCount() + batch_ - 1);
  showNewRows();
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
      if (!usable()) return {};
      return ui::formatValue(query_->value(index.row(), query_->columnIndex(column.field)),
                             column.format);
    case Qt::EditRole:
      if (!usable()) return {};
      return query_->value(index.row(), query_->columnIndex(column.field));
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
