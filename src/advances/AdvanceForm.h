#pragma once

#include <memory>

#include "ui/EditForm.h"

class AdvancesContext;
struct AdvanceKind;

namespace Ui {
class AdvanceForm;
}

// The edit form of an advance, of either kind: counterpart, value, date and observation.
// A value may be negative, never zero.
class AdvanceForm : public EditForm {
  Q_OBJECT
 public:
  AdvanceForm(const AdvancesContext& ctx, const AdvanceKind& kind, QWidget* parent = nullptr);
  ~AdvanceForm() override;

  const AdvanceKind& kind() const { return kind_; }

  void Carrega_Campos(bool externo, int key, const db::Values& values) override;
  // Empty fields, today's date, the focus on the counterpart.
  void Limpa_Campos() override;
  db::Values fieldValues() const override;

  // The counterpart register's edit form of the quick buttons, created on first use.
  EditForm& counterpartForm();

 protected:
  bool validate() override;
  QString successMessage() const override;
  void showEvent(QShowEvent* event) override;

 private:
  const AdvancesContext& ctx_;
  const AdvanceKind& kind_;
  std::unique_ptr<Ui::AdvanceForm> ui_;
  EditForm* counterpartForm_ = nullptr;
  bool lookupSet_ = false;
};
