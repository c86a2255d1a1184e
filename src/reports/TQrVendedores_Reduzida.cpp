/*
 * Lists clients under their seller, one line each, reading them through its own rows_ on the
 * working database's Trans.
 */
#include "reports/TQrVendedores_Reduzida.h"

#include "db/DataModule.h"
#include "db/WorkingDatabase.h"
#include "reports/ListingBlocks.h"

using print::Band;

TQrVendedores_Reduzida::TQrVendedores_Reduzida(db::WorkingDatabase& wdb) : rows_(wdb.Trans) {
  Band& header = listing::setUpPage(
      report_, QStringLiteral("Listagem Reduzida dos Vendedores e seus Clientes"), 0);
  const double width = report_.page.printableWidth();
  // Header heights build on each other: the box ends at `box`, the column titles start 2 below it,
  // and 1 more separates them from the first client.
  const double box = listing::addSellerBox(header, width, "vendedor");
  header.height =
      listing::setUpColumns(header, box + 2, report_.detail, listing::reducedColumns()) + 1;
  // Each seller on pages of its own, its name in the page header.
  report_.addGroup(QStringLiteral("vendedor")).newPage = true;
}

void TQrVendedores_Reduzida::Imprime(db::DataModule& dm, QWidget* parent) {
  if (dm.listEmpty()) return;
  TQrVendedores_Reduzida qr(dm.workingDatabase());
  listing::show(qr.report(), qr.rows().Abre(dm), parent);
}
