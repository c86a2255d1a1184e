/*
 * Prints simple labels through the shared label run; the layout differs from its sister reports in
 * the first measure, 1.1.
 */
#include "labels/TQrEtiquetas_Transportadoras.h"

#include "labels/LabelRun.h"

TQrEtiquetas_Transportadoras::TQrEtiquetas_Transportadoras() : SimpleLabelReport(1.1, 8.5) {}

void TQrEtiquetas_Transportadoras::Imprime(const Station& station, TDmEtiquetas& etiquetas,
                                           db::DataModule& dm, QWidget* parent) {
  TQrEtiquetas_Transportadoras qr;
  labels::Imprime_Etiquetas(station, etiquetas, dm, labels::Content::Simple, qr, parent);
}
