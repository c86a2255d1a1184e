/*
 * Answers what handlers ask about the row being laid out, with null, 0 or the whole report as the
 * fallback.
 */
#include "print/ReportContext.h"

#include "print/RowSource.h"

namespace print {

QVariant RowView::value(const QString& column) const {
  return source_ && row_ >= 0 ? source_->value(row_, column) : QVariant();
}

double ReportContext::total(const QString& name) const {
  if (!totalIndex_) return 0;
  const auto it = totalIndex_->constFind(name);
  return it == totalIndex_->constEnd() ? 0 : totals_.value(*it);
}

int ReportContext::groupRow(int level) const {
  // With row_ 7 in a group that began at row 5, the result is 7 - 5 + 1 = 3.
  const int start = level >= 0 && level < groupStart_.size() ? groupStart_[level] : 0;
  return row_ - start + 1;
}

}  // namespace print
