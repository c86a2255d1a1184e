#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

namespace print {

class RowSource;

// One row of a report's data, by column name.
class RowView {
 public:
  RowView(const RowSource* source, int row) : source_(source), row_(row) {}

  // The row's number from 0; -1 when the report has no data.
  int row() const { return row_; }
  QVariant value(const QString& column) const;
  bool isNull(const QString& column) const { return value(column).isNull(); }
  QString asString(const QString& column) const { return value(column).toString(); }
  double asDouble(const QString& column) const { return value(column).toDouble(); }
  int asInteger(const QString& column) const { return value(column).toInt(); }
  QDateTime asDateTime(const QString& column) const { return value(column).toDateTime(); }

 protected:
  const RowSource* source_;
  int row_;
};

// What computed texts and before-print handlers see while a band is laid out: the row being
// printed (for a group footer, the group's last row; for the summary, the last row), the page
// number and the running state.
class ReportContext : public RowView {
 public:
  ReportContext() : RowView(nullptr, -1) {}

  int pageNumber() const { return page_; }
  // A running total of the report (see Report::addTotal); 0 for an unknown name.
  double total(const QString& name) const;
  // Which row of its group at `level` the current row is, from 1; with a level below 0, of the
  // whole report.
  int groupRow(int level) const;
  bool isFirstInGroup(int level) const { return groupRow(level) == 1; }

 private:
  friend class PageModelBuilder;
  int page_ = 0;
  const QHash<QString, int>* totalIndex_ = nullptr;
  QVector<double> totals_;
  QVector<int> groupStart_;  // first row of the current group, per level
};

}  // namespace print
