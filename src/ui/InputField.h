#pragma once

class QWidget;

// The kinds of control that the messages, the clearing of a form and the keyboard
// conventions tell apart.
enum class InputKind {
  None,      // labels, grids, panels: never touched
  Text,      // single-line text
  Masked,    // text through a fixed mask (postal code)
  Document,  // company tax number (CNPJ)
  Date,
  Memo,        // multi-line text
  Lookup,      // drop-down of database rows, holding the chosen row's key
  Calculator,  // number with a pop-up calculator
  DropDown,    // choice among fixed texts
  CheckBox,
  RadioButton,
  PushButton,
};

// Implemented by the program's own input widgets, so that each one says what it is
// rather than being guessed from the Qt class it happens to derive from.
class InputField {
 public:
  virtual ~InputField() = default;
  virtual InputKind inputKind() const = 0;
  // Empties the field as a fresh form shows it.
  virtual void clearInput() = 0;
};

// The kind of any widget: an InputField tells its own; plain Qt widgets placed in a form
// count as the nearest kind (QLineEdit text, QPlainTextEdit memo, QComboBox drop-down list,
// buttons by their class); everything else is None.
InputKind inputKindOf(const QWidget* widget);

// Text, masked, document, date, memo, lookup, calculator and drop-down controls: the ones
// that take the focus after a failed check.
bool isEditKind(InputKind kind);
