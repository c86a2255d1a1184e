#pragma once

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace print {

// The rows a report prints, read on as the layout proceeds; how many there are is known only
// at the end. Rows are addressed by number because a group footer still prints the values of
// its group's last row after the layout has looked at the next one.
class RowSource {
 public:
  virtual ~RowSource() = default;
  // Reads on until row `row` (from 0) is there; false when the data ends before it. The layout
  // asks in increasing order, at most one row ahead of the one it prints.
  virtual bool fetch(int row) = 0;
  // A column of a row already fetched; null for an unknown column.
  virtual QVariant value(int row, const QString& column) const = 0;
  // The row the layout is printing, for sources that keep a current row of their own.
  virtual void setCurrent(int /*row*/) {}
  // A layout starts over from the first row (the data may have been read again since).
  virtual void rewind() {}
};

// Rows held in memory, columns by name (case-insensitive).
class MemoryRows : public RowSource {
 public:
  explicit MemoryRows(const QStringList& columns);
  MemoryRows(const QStringList& columns, const QVector<QVariantList>& rows);

  void addRow(const QVariantList& values);
  int rowCount() const { return static_cast<int>(rows_.size()); }

  bool fetch(int row) override { return row >= 0 && row < rowCount(); }
  QVariant value(int row, const QString& column) const override;

 private:
  QHash<QString, int> columns_;
  QVector<QVariantList> rows_;
};

}  // namespace print
