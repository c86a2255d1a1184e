#pragma once

#include "labels/SimpleLabelReport.h"

class QWidget;
struct Station;
class TDmEtiquetas;
namespace db {
class DataModule;
}

// Simple address labels of the listed represented companies.
class TQrEtiquetas_Representadas : public labels::SimpleLabelReport {
 public:
  TQrEtiquetas_Representadas();

  // Prints the labels of what the panel lists, from the start position the user gives.
  static void Imprime(const Station& station, TDmEtiquetas& etiquetas, db::DataModule& dm,
                      QWidget* parent = nullptr);
};
