#include "ui/FieldWidth.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace ui {

namespace {
// Qt's own hint for a line field makes room for this many x's besides frame and buttons.
constexpr int kHintChars = 17;
}  // namespace

int fieldWidthFor(const QLineEdit& field, const QString& text) {
  const QFontMetrics metrics = field.fontMetrics();
  const int around = field.QLineEdit::sizeHint().width() -
                     kHintChars * metrics.horizontalAdvance(QLatin1Char('x'));
  // One more for the cursor after the last character.
  return around + metrics.horizontalAdvance(text) + 1;
}

QString widestMaskedText(const QString& mask) {
  QString out;
  for (const QChar c : mask) {
    if (c == QLatin1Char('9'))
      out += QLatin1Char('0');
    else if (c == QLatin1Char('N'))
      out += QLatin1Char('W');
    else if (c != QLatin1Char('>') && c != QLatin1Char('<'))
      out += c;
  }
  return out;
}

}  // namespace ui
