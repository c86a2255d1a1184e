/*
 * Decodes the raw row a Firebird statement leaves in a buffer. The constructor sizes the buffer
 * and records each column's place and type from the metadata; keep() then relies on that record to
 * turn one column into a RowStore cell. Both value() and appendRowTo() go through keep(), so a
 * value is the same whether read at once or stored. Blob contents are not in the buffer and are
 * fetched through the transaction when the column is decoded.
 */
#include "db/OutputMessage.h"

#include <ibase.h>

#include <cstring>

#include "db/Database.h"
#include "db/Transaction.h"

namespace db {

using namespace Firebird;

namespace {

// Scale is the negative power of ten of a fixed-point number: raw 12345 with scale -2 is divided
// twice and gives 123.45.
double scaled(qint64 raw, int scale) {
  double d = static_cast<double>(raw);
  for (int s = scale; s < 0; ++s) d /= 10;
  return d;
}

// Copies the bytes instead of casting the pointer, so p need not be aligned for T.
template <class T>
T read(const unsigned char* p) {
  T x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

}  // namespace

OutputMessage::OutputMessage(Transaction& tr, fb::Handle<IMessageMetadata> meta)
    : tr_(&tr), meta_(std::move(meta)) {
  fb::guarded([&] {
    fb::Status st;
    // Rounds the length up to whole 8-byte words and adds one: 20 bytes take 4 words. The buffer
    // is thus aligned and never empty.
    buffer_.assign((meta_->getMessageLength(&st) + 7) / 8 + 1, 0);
    const unsigned count = meta_->getCount(&st);
    columns_.assign(count, {});
    for (unsigned i = 0; i < count; ++i) {
      Column& c = columns_[i];
      c.offset = meta_->getOffset(&st, i);
      c.nullOffset = meta_->getNullOffset(&st, i);
      // The lowest bit of a Firebird type only says that the column may be null. It is cleared so
      // that the type matches the cases in keep().
      c.type = meta_->getType(&st, i) & ~1u;
      c.length = meta_->getLength(&st, i);
      c.subType = static_cast<unsigned>(meta_->getSubType(&st, i));
      c.scale = meta_->getScale(&st, i);
      const char* alias = meta_->getAlias(&st, i);
      if (!alias || !*alias) alias = meta_->getField(&st, i);
      const QString base = QString::fromLatin1(alias ? alias : "").toUpper();
      QString name = base;
      // Tries suffixes until the name is free: three columns called ID become ID, ID1 and ID2.
      for (int k = 1; names_.contains(name); ++k) name = base + QString::number(k);
      names_ << name;
    }
  });
}

// The one decoding of column col of the row in the buffer, whether its value is made at once
// or kept: into cell `at` of the store's last row.
void OutputMessage::keep(int col, RowStore& store, int at) const {
  const Column& c = columns_[col];
  const auto* buf = reinterpret_cast<const unsigned char*>(buffer_.data());
  // A non-zero indicator means null: the cell is left just as addRow() made it.
  if (read<short>(buf + c.nullOffset)) return;
  const unsigned char* p = buf + c.offset;
  const auto whole = [&](qint64 x, bool wide) {
    if (c.scale < 0) return store.setDouble(at, scaled(x, c.scale));
    store.setWhole(at, x, wide);
  };
  switch (c.type) {
    case SQL_VARYING:
      // A varying text starts with its two-byte length, and the characters follow.
      return store.setText(at, reinterpret_cast<const char*>(p + 2), read<unsigned short>(p));
    case SQL_TEXT: {
      // CHAR(n) comes blank-padded
      int length = static_cast<int>(c.length);
      while (length > 0 && p[length - 1] == ' ') --length;
      return store.setText(at, reinterpret_cast<const char*>(p), length);
    }
    case SQL_SHORT:
      return whole(read<short>(p), false);
    case SQL_LONG:
      return whole(read<qint32>(p), false);
    case SQL_INT64:
      return whole(read<qint64>(p), true);
    case SQL_FLOAT:
      return store.setDouble(at, double(read<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return store.setDouble(at, read<double>(p));
    case SQL_TIMESTAMP:
      return store.setTimestamp(at, read<ISC_TIMESTAMP>(p));
    case SQL_TYPE_DATE:
      return store.setDate(at, read<ISC_DATE>(p));
    case SQL_TYPE_TIME:
      return store.setTime(at, read<ISC_TIME>(p));
    case SQL_BOOLEAN:
      return store.setBool(at, *p != 0);
    case SQL_BLOB:
      return store.setValue(at, blob(col));
    default:
      return;  // a type no column of ours has: null
  }
}

// Each call overwrites the single row of one_, even though the method is const, so two threads
// must not call it on the same message.
QVariant OutputMessage::value(int col) const {
  // Made through a one-row store, so that a value read at once is made as a kept one is.
  one_.clearRows();
  one_.addRow();
  keep(col, one_, 0);
  return one_.value(0, 0);
}

void OutputMessage::appendRowTo(RowStore& store) const {
  store.addRow();
  for (int col = 0; col < count(); ++col) keep(col, store, col);
}

QVariant OutputMessage::blob(int col) const {
  const Column& c = columns_[col];
  auto id = read<ISC_QUAD>(reinterpret_cast<const unsigned char*>(buffer_.data()) + c.offset);
  QByteArray bytes;
  Database& db = tr_->database();
  IAttachment* att = db.attachment();
  ITransaction* tra = tr_->handle();
  Database::Call call(db);
  fb::guarded([&] {
    fb::Status st;
    fb::Handle<IBlob> blob(att->openBlob(&st, tra, &id, 0, nullptr));
    char chunk[32768];
    for (;;) {
      unsigned got = 0;
      const int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
      // RESULT_SEGMENT means the segment was larger than the chunk: this part is kept and the next
      // call brings more. Any other result but RESULT_OK ends the loop.
      if (rc != IStatus::RESULT_OK && rc != IStatus::RESULT_SEGMENT) break;
      bytes.append(chunk, got);
    }
    blob->close(&st);
    // A successful close already frees the blob interface, so the handle must not free it again.
    blob.release();
  });
  if (c.subType == 1) return QString::fromLatin1(bytes);
  return bytes;
}

// Reads a double straight from the buffer; other types take the longer way through value(), where
// a null also ends up as 0.
double OutputMessage::number(int col) const {
  const Column& c = columns_[col];
  if (c.type != SQL_DOUBLE) return value(col).toDouble();
  const auto* buf = reinterpret_cast<const unsigned char*>(buffer_.data());
  if (read<short>(buf + c.nullOffset)) return 0;
  return read<double>(buf + c.offset);
}

}  // namespace db
