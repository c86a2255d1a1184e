#pragma once

#include "print/Report.h"
#include "reports/SellerClients.h"

class QWidget;

namespace db {
class DataModule;
class WorkingDatabase;
}  // namespace db

// Reduced listing of the clients of the sellers the sellers panel lists: each seller from a new
// page with its name boxed in the header, one line per client.
class TQrVendedores_Reduzida {
 public:
  explicit TQrVendedores_Reduzida(db::WorkingDatabase& wdb);
  TQrVendedores_Reduzida(const TQrVendedores_Reduzida&) = delete;
  TQrVendedores_Reduzida& operator=(const TQrVendedores_Reduzida&) = delete;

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
