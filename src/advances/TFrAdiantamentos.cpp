/*
 * Ties the shared list panel to the adiantamentos kind, its edit form and a printout of the rows
 * listed now.
 */
#include "advances/TFrAdiantamentos.h"

#include "advances/AdvanceKind.h"
#include "advances/AdvancesContext.h"
#include "advances/TDmAdiantamentos.h"
#include "advances/TFCad_Adiantamentos.h"
#include "advances/TQrAdiantamentos.h"

TFrAdiantamentos::TFrAdiantamentos(const AdvancesContext& ctx, QWidget* parent)
    : AdvancePanel(ctx, AdvanceKind::adiantamentos(), parent) {}

EditForm& TFrAdiantamentos::editForm() {
  // As its parent the panel deletes the form; later calls reuse it.
  if (!form_) form_ = new TFCad_Adiantamentos(context(), this);
  return *form_;
}

void TFrAdiantamentos::printListing() {
  TQrAdiantamentos::Imprime(context().adiantamentos.listedRows(), this);
}
