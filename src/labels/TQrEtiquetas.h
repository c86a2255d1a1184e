#pragma once

#include "labels/SimpleLabelReport.h"

// The sample sheet of the label configuration: addresses of the table etiquetas.
class TQrEtiquetas : public labels::SimpleLabelReport {
 public:
  TQrEtiquetas() : SimpleLabelReport(5.6, 8.2) {}
};
