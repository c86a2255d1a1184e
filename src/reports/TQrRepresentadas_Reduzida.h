#pragma once

#include "print/Report.h"

class QWidget;
namespace db {
class DataModule;
}

// Reduced listing of the represented companies the panel lists: one line per company.
class TQrRepresentadas_Reduzida {
 public:
  TQrRepresentadas_Reduzida();
  TQrRepresentadas_Reduzida(const TQrRepresentadas_Reduzida&) = delete;
  TQrRepresentadas_Reduzida& operator=(const TQrRepresentadas_Reduzida&) = delete;

  // The layout; its rows are bound when it is shown.
  print::Report& report() { return report_; }

  // Shows the listing of the panel's list as it stands (its filter and order) in the
  // preview; does nothing when the list is empty.
  static void Imprime(db::DataModule& dm, QWidget* parent = nullptr);

 private:
  print::Report report_;
};
