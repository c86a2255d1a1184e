/*
 * Passes a simple label report, built on the stack for one run, to the label printing the reports
 * share.
 */
#include "labels/TQrEtiquetas_Vendedores.h"

#include "labels/LabelRun.h"

TQrEtiquetas_Vendedores::TQrEtiquetas_Vendedores() : SimpleLabelReport(7.4, 8.5) {}

void TQrEtiquetas_Vendedores::Imprime(const Station& station, TDmEtiquetas& etiquetas,
                                      db::DataModule& dm, QWidget* parent) {
  TQrEtiquetas_Vendedores qr;
  labels::Imprime_Etiquetas(station, etiquetas, dm, labels::Content::Simple, qr, parent);
}
