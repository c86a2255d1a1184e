/*
 * Lists clients under their seller, reading them through its own rows_ and not from the panel's
 * list directly.
 */
#include "reports/TQrVendedores.h"

#include "db/DataModule.h"
#include "db/WorkingDatabase.h"
#include "reports/ListingBlocks.h"

using print::Band;

TQrVendedores::TQrVendedores(db::WorkingDatabase& wdb) : rows_(wdb.Trans) {
  Band& header =
      listing::setUpPage(report_, QStringLiteral("Listagem de Vendedores e seus Clientes"), 0);
  const double width = report_.page.printableWidth();
  // The seller's box sets the header height, plus 2 before the first client.
  header.height = listing::addSellerBox(header, width, "vendedor") + 2;
  listing::setUpBlock(report_.detail, width, listing::clientBlock(false));
  // Each seller on pages of its own, its name in the page header.
  report_.addGroup(QStringLiteral("vendedor")).newPage = true;
}

void TQrVendedores::Imprime(db::DataModule& dm, QWidget* parent) {
  if (dm.listEmpty()) return;
  TQrVendedores qr(dm.workingDatabase());
  // The rows belong to qr, so qr has to outlive the preview.
  listing::show(qr.report(), qr.rows().Abre(dm), parent);
}
