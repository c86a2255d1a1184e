#pragma once

#include "labels/LabelLayout.h"

class QWidget;
struct Station;
class TDmEtiquetas;
namespace db {
class DataModule;
}

// Complete client labels of six lines: seller; code and name; address; district and phone;
// city, state and postal code; CGC and state registration. A blank position prints nothing.
class TQrEtiquetas_Clientes2 : public labels::LabelReport {
 public:
  TQrEtiquetas_Clientes2();

  // Prints the labels of the clients the panel lists, from the start position the user gives.
  static void Imprime(const Station& station, TDmEtiquetas& etiquetas, db::DataModule& dm,
                      QWidget* parent = nullptr);
};
