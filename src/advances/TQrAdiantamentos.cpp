#include "advances/TQrAdiantamentos.h"

#include "advances/AdvanceKind.h"

TQrAdiantamentos::TQrAdiantamentos() : AdvanceListing(AdvanceKind::adiantamentos().nameHeading) {}

void TQrAdiantamentos::Imprime(db::DataModule& dm, QWidget* parent) {
  TQrAdiantamentos qr;
  qr.show(dm, parent);
}
