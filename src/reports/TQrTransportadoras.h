#pragma once

#include "print/Report.h"

class QWidget;
namespace db {
class DataModule;
}

// Full listing of the carriers the panel lists: one boxed block per carrier.
class TQrTransportadoras {
 public:
  TQrTransportadoras();
  TQrTransportadoras(const TQrTransportadoras&) = delete;
  TQrTransportadoras& operator=(const TQrTransportadoras&) = delete;

  // The layout; its rows are bound when it is shown.
  print::Report& report() { return report_; }

  // Shows the listing of the panel's list as it stands (its filter and order) in the
  // preview; does nothing when the list is empty.
  static void Imprime(db::DataModule& dm, QWidget* parent = nullptr);

 private:
  print::Report report_;
};
