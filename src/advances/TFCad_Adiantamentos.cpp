/*
 * Configures the shared AdvanceForm with the adiantamentos kind and sets its object name.
 */
#include "advances/TFCad_Adiantamentos.h"

#include "advances/AdvanceKind.h"

TFCad_Adiantamentos::TFCad_Adiantamentos(const AdvancesContext& ctx, QWidget* parent)
    : AdvanceForm(ctx, AdvanceKind::adiantamentos(), parent) {
  setObjectName(QStringLiteral("FCad_Adiantamentos"));
}
