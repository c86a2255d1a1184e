#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "db/FirebirdApi.h"

namespace db {

class Transaction;

// The parameters of a prepared statement as the engine takes them: each one coerced to the
// natural type of its value (integer, double, timestamp, text, text blob), its text converted
// and refused when the database cannot hold it, before anything runs. Values are looked up
// by the parameters' names, upper case; a name with no value is null.
class InputMessage {
 public:
  // `writes` is yes for a statement that stores its parameters: a text longer than its
  // column is refused rather than cut. Text blobs are written in tr here.
  InputMessage(Transaction& tr, Firebird::IStatement& statement, bool writes,
               const QStringList& names, const QHash<QString, QVariant>& values);

  Firebird::IMessageMetadata* metadata() const { return meta_.get(); }
  void* data() { return buffer_.empty() ? nullptr : buffer_.data(); }

 private:
  void coerce(Firebird::IMessageMetadata& described, Firebird::IMetadataBuilder& b, unsigned i,
              const QVariant& v);
  void write(unsigned i, const QVariant& v);
  void writeBlob(const QByteArray& bytes, unsigned char* p);

  Transaction& tr_;
  bool writes_;
  QStringList names_;
  fb::Handle<Firebird::IMessageMetadata> meta_;
  std::vector<quint64> buffer_;
  std::vector<QByteArray> texts_;
};

}  // namespace db
