/*
 * Spells out a number, and an amount in reais and centavos, in Portuguese words. Valor_Extenso()
 * checks the range, splits the amount into whole and fractional parts and has Numero_Extenso()
 * word each one, which works by recursion on ever smaller groups of digits. The pieces carry their
 * own spaces, so results can start or end with a blank or hold two in a row.
 */
#include "advances/F_Num_Extenso.h"

#include <cmath>

#include "db/Format.h"

namespace {

const char* const kUnidades[] = {"zero",   "um",        "dois",      "três",    "quatro",
                                 "cinco",  "seis",      "sete",      "oito",    "nove",
                                 "dez",    "onze",      "doze",      "treze",   "quatorze",
                                 "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kDezenas[] = {"",          "dez",      "vinte",   "trinta",  "quarenta",
                                "cinqüenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const kCentenas[] = {
    "",           "cem",        "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

QString word(const char* const table[], std::uint32_t index) {
  return QString::fromUtf8(table[index]);
}

}  // namespace

QString Numero_Extenso(std::uint32_t n) {
  // Zero gives an empty text, which lets the branches below append a remainder without testing it:
  // 2000 becomes "dois mil " with nothing after it.
  if (n == 0) return {};
  if (n < 20) return word(kUnidades, n);
  if (n < 100) {
    if (n % 10 == 0) return word(kDezenas, n / 10) + QStringLiteral(" ");
    return word(kDezenas, n / 10) + QStringLiteral(" e ") + Numero_Extenso(n % 10);
  }
  // Exactly 100 is "cem", but 101 to 199 use "cento e", so this test must come before the next
  // one.
  if (n == 100) return QStringLiteral("cem ");
  if (n < 200) return QStringLiteral(" cento e ") + Numero_Extenso(n % 100);
  if (n < 1000) {
    if (n % 100 == 0) return word(kCentenas, n / 100) + QStringLiteral(" ");
    return word(kCentenas, n / 100) + QStringLiteral(" e ") + Numero_Extenso(n % 100);
  }
  // The thousands are worded by the same function: 1234 splits into 1 and 234 and gives "um mil
  // duzentos e trinta e quatro".
  if (n < 1000000)
    return Numero_Extenso(n / 1000) + QStringLiteral(" mil ") + Numero_Extenso(n % 1000);
  // The singular "milhão" is right only while the leading group is 1, so this range ends below
  // 2000000; the billions are split the same way.
  if (n < 2000000)
    return Numero_Extenso(n / 1000000) + QStringLiteral(" milhão ") + Numero_Extenso(n % 1000000);
  if (n < 1000000000)
    return Numero_Extenso(n / 1000000) + QStringLiteral(" milhões ") + Numero_Extenso(n % 1000000);
  if (n < 2000000000)
    return Numero_Extenso(n / 1000000000) + QStringLiteral(" bilhão ") +
           Numero_Extenso(n % 1000000000);
  return Numero_Extenso(n / 1000000000) + QStringLiteral(" bilhões ") +
         Numero_Extenso(n % 1000000000);
}

QString Valor_Extenso(double amount) {
  // The bound is compared in extended precision: the double nearest 4294967295,99 lies just
  // below it and is taken, the next one is not. NaN fails both tests and is refused too.
  const long double value = amount;
  if (!(value >= 0 && value <= kMaiorValorExtenso))
    throw RangeError(format::general(amount) + QStringLiteral(" Valor fora da faixa ") +
                     format::general(0) + QStringLiteral("..") +
                     format::general(static_cast<double>(kMaiorValorExtenso)));
  const long double whole = std::trunc(value);
  const long double fraction = value - whole;
  // The range check above keeps the whole part within 32 bits, so the cast loses nothing.
  const auto inteiro = static_cast<std::uint32_t>(whole);
  QString result = Numero_Extenso(inteiro);
  if (inteiro == 1)
    result += QStringLiteral(" real ");
  else if (inteiro != 0)
    result += QStringLiteral(" reais ");
  if (fraction != 0) {
    // Without whole reais there is nothing to join, so 0.5 names only the centavos.
    if (inteiro != 0) result += QStringLiteral(" e ");
    // Halves go to the even neighbour (the rounding mode in force is to nearest).
    const auto centavos = static_cast<std::uint32_t>(std::nearbyint(fraction * 100));
    result += Numero_Extenso(centavos);
    result += centavos == 1 ? QStringLiteral(" centavo ") : QStringLiteral(" centavos ");
  }
  return result;
}
