#pragma once

#include "print/Report.h"
#include "reports/OrderSelection.h"
#include "reports/PurchaseHistory.h"

class QWidget;

namespace db {
class DataModule;
}

// The purchase history of the orders the order list selects: order by order, the products
// and quantities, without prices.
class TQrHistorico_Compras {
 public:
  explicit TQrHistorico_Compras(db::Transaction& read);
  TQrHistorico_Compras(const TQrHistorico_Compras&) = delete;
  TQrHistorico_Compras& operator=(const TQrHistorico_Compras&) = delete;

  print::Report& report() { return report_; }
  PurchaseHistory& rows() { return rows_; }

  // Shows the history of the orders that `selection` selects in the preview; does nothing
  // when the order list (`pedidos`) is empty.
  static void Imprime(db::DataModule& pedidos, const reports::OrderSelection& selection,
                      QWidget* parent = nullptr);

 private:
  print::Report report_;
  PurchaseHistory rows_;
};
