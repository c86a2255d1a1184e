/*
 * Prints the listing under the vales name heading, through a report object made for each call.
 */
#include "advances/TQrVales.h"

#include "advances/AdvanceKind.h"

TQrVales::TQrVales() : AdvanceListing(AdvanceKind::vales().nameHeading) {}

void TQrVales::Imprime(const std::shared_ptr<print::MemoryRows>& rows, QWidget* parent) {
  TQrVales qr;
  qr.show(rows, parent);
}
