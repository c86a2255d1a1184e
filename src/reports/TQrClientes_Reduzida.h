#pragma once

#include "print/Report.h"

class QWidget;
namespace db {
class DataModule;
}

// Reduced listing of the clients the clients panel lists: one line per client.
class TQrClientes_Reduzida {
 public:
  TQrClientes_Reduzida();
  TQrClientes_Reduzida(const TQrClientes_Reduzida&) = delete;
  TQrClientes_Reduzida& operator=(const TQrClientes_Reduzida&) = delete;

  // The layout; its rows are bound when it is shown.
  print::Report& report() { return report_; }

  // Shows the listing of the panel's list as it stands (its filter and order) in the
  // preview; does nothing when the list is empty.
  static void Imprime(db::DataModule& dm, QWidget* parent = nullptr);

 private:
  print::Report report_;
};
