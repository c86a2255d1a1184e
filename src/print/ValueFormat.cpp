/*
 * Turns database values into report text. Each factory returns a formatter without state, while
 * defaultText picks the form from the value's own type when an element has no formatter.
 */
#include "print/ValueFormat.h"

#include <QDateTime>

#include "db/Format.h"

namespace print {

namespace {

QDateTime asDateTime(const QVariant& v) {
  // A plain date becomes the start of its day, so both date types share one path.
  if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
  return v.toDateTime();
}

}  // namespace

namespace formats {

ValueFormat money() {
  return [](const QVariant& v) { return v.isNull() ? QString() : format::money(v.toDouble()); };
}

ValueFormat date() {
  return [](const QVariant& v) { return v.isNull() ? QString() : format::date(asDateTime(v)); };
}

ValueFormat dateTime() {
  return [](const QVariant& v) {
    // No null test is needed: a null value converts to an invalid date-time, which prints empty.
    const QDateTime dt = asDateTime(v);
    return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString();
  };
}

ValueFormat general() {
  return [](const QVariant& v) {
    if (v.isNull()) return QString();
    return format::isNumber(v) ? format::general(v.toDouble()) : v.toString();
  };
}

}  // namespace formats

QString defaultText(const QVariant& value) {
  if (value.isNull()) return {};
  if (format::isNumber(value)) return format::general(value.toDouble());
  if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
    const QDateTime dt = asDateTime(value);
    // Midnight counts as no time: 14:30 on a day adds " 14:30:00", 00:00 adds nothing.
    if (dt.time() == QTime(0, 0)) return format::date(dt);
    return format::date(dt) + ' ' + dt.toString(QStringLiteral("hh:mm:ss"));
  }
  return value.toString();
}

}  // namespace print
