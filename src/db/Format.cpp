#include "db/Format.h"

#include <QLocale>

#include <cmath>

namespace format {

namespace {

const QLocale& brazil() {
  static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
  return locale;
}

// |value| (finite, not zero) as 15 significant digits d1 d2 ... d15 and the power of ten of d1.
void significantDigits(double value, QString& digits, int& exponent) {
  const QString e = QString::number(std::fabs(value), 'e', 14);  // "1.25000000000000e+01"
  const int at = e.indexOf('e');
  digits = e.left(at);
  digits.remove('.');
  exponent = e.mid(at + 1).toInt();
}

// The value rounded to `decimals` places, halves away from zero, on its 15 significant
// digits: the binary value of 2.675 lies just below it, yet the user reads and expects 2,68.
double rounded(double value, int decimals) {
  if (!std::isfinite(value) || value == 0) return value;
  QString digits;
  int exponent = 0;
  significantDigits(value, digits, exponent);
  const int kept = exponent + 1 + decimals;  // digits up to the last place shown
  if (kept > 15) return value;  // nothing below the last place among the significant digits
  if (kept < 0) return 0;
  qint64 units = kept == 0 ? 0 : digits.left(kept).toLongLong();
  if (kept < 15 && digits[kept] >= '5') ++units;
  const double r = static_cast<double>(units) / std::pow(10.0, decimals);
  return value < 0 ? -r : r;
}

}  // namespace

QString number(double value, int decimals, bool grouping) {
  QLocale locale = brazil();
  if (!grouping) locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // Adding 0 turns a negative zero into zero: no "-0,00".
  return locale.toString(rounded(value, decimals) + 0.0, 'f', decimals);
}

QString money(double value) { return number(value, 2, true); }

QString general(double value) {
  if (value == 0) return QStringLiteral("0");
  if (!std::isfinite(value)) return brazil().toString(value, 'g', 15);
  QString digits;
  int exponent = 0;
  significantDigits(value, digits, exponent);
  while (digits.size() > 1 && digits.endsWith('0')) digits.chop(1);
  const QString decimal = brazil().decimalPoint();
  QString text;
  if (exponent >= 15 || std::fabs(value) < 1e-5) {
    text = digits.left(1);
    if (digits.size() > 1) text += decimal + digits.mid(1);
    text += 'E' + QString::number(exponent);
  } else if (exponent < 0) {
    text = '0' + decimal + QString(-exponent - 1, '0') + digits;
  } else if (digits.size() <= exponent + 1) {
    text = digits + QString(exponent + 1 - digits.size(), '0');
  } else {
    text = digits.left(exponent + 1) + decimal + digits.mid(exponent + 1);
  }
  return value < 0 ? brazil().negativeSign() + text : text;
}

QString date(const QDateTime& value) {
  return value.isValid() ? value.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool isWholeNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

bool isFraction(const QVariant& value) {
  return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

}  // namespace format
