#pragma once

#include "advances/AdvanceListing.h"

// The printed listing of the advances with represented companies.
class TQrVales : public AdvanceListing {
 public:
  TQrVales();

  // Shows the advances the panel lists now, in its order, in the preview; nothing when the
  // list is empty.
  static void Imprime(const std::shared_ptr<print::MemoryRows>& rows, QWidget* parent = nullptr);
};
