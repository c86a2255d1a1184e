/*
 * Places five fields on four lines, 20 report pixels apart, starting 10 above the base: with a
 * base of 41 they hang at 31, 51, 71 and 91.
 */
#include "labels/SimpleLabelReport.h"

namespace labels {

SimpleLabelReport::SimpleLabelReport(double left, double cepOffset) {
  addColumnLine(QStringLiteral("QrNome"), QStringLiteral("Nome"), left, -10);
  addColumnLine(QStringLiteral("QrEndereco"), QStringLiteral("Endereco"), left, 10);
  addColumnLine(QStringLiteral("QrCidade"), QStringLiteral("Cidade"), left, 30);
  addColumnLine(QStringLiteral("QrEstado"), QStringLiteral("Estado"), left, 50);
  addColumnLine(QStringLiteral("QrCEP"), QStringLiteral("CEP"), left + cepOffset, 50);
}

}  // namespace labels
