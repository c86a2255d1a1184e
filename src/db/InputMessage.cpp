/*
 * Builds the input message of a statement in two passes, both run by the constructor. The first
 * lets coerce replace the described type of each value that is not null, and refuses texts that
 * are too long and numbers that are not finite, so no blob is created for a refused set. The
 * buffer is then sized from the rebuilt metadata, and the second pass has write place each value
 * at its offset. texts_ carries the converted text from one pass to the other.
 */
#include "db/InputMessage.h"

#include <cmath>
#include <cstring>

#include "db/Database.h"
#include "db/Format.h"
#include "db/Latin1.h"
#include "db/Timestamp.h"
#include "db/Transaction.h"

namespace db {

using namespace Firebird;

namespace {

constexpr unsigned kLatin1CharSet = 21;

bool isIntegral(const QVariant& v) {
  return format::isWholeNumber(v) || v.typeId() == QMetaType::Bool;
}

bool isDate(const QVariant& v) {
  return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

// A parameter's text as the database takes it; throws for a character it cannot hold.
QByteArray textOf(const QVariant& v, const QString& field) {
  // Bytes go in as they are; other values pass through the Latin-1 conversion.
  if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
  return latin1::bytes(v.toString(), field);
}

}  // namespace

InputMessage::InputMessage(Transaction& tr, IStatement& statement, bool writes,
                           const QStringList& names, const QHash<QString, QVariant>& values)
    : tr_(tr), writes_(writes), names_(names) {
  Database::Call call(tr_.database());  // text blobs are written to the server here
  fb::guarded([&] {
    fb::Status st;
    meta_.reset(statement.getInputMetadata(&st));
    const unsigned n = meta_->getCount(&st);
    if (n == 0) return;
    texts_.resize(n);
    fb::Handle<IMetadataBuilder> b(meta_->getBuilder(&st));
    for (unsigned i = 0; i < n; ++i) {
      const QVariant v = values.value(names_.value(i));
      // A null keeps its described type: write sets just its indicator.
      if (!v.isNull()) coerce(*meta_.get(), *b.get(), i, v);
    }
    meta_.reset(b->getMetadata(&st));
    // Rounded up to 8-byte words plus a spare: 20 bytes give 4 words.
    buffer_.assign((meta_->getMessageLength(&st) + 7) / 8 + 1, 0);
    for (unsigned i = 0; i < n; ++i) write(i, values.value(names_.value(i)));
  });
}

void InputMessage::coerce(IMessageMetadata& described, IMetadataBuilder& b, unsigned i,
                          const QVariant& v) {
  fb::Status st;
  const QString field = names_.value(i);
  // The low bit of a Firebird type marks it nullable; it is masked to compare, and the + 1 below
  // sets it again.
  const unsigned type = described.getType(&st, i) & ~1u;
  if (isIntegral(v)) {
    b.setType(&st, i, SQL_INT64 + 1);
    // With a column's scale of -2 left in place, 5 would be read as 0.05.
    b.setScale(&st, i, 0);
    b.setLength(&st, i, sizeof(qint64));  // setType leaves the length as described
  } else if (format::isFraction(v)) {
    if (!std::isfinite(v.toDouble()))
      throw DbError::invalidValue(
          QStringLiteral("O campo \"%1\" recebeu um valor que não é um número.")
              .arg(field.toLower()),
          field);
    b.setType(&st, i, SQL_DOUBLE + 1);
    b.setScale(&st, i, 0);
    b.setLength(&st, i, sizeof(double));
  } else if (isDate(v)) {
    b.setType(&st, i, SQL_TIMESTAMP + 1);
    b.setLength(&st, i, sizeof(ISC_TIMESTAMP));
  } else if (type == SQL_BLOB) {
    texts_[i] = textOf(v, field);
    b.setType(&st, i, SQL_BLOB + 1);
    b.setLength(&st, i, sizeof(ISC_QUAD));
  } else {
    const QByteArray& text = texts_[i] = textOf(v, field);
    // A text column takes no more than it was declared with; the database would cut it.
    const bool textColumn = type == SQL_VARYING || type == SQL_TEXT;
    // Writing 11 bytes to a 10-byte column is refused; as a search value the same text passes.
    const qsizetype max = textColumn && writes_
                              ? std::min<qsizetype>(described.getLength(&st, i), latin1::kMaxText)
                              : latin1::kMaxText;
    if (text.size() > max)
      throw DbError::invalidValue(latin1::tooLong(text.size(), max, field), field);
    b.setType(&st, i, SQL_VARYING + 1);
    // An empty text still declares one byte; its real length, 0, goes in the prefix that write
    // stores.
    b.setLength(&st, i, std::max<unsigned>(1, static_cast<unsigned>(text.size())));
    b.setCharSet(&st, i, kLatin1CharSet);
  }
}

void InputMessage::write(unsigned i, const QVariant& v) {
  fb::Status st;
  auto* buf = reinterpret_cast<unsigned char*>(buffer_.data());
  unsigned char* p = buf + meta_->getOffset(&st, i);
  auto* null = reinterpret_cast<short*>(buf + meta_->getNullOffset(&st, i));
  *null = v.isNull() ? -1 : 0;
  if (v.isNull()) return;
  const QByteArray& text = texts_[i];
  // Read from the rebuilt metadata, so it is the type coerce chose.
  const unsigned t = meta_->getType(&st, i) & ~1u;
  if (t == SQL_INT64) {
    const qint64 x = v.toLongLong();
    std::memcpy(p, &x, sizeof x);
  } else if (t == SQL_DOUBLE) {
    const double x = v.toDouble();
    std::memcpy(p, &x, sizeof x);
  } else if (t == SQL_TIMESTAMP) {
    // A date without a time is stored as the start of its day.
    const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
    const ISC_TIMESTAMP ts = timestamp::fromDateTime(dt);
    std::memcpy(p, &ts, sizeof ts);
  } else if (t == SQL_BLOB) {
    writeBlob(text, p);
  } else {
    // A varying text is a two-byte length, then its characters with no terminator: "abc" takes 5
    // bytes.
    const auto len = static_cast<unsigned short>(text.size());  // at most kMaxText
    std::memcpy(p, &len, sizeof len);
    std::memcpy(p + 2, text.constData(), len);
  }
}

void InputMessage::writeBlob(const QByteArray& bytes, unsigned char* p) {
  fb::Status st;
  ISC_QUAD id{};
  fb::Handle<IBlob> blob(
      tr_.database().attachment()->createBlob(&st, tr_.handle(), &id, 0, nullptr));
  // A segment's length must fit 16 bits, so 70000 bytes go as 32768, 32768 and 4464. Empty text
  // sends no segment but still makes a blob, distinct from null.
  for (qsizetype off = 0; off < bytes.size(); off += 32768) {
    const auto len = static_cast<unsigned>(std::min<qsizetype>(32768, bytes.size() - off));
    blob->putSegment(&st, len, bytes.constData() + off);
  }
  blob->close(&st);
  // A successful close has already released the interface, so the handle must forget it; if close
  // throws, the handle still releases it.
  blob.release();
  std::memcpy(p, &id, sizeof id);
}

}  // namespace db
