/*
 * Hands a report that lives only for the call to the shared label run, asking for simple content.
 */
#include "labels/TQrEtiquetas_Clientes.h"

#include "labels/LabelRun.h"

TQrEtiquetas_Clientes::TQrEtiquetas_Clientes() : SimpleLabelReport(7.4, 8.5) {}

void TQrEtiquetas_Clientes::Imprime(const Station& station, TDmEtiquetas& etiquetas,
                                    db::DataModule& dm, QWidget* parent) {
  TQrEtiquetas_Clientes qr;
  labels::Imprime_Etiquetas(station, etiquetas, dm, labels::Content::Simple, qr, parent);
}
