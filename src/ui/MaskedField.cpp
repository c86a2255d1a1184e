#include "ui/MaskedField.h"

#include <QFocusEvent>
#include <algorithm>

#include "ui/FieldWidth.h"

MaskedField::MaskedField(QWidget* parent) : MaskedField(QString::fromLatin1(kCepMask), parent) {}

MaskedField::MaskedField(const QString& mask, QWidget* parent) : QLineEdit(parent) {
  setFieldMask(mask);
}

void MaskedField::setFieldMask(const QString& mask) {
  mask_ = mask;
  // The blank is a space, so that the text read back keeps it as the stored value does.
  setInputMask(mask + QStringLiteral("; "));
  updateGeometry();
}

QSize MaskedField::minimumSizeHint() const {
  QSize size = QLineEdit::minimumSizeHint();
  size.setWidth(std::max(size.width(), ui::fieldWidthFor(*this, ui::widestMaskedText(mask_))));
  return size;
}

QString MaskedField::digits() const {
  QString out;
  for (const QChar c : displayText())
    if (c.isDigit()) out += c;
  return out;
}

bool MaskedField::isBlank() const {
  for (const QChar c : displayText())
    if (c.isLetterOrNumber()) return false;
  return true;
}

void MaskedField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // An empty mask would otherwise keep the cursor past its end and refuse what is typed.
  if (isBlank()) setCursorPosition(0);
}
