#pragma once

#include "ui/MaskedField.h"

class QAction;

// The company tax number CNPJ, shown as 12.ABC.345/01DE-35: twelve letters A-Z or digits (a
// letter typed in lower case becomes upper case), then two check digits; the numbers of
// digits alone issued before letters were allowed read as always. A blank value is allowed
// and a number whose check digits do not match is kept as typed: leaving the field shows a
// mark beside the text with a hint saying what is wrong, never a dialog.
class CnpjField : public MaskedField {
  Q_OBJECT
 public:
  static constexpr const char* kMask = ">NN.NNN.NNN/NNNN-99";

  explicit CnpjField(QWidget* parent = nullptr);

  // All 14 characters typed and both check digits right.
  bool isValid() const { return isValidCnpj(text()); }
  // The letters and digits typed, without the mask's characters.
  QString characters() const;

  // The mark beside the text: visible, with its hint as tooltip, while the number left in
  // the field is neither blank nor valid.
  QAction* validityMark() const { return mark_; }
  // What the mark says about `text`; empty for a blank or valid number.
  static QString problemOf(const QString& text);

  InputKind inputKind() const override { return InputKind::Document; }

  // Wide enough for the widest number with the mark beside it.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The two check digits of twelve letters or digits by the modulo-11 rule, each character
  // worth its character code minus 48 (a digit its value, A 17 ... Z 42); empty when `twelve`
  // is not twelve of A-Z and 0-9.
  static QString checkDigits(const QString& twelve);
  // Yes when `text`, mask characters ignored, is twelve of A-Z and 0-9 followed by their two
  // check digits.
  static bool isValidCnpj(const QString& text);

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void showValidity();
  // The width the text takes beyond the base field's own hint: letters are wider than digits.
  int extraWidth() const;

  QAction* mark_;
};
