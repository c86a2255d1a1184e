#pragma once

#include "print/Report.h"
#include "reports/SellerClients.h"

class QWidget;

namespace db {
class DataModule;
class WorkingDatabase;
}  // namespace db

// Full listing of the clients of the sellers the sellers panel lists: each seller from a new page
// with its name boxed under the title, one boxed block per client.
class TQrVendedores {
 public:
  explicit TQrVendedores(db::WorkingDatabase& wdb);
  TQrVendedores(const TQrVendedores&) = delete;
  TQrVendedores& operator=(const TQrVendedores&) = delete;

  // The layout; its rows are bound when it is shown.
  print::Report& report() { return report_; }
  // The rows it prints, on the working database's read transaction.
  SellerClients& rows() { return rows_; }

  // Shows the clients of the sellers the panel lists now (its filter) in the preview; does
  // nothing when the list is empty or none of its sellers has clients. The listing's query
  // is closed when the preview closes.
  static void Imprime(db::DataModule& dm, QWidget* parent = nullptr);

 private:
  print::Report report_;
  SellerClients rows_;
};
