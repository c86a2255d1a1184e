#pragma once

#include <memory>

#include "ui/RegisterListPanel.h"

struct RegisterContext;

namespace Ui {
class TFrVendedores;
}
class TFCad_Vendedores;

// The list panel of the sellers. Its filter is kept for the listings.
class TFrVendedores : public RegisterListPanel {
  Q_OBJECT
 public:
  explicit TFrVendedores(const RegisterContext& ctx, QWidget* parent = nullptr);
  ~TFrVendedores() override;

  void Atualiza_Vendedores() { refresh(); }

 protected:
  QString buildFilter() const override;
  QString buildOrder() const override { return QStringLiteral("order by nome"); }
  EditForm& editForm() override;
  QVector<ReferenceCheck> referenceChecks() const override;
  QString deleteConfirmation() const override;

 private:
  const RegisterContext& ctx_;
  std::unique_ptr<Ui::TFrVendedores> ui_;
  TFCad_Vendedores* form_ = nullptr;  // created on first use
};
