/*
 * Lists the carriers as one line of columns per row.
 */
#include "reports/TQrTransportadoras_Reduzida.h"

#include "db/DataModule.h"
#include "reports/ListingBlocks.h"

TQrTransportadoras_Reduzida::TQrTransportadoras_Reduzida() {
  // The 6.5 beyond kUnderTitle holds the column titles, which the next call places in the page
  // header.
  listing::setUpPage(report_, QStringLiteral("Listagem Resumida de Transportadoras"),
                     listing::kUnderTitle + 6.5);
  listing::setUpColumns(report_.pageHeader, listing::kUnderTitle, report_.detail,
                        listing::reducedColumns());
}

void TQrTransportadoras_Reduzida::Imprime(db::DataModule& dm, QWidget* parent) {
  TQrTransportadoras_Reduzida qr;
  listing::show(qr.report(), dm.listedRows(), parent);
}
