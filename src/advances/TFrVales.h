#pragma once

#include "advances/AdvancePanel.h"

class TFCad_Vales;

// The list panel of the advances with represented companies.
class TFrVales : public AdvancePanel {
  Q_OBJECT
 public:
  explicit TFrVales(const AdvancesContext& ctx, QWidget* parent = nullptr);

  void Atualiza_Vales() { refresh(); }

 protected:
  EditForm& editForm() override;
  void printListing() override;

 private:
  TFCad_Vales* form_ = nullptr;  // created on first use
};
