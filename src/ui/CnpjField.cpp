#include "ui/CnpjField.h"

namespace {

// Weights 2..9 from the right, starting again at 2 after 9.
int checkDigit(const QString& digits) {
  int sum = 0;
  int weight = 2;
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    sum += digits[i].digitValue() * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int rest = sum % 11;
  return rest < 2 ? 0 : 11 - rest;
}

bool allDigits(const QString& text) {
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

}  // namespace

CnpjField::CnpjField(QWidget* parent) : MaskedField(QString::fromLatin1(kMask), parent) {}

QString CnpjField::checkDigits(const QString& twelveDigits) {
  if (twelveDigits.size() != 12 || !allDigits(twelveDigits)) return {};
  const int first = checkDigit(twelveDigits);
  const int second = checkDigit(twelveDigits + QString::number(first));
  return QString::number(first) + QString::number(second);
}

bool CnpjField::isValidCnpj(const QString& text) {
  QString digits;
  for (const QChar c : text)
    if (c.isDigit()) digits += c;
  if (digits.size() != 14 || !allDigits(digits)) return false;
  return checkDigits(digits.left(12)) == digits.right(2);
}
