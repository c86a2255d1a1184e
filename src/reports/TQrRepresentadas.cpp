/*
 * Lists the represented companies as one block per row, laid out over the printable width of the
 * page that setUpPage has prepared.
 */
#include "reports/TQrRepresentadas.h"

#include "db/DataModule.h"
#include "reports/ListingBlocks.h"

TQrRepresentadas::TQrRepresentadas() {
  listing::setUpPage(report_, QStringLiteral("Listagem de Representadas"), listing::kUnderTitle);
  const double width = report_.page.printableWidth();
  listing::setUpBlock(report_.detail, width, listing::representedBlock());
}

void TQrRepresentadas::Imprime(db::DataModule& dm, QWidget* parent) {
  TQrRepresentadas qr;
  listing::show(qr.report(), dm.listedRows(), parent);
}
