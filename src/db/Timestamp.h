#pragma once

#include <ibase.h>

#include <QDateTime>

// The engine's timestamp: days since 17 November 1858 and the time of day in tenths of a
// millisecond, read and written as local time.
namespace db::timestamp {

inline const QDate kEpoch{1858, 11, 17};

inline ISC_TIMESTAMP fromDateTime(const QDateTime& dt) {
  ISC_TIMESTAMP ts;
  ts.timestamp_date = static_cast<ISC_DATE>(kEpoch.daysTo(dt.date()));
  ts.timestamp_time = static_cast<ISC_TIME>(dt.time().msecsSinceStartOfDay()) * 10;
  return ts;
}

inline QDateTime toDateTime(const ISC_TIMESTAMP& ts) {
  return QDateTime(kEpoch.addDays(ts.timestamp_date),
                   QTime::fromMSecsSinceStartOfDay(static_cast<int>(ts.timestamp_time / 10)));
}

}  // namespace db::timestamp
