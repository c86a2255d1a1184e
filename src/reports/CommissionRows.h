#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "print/RowSource.h"
#include "reports/OrderSelection.h"

namespace db {
class Query;
class Transaction;
}  // namespace db

// The rows of the commission reports. Every order's sums are added up, with the order screens'
// own item total, in one pass over the report's own query, which reads the items of all the
// selected orders at once, never with a query per order.
namespace reports {

// "125-1": the order's code and its station.
QString orderNumber(const QVariant& code, const QVariant& micro);

// The commission summary: one row per selected order that has items (SEPERADOR 1, with its
// total in `preco` and the company's commission in `comissao`), and one per advance of every
// represented company whatever the selection (SEPERADOR 2, its value in PRECO_TOTAL, `preco`
// and `comissao`); by company name, orders before advances, then by date.
std::shared_ptr<print::MemoryRows> commissionSummaryRows(db::Transaction& read,
                                                         const OrderSelection& selection,
                                                         const ItemTotal& itemTotal);

// The detailed commission report: one row per item of the selected orders, with the item's
// net total in `preco` and its commission in `comissao`; by company name, date, order and
// product description.
std::shared_ptr<print::MemoryRows> commissionDetailRows(db::Transaction& read,
                                                        const OrderSelection& selection,
                                                        const ItemTotal& itemTotal);

// The seller report: one row per selected order that has items and a seller (SEPARADOR 0,
// its total in `valor`, the seller's commission in `comissao`), and one per advance paid to a
// seller in the list's period (SEPARADOR 1, the value in COMISSAO1 and `comissao`; advances of
// one seller that agree in date, value and observation make one row), only to the seller
// chosen in the list when there is one. Every row carries in `historico` the seller's
// commission over all the seller's orders, whatever the selection. By seller name, orders
// before advances, then by date.
std::shared_ptr<print::MemoryRows> sellerCommissionRows(db::Transaction& read,
                                                        const OrderSelection& selection,
                                                        const ItemTotal& itemTotal);

}  // namespace reports
