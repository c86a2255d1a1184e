#pragma once

#include "print/Report.h"
#include "reports/OrderSelection.h"

class QWidget;

namespace db {
class DataModule;
}

// The commission summary of the represented companies: per company, on pages of its own, the
// selected orders with their totals and commissions, then the advances that the company has
// paid (all of them, whatever the selection) with their sum.
class TQrComissao_Pedidos {
 public:
  TQrComissao_Pedidos();
  TQrComissao_Pedidos(const TQrComissao_Pedidos&) = delete;
  TQrComissao_Pedidos& operator=(const TQrComissao_Pedidos&) = delete;

  print::Report& report() { return report_; }
  void setTitle(const QString& from, const QString& to);

  // Shows the summary of the orders that `selection` selects in the preview; does nothing
  // when the order list (`pedidos`) is empty.
  static void Imprime(db::DataModule& pedidos, const reports::OrderSelection& selection,
                      const reports::ItemTotal& itemTotal, QWidget* parent = nullptr);

 private:
  print::Report report_;
};
