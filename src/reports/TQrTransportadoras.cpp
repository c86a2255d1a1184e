/*
 * Lists the carriers as one block per row, with the rows taken from the data module's current list
 * when Imprime shows it.
 */
#include "reports/TQrTransportadoras.h"

#include "db/DataModule.h"
#include "reports/ListingBlocks.h"

TQrTransportadoras::TQrTransportadoras() {
  listing::setUpPage(report_, QStringLiteral("Listagem de Transportadoras"), listing::kUnderTitle);
  const double width = report_.page.printableWidth();
  listing::setUpBlock(report_.detail, width, listing::companyBlock());
}

void TQrTransportadoras::Imprime(db::DataModule& dm, QWidget* parent) {
  TQrTransportadoras qr;
  listing::show(qr.report(), dm.listedRows(), parent);
}
