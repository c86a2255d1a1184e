#pragma once

#include <QString>
#include <QVariant>

// Numbers, money and dates as the program shows them: Brazilian separators (1.234,50) and
// dates dd/mm/yyyy.
namespace ui {

// `value` with `decimals` places, a comma before them and, when `grouping`, a full stop
// between thousands.
QString formatNumber(double value, int decimals, bool grouping = true);

// A value of a query column shown through a display format:
//  - numbers: a pattern such as "#,##0.00" (a ',' before the point groups thousands, each
//    '0' after it is a place always shown, each '#' one shown when not zero); text around
//    the pattern is kept ("0.00 %");
//  - dates and times: "dd/mm/yyyy", "hh:nn", "dd/mm/yyyy hh:nn:ss" (mm month, nn minutes);
//  - an empty format shows texts as they are, whole numbers plainly, other numbers with as
//    many places as they need and dates as dd/mm/yyyy (with the time when it is not
//    midnight).
// Null shows as an empty text.
QString formatValue(const QVariant& value, const QString& format);

// The number a user typed: "1.234,50", "1234,5", "-12", "1.5" (a single point not
// followed by exactly three digits is a decimal point). Blank or unparsable text reads 0,
// with *ok false.
double parseNumber(const QString& text, bool* ok = nullptr);

// Qt's date pattern for a display format written with mm for months and nn for minutes.
QString qtDatePattern(const QString& format);

}  // namespace ui
