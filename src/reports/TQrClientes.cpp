/*
 * Fixes the layout in the constructor, one block per client, and takes the panel's listed rows
 * when Imprime shows a fresh report.
 */
#include "reports/TQrClientes.h"

#include "db/DataModule.h"
#include "reports/ListingBlocks.h"

TQrClientes::TQrClientes() {
  listing::setUpPage(report_, QStringLiteral("Listagem de Clientes"), listing::kUnderTitle);
  const double width = report_.page.printableWidth();
  listing::setUpBlock(report_.detail, width, listing::clientBlock(true));
}

void TQrClientes::Imprime(db::DataModule& dm, QWidget* parent) {
  TQrClientes qr;
  listing::show(qr.report(), dm.listedRows(), parent);
}
