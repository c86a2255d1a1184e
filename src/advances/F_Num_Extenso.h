#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>

// Amounts in Brazilian Portuguese words, as a receipt spells them.

// An amount the converter does not take; what() and text() read
// "<amount> Valor fora da faixa 0..4294967295,99".
class RangeError : public std::runtime_error {
 public:
  explicit RangeError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// A whole number in words, its pieces joined with their blanks as they are (so some places
// hold two blanks in a row); zero gives an empty text.
QString Numero_Extenso(std::uint32_t n);

// An amount in reais in words, with "real"/"reais" and "centavo"/"centavos"; not trimmed.
// Throws RangeError below 0 or above 4294967295.99.
QString Valor_Extenso(double amount);

// The largest amount Valor_Extenso takes.
constexpr long double kMaiorValorExtenso = 4294967295.99L;
