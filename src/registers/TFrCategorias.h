/*
 * Declares the category panel, whose overrides hand RegisterListPanel the query text, edit form,
 * reference checks and delete question for this register.
 */
#pragma once

#include <memory>

#include "ui/RegisterListPanel.h"

struct RegisterContext;

namespace Ui {
class TFrCategorias;
}
class TFCad_Categorias;

// The list panel of the product categories.
class TFrCategorias : public RegisterListPanel {
  Q_OBJECT
 public:
  explicit TFrCategorias(const RegisterContext& ctx, QWidget* parent = nullptr);
  ~TFrCategorias() override;

  void Atualiza_Categorias() { refresh(); }

 protected:
  QString buildFilter() const override;
  QString buildOrder() const override { return QStringLiteral("order by nome"); }
  EditForm& editForm() override;
  QVector<ReferenceCheck> referenceChecks() const override;
  QString deleteConfirmation() const override;

 private:
  // Used long after construction, by editForm and referenceChecks, so the context has to outlive
  // the panel.
  const RegisterContext& ctx_;
  std::unique_ptr<Ui::TFrCategorias> ui_;
  TFCad_Categorias* form_ = nullptr;  // created on first use
};
