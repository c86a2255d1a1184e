#include "ui/DisplayFormat.h"

#include "db/Format.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace ui {

namespace {

// Formats by the first run of pattern characters and keeps the text around it: 12.5 with "0.00 %"
// gives "12,50 %". A format without such a run is returned as it is, without the value.
QString formatPattern(double value, const QString& format) {
  static const QRegularExpression core(QStringLiteral("[#0,.]+"));
  const QRegularExpressionMatch m = core.match(format);
  if (!m.hasMatch()) return format;
  const QString pattern = m.captured(0);
  const qsizetype point = pattern.indexOf(QLatin1Char('.'));
  const QString integral = point < 0 ? pattern : pattern.left(point);
  const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
  const int minPlaces = static_cast<int>(fraction.count(QLatin1Char('0')));
  const int maxPlaces = minPlaces + static_cast<int>(fraction.count(QLatin1Char('#')));
  QString text = formatNumber(value, maxPlaces, integral.contains(QLatin1Char(',')));
  // Optional places: drop trailing zeros down to the places always shown.
  if (maxPlaces > minPlaces) {
    int drop = 0;
    while (drop < maxPlaces - minPlaces && text.endsWith(QLatin1Char('0'))) {
      text.chop(1);
      ++drop;
    }
    // The comma goes only when no place is left. With "#,##0.##", 1234.5 becomes "1.234,50" and
    // then "1.234,5", while 1234 becomes "1.234,00" and then "1.234".
    if (drop == maxPlaces && text.endsWith(QLatin1Char(','))) text.chop(1);
  }
  return format.left(m.capturedStart(0)) + text + format.mid(m.capturedEnd(0));
}

}  // namespace

QString formatNumber(double value, int decimals, bool grouping) {
  return format::number(value, decimals, grouping);
}

QString qtDatePattern(const QString& format) {
  QString qt = format;
  // Months must become MM before nn becomes mm, or the minutes would turn into months too:
  // "dd/mm/yyyy hh:nn" ends as "dd/MM/yyyy HH:mm".
  qt.replace(QLatin1String("mm"), QLatin1String("MM"));
  qt.replace(QLatin1String("nn"), QLatin1String("mm"));
  qt.replace(QLatin1String("hh"), QLatin1String("HH"));
  // As in "hh:mm", mm right after the hours means minutes.
  static const QRegularExpression minutes(QStringLiteral("(H+[^A-Za-z]*)MM"));
  qt.replace(minutes, QStringLiteral("\\1mm"));
  return qt;
}

QString formatValue(const QVariant& value, const QString& format) {
  if (value.isNull() || !value.isValid()) return {};
  if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate ||
      value.typeId() == QMetaType::QTime) {
    QDateTime dt;
    if (value.typeId() == QMetaType::QTime)
      dt = QDateTime(QDate(1899, 12, 30), value.toTime());
    else
      dt = value.toDateTime();
    if (!dt.isValid()) return {};
    if (format.isEmpty()) {
      const bool midnight = dt.time() == QTime(0, 0);
      return dt.toString(midnight ? QStringLiteral("dd/MM/yyyy")
                                  : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return dt.toString(qtDatePattern(format));
  }
  if (format::isNumber(value)) {
    if (!format.isEmpty()) return formatPattern(value.toDouble(), format);
    if (format::isWholeNumber(value)) return QString::number(value.toLongLong());
    return format::general(value.toDouble());
  }
  return value.toString();
}

double parseNumber(const QString& text, bool* ok) {
  QString s = text.trimmed();
  s.remove(QLatin1Char(' '));
  bool parsed = false;
  double value = 0;
  if (!s.isEmpty()) {
    // A comma settles that points are thousands: "1.234,50" becomes "1234.50". Without one, a
    // single point is judged by the digits after it, so "1.5" stays 1.5, and several points all
    // go: "1.234.567" reads 1234567.
    if (s.contains(QLatin1Char(','))) {
      s.remove(QLatin1Char('.'));
      s.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (s.count(QLatin1Char('.')) == 1) {
      const qsizetype after = s.size() - s.indexOf(QLatin1Char('.')) - 1;
      if (after == 3) s.remove(QLatin1Char('.'));  // 1.234 is a thousand and more
    } else {
      s.remove(QLatin1Char('.'));
    }
    value = s.toDouble(&parsed);
    if (!parsed || !std::isfinite(value)) {
      parsed = false;
      value = 0;
    }
  }
  if (ok) *ok = parsed;
  return value;
}

}  // namespace ui
