#pragma once

#include "ui/MaskedField.h"

// The company tax number CNPJ, 14 digits shown as 99.999.999/9999-99. A blank value is
// allowed and a number with wrong check digits is kept as typed: isValid() only tells.
class CnpjField : public MaskedField {
  Q_OBJECT
 public:
  static constexpr const char* kMask = "99.999.999/9999-99";

  explicit CnpjField(QWidget* parent = nullptr);

  // All 14 digits typed and both check digits right.
  bool isValid() const { return isValidCnpj(text()); }

  InputKind inputKind() const override { return InputKind::Document; }

  // The two check digits of the first twelve digits, by the modulo-11 rule; empty when
  // `twelveDigits` is not twelve digits.
  static QString checkDigits(const QString& twelveDigits);
  // Yes when the digits of `text` (mask characters ignored) are 14 with the right check digits.
  static bool isValidCnpj(const QString& text);
};
