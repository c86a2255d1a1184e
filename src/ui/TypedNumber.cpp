#include "ui/TypedNumber.h"

#include <QStringList>
#include <limits>

namespace ui {

namespace {

bool allDigits(QStringView text) {
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// The digits of the whole part, its full stops removed when they group thousands; empty
// (with *ok false) when a full stop stands anywhere else.
QString wholeDigits(const QString& whole, bool* ok) {
  *ok = false;
  if (!whole.contains(QLatin1Char('.'))) {
    *ok = allDigits(whole);
    return whole;
  }
  const QStringList groups = whole.split(QLatin1Char('.'));
  const QString& first = groups.first();
  if (first.isEmpty() || first.size() > 3 || !allDigits(first)) return {};
  for (qsizetype i = 1; i < groups.size(); ++i)
    if (groups[i].size() != 3 || !allDigits(groups[i])) return {};
  *ok = true;
  return groups.join(QString());
}

}  // namespace

TypedNumber readTypedNumber(const QString& text, int decimals) {
  using Status = TypedNumber::Status;
  QString s = text.trimmed();
  if (s.isEmpty()) return {};
  const bool negative = s.startsWith(QLatin1Char('-'));
  if (negative) s.remove(0, 1);
  const qsizetype comma = s.indexOf(QLatin1Char(','));
  const QString whole = comma < 0 ? s : s.left(comma);
  const QString places = comma < 0 ? QString() : s.mid(comma + 1);
  bool ok = false;
  const QString digits = wholeDigits(whole, &ok);
  if (!ok || !allDigits(places) || (digits.isEmpty() && places.isEmpty()))
    return {Status::NotANumber, 0};
  const QString plain = (digits.isEmpty() ? QStringLiteral("0") : digits) +
                        (places.isEmpty() ? QString() : QLatin1Char('.') + places);
  double value = plain.toDouble(&ok);  // C locale; an overlong number reads as infinite
  if (!ok && !plain.isEmpty()) value = std::numeric_limits<double>::infinity();
  if (negative) value = -value;
  value += 0.0;  // "-0" is 0
  return {places.size() > decimals ? Status::TooManyPlaces : Status::Number, value};
}

}  // namespace ui
