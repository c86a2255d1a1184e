#pragma once

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

#include "db/FirebirdApi.h"
#include "db/RowStore.h"

namespace db {

class Transaction;

// The buffer a prepared statement writes its output row into (a fetched row, or the row of
// a RETURNING), and the decoding of its columns into values: null is an invalid QVariant,
// integers int, doubles double, texts QString, dates QDateTime, text blobs QString.
class OutputMessage {
 public:
  // The blobs of a row are read in tr.
  OutputMessage(Transaction& tr, fb::Handle<Firebird::IMessageMetadata> meta);

  Firebird::IMessageMetadata* metadata() const { return meta_.get(); }
  void* data() { return buffer_.data(); }
  int count() const { return static_cast<int>(columns_.size()); }
  // The columns' names, upper case; duplicates get 1, 2, ... appended, as data sets name them.
  const QStringList& names() const { return names_; }

  // Column col of the row in the buffer.
  QVariant value(int col) const;
  // The same for a number column, null read as 0, without a QVariant for a double.
  double number(int col) const;
  // Keeps the row in the buffer as the store's last row.
  void appendRowTo(RowStore& store) const;

 private:
  QVariant blob(int col) const;
  void keep(int col, RowStore& store, int at) const;

  // Where each column lies in the buffer and what it holds, read once rather than asked of
  // the metadata for every value.
  struct Column {
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned type = 0;
    unsigned length = 0;
    unsigned subType = 0;
    int scale = 0;
  };

  Transaction* tr_;
  fb::Handle<Firebird::IMessageMetadata> meta_;
  std::vector<quint64> buffer_;
  std::vector<Column> columns_;
  QStringList names_;
  mutable RowStore one_{1};  // where value() makes its value
};

}  // namespace db
