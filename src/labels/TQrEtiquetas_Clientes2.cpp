/*
 * Lays out a six-line label whose texts are computed from the current row. The constructor
 * registers one function per line; Imprime() then hands a report that lives for that call to the
 * shared label run, asking for complete content.
 */
#include "labels/TQrEtiquetas_Clientes2.h"

#include <QStringList>

#include "labels/LabelRun.h"
#include "print/ReportContext.h"

namespace {

constexpr double kLeft = 2.1;

// The columns of the row joined by `separator`; empty for a blank position (no code).
print::TextFunction joined(const QStringList& columns, const QString& separator,
                           const QString& prefix = {}) {
  // Captured by value, as the function is called after the constructor's temporaries are gone.
  return [columns, separator, prefix](const print::ReportContext& row) {
    if (row.asString(QStringLiteral("cod")).isEmpty()) return QString();
    QStringList parts;
    // Empty columns keep their separator: "Centro" without a phone gives "Centro-".
    for (const QString& c : columns) parts << row.asString(c);
    return prefix + parts.join(separator);
  };
}

}  // namespace

TQrEtiquetas_Clientes2::TQrEtiquetas_Clientes2() {
  // The last argument grows by 22 a line, from -10 to 100; an added line should keep that step.
  addComputedLine(QStringLiteral("QrVendedor"), joined({"vendedor"}, {}, "Vendedor "), kLeft, -10);
  addComputedLine(QStringLiteral("QrNome"), joined({"cod", "nome"}, "-"), kLeft, 12);
  addComputedLine(QStringLiteral("QrEndereco"), joined({"endereco"}, {}), kLeft, 34);
  addComputedLine(QStringLiteral("QrBairro"), joined({"bairro", "fone"}, "-"), kLeft, 56);
  addComputedLine(QStringLiteral("QrCidade"), joined({"cidade", "estado", "cep"}, "-"), kLeft, 78);
  addComputedLine(QStringLiteral("QrCgc"), joined({"cgc", "inscr_est"}, "|"), kLeft, 100);
}

void TQrEtiquetas_Clientes2::Imprime(const Station& station, TDmEtiquetas& etiquetas,
                                     db::DataModule& dm, QWidget* parent) {
  TQrEtiquetas_Clientes2 qr;
  labels::Imprime_Etiquetas(station, etiquetas, dm, labels::Content::Complete, qr, parent);
}
