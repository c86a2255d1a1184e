/*
 * Prints the listing under the adiantamentos name heading, through a report object made for each
 * call.
 */
#include "advances/TQrAdiantamentos.h"

#include "advances/AdvanceKind.h"

TQrAdiantamentos::TQrAdiantamentos() : AdvanceListing(AdvanceKind::adiantamentos().nameHeading) {}

void TQrAdiantamentos::Imprime(const std::shared_ptr<print::MemoryRows>& rows, QWidget* parent) {
  TQrAdiantamentos qr;
  qr.show(rows, parent);
}
