#pragma once

#include <ibase.h>

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QVariant>
#include <QVector>
#include <vector>

namespace db {

// The rows a cursor keeps, stored the way the engine sent them: eight bytes a cell, the texts
// in one Latin-1 pool, made into values only when read. A list of 100,000 orders kept as
// values took about 1.6 kB a row; stored this way it takes its cells and its letters.
class RowStore {
 public:
  explicit RowStore(int columns = 0) { reset(columns); }
  // Sets the number of columns and forgets every row, giving their memory back.
  void reset(int columns);
  // Forgets every row, keeping the memory for the next ones.
  void clearRows();
  int rowCount() const { return rows_; }
  int columnCount() const { return columns_; }

  // Appends a row of nulls; the setters below fill the cells of the last row.
  void addRow();
  void setText(int col, const char* latin1, int length);
  void setWhole(int col, qint64 value, bool wide);
  void setDouble(int col, double value);
  void setDate(int col, ISC_DATE date);
  void setTimestamp(int col, ISC_TIMESTAMP timestamp);
  void setTime(int col, ISC_TIME time);
  void setBool(int col, bool value);
  // Anything else (a blob's contents), kept as the value itself.
  void setValue(int col, const QVariant& value);

  // Read as the engine's row would be: null an invalid value, texts QString, integers int or
  // qlonglong, dates QDateTime at local midnight, times QTime.
  QVariant value(int row, int col) const;
  double number(int row, int col) const;

 private:
  enum class Kind : quint8 { Null, Text, Int, Int64, Double, Date, Timestamp, Time, Bool, Value };

  std::size_t cell(int row, int col) const { return std::size_t(row) * columns_ + col; }
  void set(int col, Kind kind, quint64 bits);

  int columns_ = 0;
  int rows_ = 0;
  std::vector<quint64> bits_;
  std::vector<Kind> kinds_;
  QByteArray texts_;
  QVector<QVariant> values_;
  // Local midnight of each day read so far: the C library looks the time zone up on every
  // conversion, and a list repeats its dates many times.
  mutable QHash<ISC_DATE, QDateTime> days_;
};

}  // namespace db
