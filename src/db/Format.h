#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// The display formats every screen and report shows numbers and dates in (Brazilian locale).
namespace format {

// `decimals` places after a comma and, when `grouping`, a full stop between thousands;
// halves round away from zero as the value reads to 15 significant digits.
QString number(double value, int decimals, bool grouping = true);

// "#,##0.00": two decimals, thousands grouped: 1.234,50; -1.234,50; 0,00. Halves round away
// from zero as the value reads to 15 significant digits, so 2.675 shows 2,68.
QString money(double value);

// The general number format: shortest form, no trailing zeros, up to 15 significant digits,
// no grouping (10; 2,5; 1234,5). Scientific (1E15, 1E-6) only from 16 integer digits or
// below 0,00001.
QString general(double value);

// "dd/MM/yyyy"; empty for a null or invalid date.
QString date(const QDateTime& value);

// Kinds of value a query column or a parameter holds.
bool isWholeNumber(const QVariant& value);  // any integer type
bool isFraction(const QVariant& value);     // double or float
inline bool isNumber(const QVariant& value) { return isWholeNumber(value) || isFraction(value); }

}  // namespace format
