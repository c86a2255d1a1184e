/*
 * Configures the shared AdvanceForm with the vales kind and sets its object name.
 */
#include "advances/TFCad_Vales.h"

#include "advances/AdvanceKind.h"

TFCad_Vales::TFCad_Vales(const AdvancesContext& ctx, QWidget* parent)
    : AdvanceForm(ctx, AdvanceKind::vales(), parent) {
  setObjectName(QStringLiteral("FCad_Vales"));
}
