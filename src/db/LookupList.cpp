#include "db/LookupList.h"

#include "db/Query.h"

namespace db {

LookupList::LookupList(Transaction& read, QStringList lines, QObject* parent)
    : QAbstractListModel(parent), read_(read), lines_(std::move(lines)) {}

LookupList::~LookupList() = default;

void LookupList::open() { open_ = true; }

void LookupList::close() {
  open_ = false;
  filled_ = false;
  replaceRows({}, {});
}

void LookupList::reopen() {
  open_ = true;
  if (filled_) read();
}

void LookupList::fill() {
  open_ = true;
  if (!filled_) read();
}

void LookupList::setParam(const QString& name, const QVariant& value) {
  params_.insert(name, value);
}

void LookupList::read() {
  Query q(read_, lines_);
  for (auto it = params_.cbegin(); it != params_.cend(); ++it) q.setParam(it.key(), it.value());
  q.open();
  QVector<int> keys;
  QStringList texts;
  // Rows are read one by one into the two columns kept, not kept whole by the statement.
  q.forEachRow([&] {
    keys.append(q.fetched(0).toInt());
    texts.append(q.fetched(1).toString());
  });
  q.close();
  filled_ = true;
  replaceRows(std::move(keys), std::move(texts));
}

void LookupList::replaceRows(QVector<int> keys, QStringList texts) {
  if (keys == keys_ && texts == texts_) return;
  beginResetModel();
  keys_ = std::move(keys);
  texts_ = std::move(texts);
  rowByKey_.clear();
  rowByKey_.reserve(keys_.size());
  // The first row of a key wins, as a search from the top finds it.
  for (int row = static_cast<int>(keys_.size()) - 1; row >= 0; --row)
    rowByKey_.insert(keys_[row], row);
  endResetModel();
}

int LookupList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(keys_.size());
}

QVariant LookupList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= keys_.size()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return texts_[index.row()];
    case Qt::UserRole:
      return keys_[index.row()];
    default:
      return {};
  }
}

}  // namespace db
