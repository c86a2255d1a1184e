/*
 * Holds references to what the advance screens share, all of which must outlive it, and owns the
 * receipt dialog.
 */
#include "advances/AdvancesContext.h"

#include "advances/TFRecibo.h"
#include "db/Station.h"

AdvancesContext::AdvancesContext(const Station& station, const RegisterContext& registers,
                                 TDmVales& vales, TDmAdiantamentos& adiantamentos)
    : station(station), registers(registers), vales(vales), adiantamentos(adiantamentos) {}

// Defined here because unique_ptr needs the complete TFRecibo to delete it.
AdvancesContext::~AdvancesContext() = default;

TFRecibo& AdvancesContext::recibo() const {
  if (!recibo_) recibo_ = std::make_unique<TFRecibo>(station.executableFolder);
  return *recibo_;
}
