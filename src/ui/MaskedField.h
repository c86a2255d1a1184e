#pragma once

#include <QLineEdit>

#include "ui/InputField.h"

// Text typed through a fixed mask ('9' a digit, any other character a literal), postal
// code "99999-999" by default. text() keeps the literals and a blank for each missing
// digit ("90   -   "), which is also what an empty field reads; setText() takes either
// that form or the digits alone.
//
// text() hides QLineEdit's: call it through this class (QLineEdit::text() drops the
// blanks).
class MaskedField : public QLineEdit, public InputField {
  Q_OBJECT
  Q_PROPERTY(QString fieldMask READ fieldMask WRITE setFieldMask)
 public:
  static constexpr const char* kCepMask = "99999-999";

  explicit MaskedField(QWidget* parent = nullptr);
  explicit MaskedField(const QString& mask, QWidget* parent = nullptr);

  void setFieldMask(const QString& mask);
  QString fieldMask() const { return mask_; }

  QString text() const { return displayText(); }

  // Only the digits typed.
  QString digits() const;
  // No digit typed.
  bool isBlank() const { return digits().isEmpty(); }

  InputKind inputKind() const override { return InputKind::Masked; }
  void clearInput() override { clear(); }

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  QString mask_;
};
