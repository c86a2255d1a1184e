#pragma once

#include "advances/AdvanceForm.h"

// The edit form of an advance to a seller.
class TFCad_Adiantamentos : public AdvanceForm {
  Q_OBJECT
 public:
  explicit TFCad_Adiantamentos(const AdvancesContext& ctx, QWidget* parent = nullptr);
};
