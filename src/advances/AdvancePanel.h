#pragma once

#include <memory>

#include "ui/RegisterListPanel.h"

class AdvanceModule;
class AdvancesContext;
struct AdvanceKind;

namespace Ui {
class AdvancePanel;
}

// The list panel of advances of either kind: the advances of a counterpart and a date range,
// newest first, their count, and the buttons that insert, alter, delete, list them and
// print a receipt for one.
class AdvancePanel : public RegisterListPanel {
  Q_OBJECT
 public:
  AdvancePanel(const AdvancesContext& ctx, const AdvanceKind& kind, QWidget* parent = nullptr);
  ~AdvancePanel() override;

  void inicializa() override;

  // "&Recibo": the receipt of the selected advance.
  void BtReciboClick();
  // "&Listagem": the listed advances in the preview.
  void BtListagemClick();

  const AdvanceKind& kind() const { return kind_; }
  const AdvancesContext& context() const { return ctx_; }

 protected:
  QString buildFilter() const override;
  QString buildOrder() const override;
  QVector<ReferenceCheck> referenceChecks() const override { return {}; }
  QString deleteConfirmation() const override;
  // The kind's printed listing of the rows listed now.
  virtual void printListing() = 0;

 private:
  const AdvancesContext& ctx_;
  const AdvanceKind& kind_;
  AdvanceModule& module_;
  std::unique_ptr<Ui::AdvancePanel> ui_;
  bool lookupSet_ = false;
};
