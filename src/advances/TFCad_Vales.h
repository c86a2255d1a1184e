#pragma once

#include "advances/AdvanceForm.h"

// The edit form of an advance with a represented company.
class TFCad_Vales : public AdvanceForm {
  Q_OBJECT
 public:
  explicit TFCad_Vales(const AdvancesContext& ctx, QWidget* parent = nullptr);
};
