/*
 * Sorts a widget into one InputKind by asking the widget itself first and judging by its Qt class
 * after that. A second function tells which kinds count as editing controls.
 */
#include "ui/InputField.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

InputKind inputKindOf(const QWidget* widget) {
  if (!widget) return InputKind::None;
  // InputField is no QObject, so qobject_cast cannot find it. This test comes first, or an
  // InputField derived from QLineEdit would count as plain Text.
  if (const auto* field = dynamic_cast<const InputField*>(widget)) return field->inputKind();
  // Check boxes and radio buttons are QAbstractButtons too, so both tests must stand before the
  // push button one.
  if (qobject_cast<const QCheckBox*>(widget)) return InputKind::CheckBox;
  if (qobject_cast<const QRadioButton*>(widget)) return InputKind::RadioButton;
  if (qobject_cast<const QAbstractButton*>(widget)) return InputKind::PushButton;
  if (qobject_cast<const QLineEdit*>(widget)) return InputKind::Text;
  if (qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget))
    return InputKind::Memo;
  if (qobject_cast<const QComboBox*>(widget)) return InputKind::DropDown;
  return InputKind::None;
}

bool isEditKind(InputKind kind) {
  switch (kind) {
    case InputKind::Text:
    case InputKind::Masked:
    case InputKind::Document:
    case InputKind::Date:
    case InputKind::Memo:
    case InputKind::Lookup:
    case InputKind::Calculator:
    case InputKind::DropDown:
      return true;
    default:
      return false;
  }
}
