#include "advances/TQrVales.h"

#include "advances/AdvanceKind.h"

TQrVales::TQrVales() : AdvanceListing(AdvanceKind::vales().nameHeading) {}

void TQrVales::Imprime(db::DataModule& dm, QWidget* parent) {
  TQrVales qr;
  qr.show(dm, parent);
}
