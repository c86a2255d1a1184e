/*
 * Lists the represented companies as one line of columns per row.
 */
#include "reports/TQrRepresentadas_Reduzida.h"

#include "db/DataModule.h"
#include "reports/ListingBlocks.h"

TQrRepresentadas_Reduzida::TQrRepresentadas_Reduzida() {
  // The header is 6.5 taller than the point where the columns start, which leaves room for their
  // titles.
  listing::setUpPage(report_, QStringLiteral("Listagem Resumida de Representadas"),
                     listing::kUnderTitle + 6.5);
  listing::setUpColumns(report_.pageHeader, listing::kUnderTitle, report_.detail,
                        listing::reducedColumns());
}

void TQrRepresentadas_Reduzida::Imprime(db::DataModule& dm, QWidget* parent) {
  TQrRepresentadas_Reduzida qr;
  listing::show(qr.report(), dm.listedRows(), parent);
}
