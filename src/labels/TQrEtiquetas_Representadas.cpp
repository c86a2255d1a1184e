/*
 * Runs the shared label printing with simple content, on a report made for the one call and
 * dropped after it.
 */
#include "labels/TQrEtiquetas_Representadas.h"

#include "labels/LabelRun.h"

TQrEtiquetas_Representadas::TQrEtiquetas_Representadas() : SimpleLabelReport(7.4, 8.5) {}

void TQrEtiquetas_Representadas::Imprime(const Station& station, TDmEtiquetas& etiquetas,
                                         db::DataModule& dm, QWidget* parent) {
  TQrEtiquetas_Representadas qr;
  labels::Imprime_Etiquetas(station, etiquetas, dm, labels::Content::Simple, qr, parent);
}
