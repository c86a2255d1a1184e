#pragma once

#include "print/Report.h"
#include "reports/OrderSelection.h"

class QWidget;

namespace db {
class DataModule;
}

// The sellers' commission report: per seller, on pages of their own, the selected orders with
// their totals and the seller's commission, the advances paid to the seller in the period, and
// a summary that deducts those advances from the seller's commission over all their orders.
class TQrComissao_Vendedores {
 public:
  TQrComissao_Vendedores();
  TQrComissao_Vendedores(const TQrComissao_Vendedores&) = delete;
  TQrComissao_Vendedores& operator=(const TQrComissao_Vendedores&) = delete;

  print::Report& report() { return report_; }
  // The period after "Referente a:": the list's two order-date fields as they read.
  void setPeriod(const QString& from, const QString& to);

  // Shows the report over the orders that `selection` selects in the preview; does nothing
  // when the order list (`pedidos`) is empty.
  static void Imprime(db::DataModule& pedidos, const reports::OrderSelection& selection,
                      const reports::ItemTotal& itemTotal, QWidget* parent = nullptr);

 private:
  print::Report report_;
};
