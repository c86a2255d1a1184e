/*
 * Ties the shared list panel to the vales kind, its edit form and its printout.
 */
#include "advances/TFrVales.h"

#include "advances/AdvanceKind.h"
#include "advances/AdvancesContext.h"
#include "advances/TDmVales.h"
#include "advances/TFCad_Vales.h"
#include "advances/TQrVales.h"

TFrVales::TFrVales(const AdvancesContext& ctx, QWidget* parent)
    : AdvancePanel(ctx, AdvanceKind::vales(), parent) {}

EditForm& TFrVales::editForm() {
  // As its parent the panel deletes the form; later calls reuse it.
  if (!form_) form_ = new TFCad_Vales(context(), this);
  return *form_;
}

void TFrVales::printListing() { TQrVales::Imprime(context().vales.listedRows(), this); }
