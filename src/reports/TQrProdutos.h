#pragma once

#include <QString>

#include "print/Report.h"

class QWidget;
namespace db {
class DataModule;
}

// Listing of the products the products panel's filter selects, by represented company: each
// company from a new page titled with its name, one line per product.
class TQrProdutos {
 public:
  TQrProdutos();
  TQrProdutos(const TQrProdutos&) = delete;
  TQrProdutos& operator=(const TQrProdutos&) = delete;

  // The panel's order "Representada", which the listing prints in.
  static const QString kOrdem;

  // The layout; its rows are bound when it is shown.
  print::Report& report() { return report_; }

  // Puts the products list in company order, keeping its filter (refreshed only when its
  // order was another). The panel switches its own order to "Representada" first, which
  // refreshes the list with its grid detached; this then has nothing left to do.
  static void Ordena(db::DataModule& dm);

  // Switches the list to company order and shows it in the preview; does nothing when the
  // list is empty.
  static void Imprime(db::DataModule& dm, QWidget* parent = nullptr);

 private:
  print::Report report_;
};
