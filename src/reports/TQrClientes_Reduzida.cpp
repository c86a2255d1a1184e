/*
 * Fixes the columns in the constructor and takes the listed rows when shown.
 */
#include "reports/TQrClientes_Reduzida.h"

#include "db/DataModule.h"
#include "reports/ListingBlocks.h"

TQrClientes_Reduzida::TQrClientes_Reduzida() {
  // The extra 6.5 leaves room for the column titles, which start at kUnderTitle.
  listing::setUpPage(report_, QStringLiteral("Listagem Resumida de Clientes"),
                     listing::kUnderTitle + 6.5);
  listing::setUpColumns(report_.pageHeader, listing::kUnderTitle, report_.detail,
                        listing::reducedColumns());
}

void TQrClientes_Reduzida::Imprime(db::DataModule& dm, QWidget* parent) {
  TQrClientes_Reduzida qr;
  listing::show(qr.report(), dm.listedRows(), parent);
}
