#pragma once

#include <QPlainTextEdit>

#include "ui/InputField.h"

// Multi-line text: Enter types a new line, Tab moves to the next control.
class MemoField : public QPlainTextEdit, public InputField {
  Q_OBJECT
 public:
  explicit MemoField(QWidget* parent = nullptr);

  QString text() const { return toPlainText(); }
  void setText(const QString& text) { setPlainText(text); }

  InputKind inputKind() const override { return InputKind::Memo; }
  void clearInput() override { clear(); }
};
