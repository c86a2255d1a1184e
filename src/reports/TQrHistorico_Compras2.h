#pragma once

#include <QDate>

#include "print/Report.h"
#include "reports/PurchaseHistory.h"

class QWidget;

namespace db {
class Transaction;
}

// The purchase history of one client in a period, under the client's register data.
class TQrHistorico_Compras2 {
 public:
  explicit TQrHistorico_Compras2(db::Transaction& read);
  TQrHistorico_Compras2(const TQrHistorico_Compras2&) = delete;
  TQrHistorico_Compras2& operator=(const TQrHistorico_Compras2&) = delete;

  print::Report& report() { return report_; }
  PurchaseHistory& rows() { return rows_; }

  // Reads the client's register data and the name of their seller into the page header.
  void setClient(int codCliente);

  // Shows the orders of client `codCliente` from the start of `from` to the end of `to` in
  // the preview; a null date leaves that side open.
  static void Imprime(db::Transaction& read, int codCliente, const QDate& from, const QDate& to,
                      QWidget* parent = nullptr);

 private:
  print::Report report_;
  PurchaseHistory rows_;
};
