/*
 * Declares the carriers' panel, which fills in the list base class's hooks for filter, order, form
 * and deletion.
 */
#pragma once

#include <memory>

#include "ui/RegisterListPanel.h"

struct RegisterContext;

namespace Ui {
class TFrTransportadoras;
}
class TFCad_Transportadoras;

// The list panel of the carriers.
class TFrTransportadoras : public RegisterListPanel {
  Q_OBJECT
 public:
  explicit TFrTransportadoras(const RegisterContext& ctx, QWidget* parent = nullptr);
  // Defined in the .cpp file, where the Ui class is complete, because unique_ptr cannot delete a
  // type that is only declared.
  ~TFrTransportadoras() override;

  void Atualiza_Transportadoras() { refresh(); }

 protected:
  QString buildFilter() const override;
  QString buildOrder() const override { return QStringLiteral("order by nome"); }
  EditForm& editForm() override;
  QVector<ReferenceCheck> referenceChecks() const override;
  QString deleteConfirmation() const override;

 private:
  // Held by reference, so the context must outlive the panel.
  const RegisterContext& ctx_;
  std::unique_ptr<Ui::TFrTransportadoras> ui_;
  TFCad_Transportadoras* form_ = nullptr;  // created on first use
};
