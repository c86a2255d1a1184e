#pragma once

#include "advances/AdvancePanel.h"

class TFCad_Adiantamentos;

// The list panel of the advances to sellers.
class TFrAdiantamentos : public AdvancePanel {
  Q_OBJECT
 public:
  explicit TFrAdiantamentos(const AdvancesContext& ctx, QWidget* parent = nullptr);

  void Atualiza_Adiantamentos() { refresh(); }

 protected:
  EditForm& editForm() override;
  void printListing() override;

 private:
  TFCad_Adiantamentos* form_ = nullptr;  // created on first use
};
