/*
 * Sets up the shared history page with this report's columns and prints the orders that the
 * selection's filter finds, read through the transaction given to the constructor.
 */
#include "reports/TQrHistorico_Compras.h"

#include "db/DataModule.h"
#include "reports/CommissionPage.h"
#include "reports/HistoryPage.h"
#include "reports/ListingLayout.h"

TQrHistorico_Compras::TQrHistorico_Compras(db::Transaction& read) : rows_(read) {
  history::setUpPage(report_);
  // Each pair is a column's left edge and width. The columns join without gaps up to 169 + 21 =
  // 190, so widening one means shifting those after it.
  history::setUpOrders(report_, 12,
                       {{"Pedido", "Pedido", "num_pedido", {0, 20}, {}, true},
                        {"Grupo", "Grupo", "grupo", {20, 16}, {}, true},
                        {"Cliente", "Cliente", "cliente", {36, 58}},
                        {"Representada", "Representada", "representada", {94, 48}},
                        {"OC", "OC", "ordem", {142, 27}, {}, true},
                        {"Data", "Data", "data", {169, 21}, print::formats::date()}});
}

void TQrHistorico_Compras::Imprime(db::DataModule& pedidos,
                                   const reports::OrderSelection& selection, QWidget* parent) {
  if (pedidos.listEmpty()) return;
  TQrHistorico_Compras qr(pedidos.workingDatabase().Trans);
  // The filter names parameters whose values travel beside it; pass both from the same selection.
  qr.report().setRows(listing::rowsOf(qr.rows().Abre(selection.filter, selection.values)));
  commission::show(qr.report(), parent);
}
