#pragma once

#include "print/Report.h"
#include "reports/OrderSelection.h"

class QWidget;

namespace db {
class DataModule;
}

// The detailed commission report: per represented company, on pages of its own, each selected
// order with its items' net totals and commissions and the order's sums below them.
class TQrComissao_Pedidos_Detalhado {
 public:
  TQrComissao_Pedidos_Detalhado();
  TQrComissao_Pedidos_Detalhado(const TQrComissao_Pedidos_Detalhado&) = delete;
  TQrComissao_Pedidos_Detalhado& operator=(const TQrComissao_Pedidos_Detalhado&) = delete;

  print::Report& report() { return report_; }
  void setTitle(const QString& from, const QString& to);

  // Shows the report over the orders that `selection` selects in the preview; does nothing
  // when the order list (`pedidos`) is empty.
  static void Imprime(db::DataModule& pedidos, const reports::OrderSelection& selection,
                      const reports::ItemTotal& itemTotal, QWidget* parent = nullptr);

 private:
  print::Report report_;
};
