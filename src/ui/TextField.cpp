/*
 * Converts the field's text after each user edit: QLineEdit emits textEdited for those but not for
 * setText, so convertTyped does not trigger itself.
 */
#include "ui/TextField.h"

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textEdited, this, &TextField::convertTyped);
}

TextField::TextField(CharCase charCase, int maxLength, QWidget* parent) : TextField(parent) {
  setCharCase(charCase);
  setMaxLength(maxLength);
}

// Text already present keeps its case until the next edit, which converts all of it.
void TextField::setCharCase(CharCase charCase) { charCase_ = charCase; }

QString TextField::convertCase(const QString& text, CharCase charCase) {
  if (charCase == CharCase::Normal) return text;
  QString out = text;
  for (QChar& c : out) {
    const QChar converted = charCase == CharCase::Upper ? c.toUpper() : c.toLower();
    if (converted.unicode() <= 0xFF) c = converted;  // 'ÿ' has no Latin-1 capital
  }
  return out;
}

void TextField::convertTyped(const QString& text) {
  const QString converted = convertCase(text, charCase_);
  if (converted == text) return;
  // setText moves the cursor to the end; conversion keeps the length, so the old position still
  // fits.
  const int cursor = cursorPosition();
  setText(converted);
  setCursorPosition(cursor);
}
