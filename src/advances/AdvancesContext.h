#pragma once

#include <memory>

struct RegisterContext;
struct Station;
class TDmAdiantamentos;
class TDmVales;
class TFRecibo;

// What the advance screens work with, handed to them by whoever creates them: the station
// facts, the registers they choose counterparts from, their two data modules and the receipt
// dialog both screens share (so the texts it remembers are one set).
class AdvancesContext {
 public:
  AdvancesContext(const Station& station, const RegisterContext& registers, TDmVales& vales,
                  TDmAdiantamentos& adiantamentos);
  ~AdvancesContext();
  AdvancesContext(const AdvancesContext&) = delete;
  AdvancesContext& operator=(const AdvancesContext&) = delete;

  const Station& station;
  const RegisterContext& registers;
  TDmVales& vales;
  TDmAdiantamentos& adiantamentos;

  // The receipt dialog, created on first use and kept; its settings file lives in the
  // station's executable folder.
  TFRecibo& recibo() const;

 private:
  mutable std::unique_ptr<TFRecibo> recibo_;
};
