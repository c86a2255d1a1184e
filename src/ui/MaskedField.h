#pragma once

#include <QLineEdit>

#include "ui/InputField.h"

// Text typed through a fixed mask ('9' a digit, 'N' a letter or digit, '>' upper case from
// there on, any other character a literal), postal code "99999-999" by default. text()
// keeps the literals and a blank for each missing character ("90   -   "), which is also
// what an empty field reads; setText() takes either that form or the characters alone.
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
  // Nothing typed: no digit, nor a letter where the mask takes letters.
  bool isBlank() const;

  InputKind inputKind() const override { return InputKind::Masked; }
  void clearInput() override { clear(); }

  // Never narrower than the widest text the mask takes.
  QSize minimumSizeHint() const override;

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  QString mask_;
};
