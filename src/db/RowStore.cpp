/*
 * Packs rows into flat arrays as they arrive and makes a QVariant of a cell when it is read. A
 * cell is eight bytes in bits_ plus a Kind that tells how to read them; for texts and other values
 * the eight bytes hold a place in a pool. Filling goes row by row: addRow first, then the setters,
 * which write to the last row only.
 */
#include "db/RowStore.h"

#include <cstring>

#include "db/Timestamp.h"

namespace db {

namespace {

quint64 bitsOf(double d) {
  quint64 b = 0;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

double doubleOf(quint64 b) {
  double d = 0;
  std::memcpy(&d, &b, sizeof d);
  return d;
}

// A text's place in the pool: its offset above, its length in the low 16 bits (no column of
// the engine holds more than 32,767 bytes).
constexpr int kLengthBits = 16;

}  // namespace

void RowStore::reset(int columns) {
  columns_ = columns;
  rows_ = 0;
  // clear() would keep the capacity; swapping with an empty vector gives it back.
  std::vector<quint64>().swap(bits_);
  std::vector<Kind>().swap(kinds_);
  texts_ = QByteArray();
  values_ = QVector<QVariant>();
}

void RowStore::clearRows() {
  rows_ = 0;
  bits_.clear();
  kinds_.clear();
  texts_.resize(0);
  values_.clear();
}

void RowStore::addRow() {
  ++rows_;
  // New cells start as Null, so a column no setter touches reads as null.
  bits_.resize(std::size_t(rows_) * columns_, 0);
  kinds_.resize(bits_.size(), Kind::Null);
}

void RowStore::set(int col, Kind kind, quint64 bits) {
  const std::size_t at = cell(rows_ - 1, col);
  kinds_[at] = kind;
  bits_[at] = bits;
}

// With 10 bytes in the pool, a text of 3 is stored as (10 << 16) | 3 = 655363. The place is
// computed before the append, while the pool's size is still the new text's offset.
void RowStore::setText(int col, const char* latin1, int length) {
  set(col, Kind::Text, (quint64(texts_.size()) << kLengthBits) | quint64(length));
  texts_.append(latin1, length);
}

void RowStore::setWhole(int col, qint64 value, bool wide) {
  set(col, wide ? Kind::Int64 : Kind::Int, quint64(value));
}

void RowStore::setDouble(int col, double value) { set(col, Kind::Double, bitsOf(value)); }

void RowStore::setDate(int col, ISC_DATE date) { set(col, Kind::Date, quint64(quint32(date))); }

// The day goes in the upper 32 bits and the time in the lower; value() splits them the same way.
void RowStore::setTimestamp(int col, ISC_TIMESTAMP timestamp) {
  set(col, Kind::Timestamp,
      (quint64(quint32(timestamp.timestamp_date)) << 32) | timestamp.timestamp_time);
}

void RowStore::setTime(int col, ISC_TIME time) { set(col, Kind::Time, time); }

void RowStore::setBool(int col, bool value) { set(col, Kind::Bool, value ? 1 : 0); }

void RowStore::setValue(int col, const QVariant& value) {
  set(col, Kind::Value, quint64(values_.size()));
  values_.append(value);
}

QVariant RowStore::value(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= columns_) return {};
  const std::size_t at = cell(row, col);
  const quint64 b = bits_[at];
  switch (kinds_[at]) {
    case Kind::Null:
      return {};
    case Kind::Text:
      return QString::fromLatin1(texts_.constData() + (b >> kLengthBits),
                                 qsizetype(b & ((1u << kLengthBits) - 1)));
    case Kind::Int:
      return int(qint64(b));
    case Kind::Int64:
      return qint64(b);
    case Kind::Double:
      return doubleOf(b);
    case Kind::Date: {
      const auto d = static_cast<ISC_DATE>(quint32(b));
      // These entries depend on the day alone, so they stay valid when the rows are cleared.
      auto day = days_.constFind(d);
      if (day == days_.cend()) day = days_.insert(d, timestamp::toDateTime({d, 0}));
      return *day;
    }
    case Kind::Timestamp:
      return timestamp::toDateTime(
          {static_cast<ISC_DATE>(quint32(b >> 32)), static_cast<ISC_TIME>(quint32(b))});
    case Kind::Time:
      // The engine counts ten-thousandths of a second: 36,000,000 / 10 is 3,600,000 ms, which is
      // 01:00.
      return QTime::fromMSecsSinceStartOfDay(static_cast<int>(b / 10));
    case Kind::Bool:
      return b != 0;
    case Kind::Value:
      return values_[qsizetype(b)];
  }
  return {};
}

double RowStore::number(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= columns_) return 0;
  const std::size_t at = cell(row, col);
  // Doubles skip the QVariant; a null comes out as 0.
  if (kinds_[at] == Kind::Double) return doubleOf(bits_[at]);
  return value(row, col).toDouble();
}

}  // namespace db
