#pragma once

#include <memory>

#include "ui/RegisterListPanel.h"

struct RegisterContext;

namespace Ui {
class TFrClientes;
}
class TFCad_Clientes;

// The list panel of the clients: eight filters (the status boxes among them) and the order
// by code or by name.
class TFrClientes : public RegisterListPanel {
  Q_OBJECT
 public:
  explicit TFrClientes(const RegisterContext& ctx, QWidget* parent = nullptr);
  ~TFrClientes() override;

  // Refreshes the list; the first time it also fills the filter lookups.
  void inicializa() override;
  void Atualiza_Clientes() { refresh(); }

  // The edit form, created on first use.
  TFCad_Clientes& form();

 protected:
  QString buildFilter() const override;
  QString buildOrder() const override;
  EditForm& editForm() override;
  QVector<ReferenceCheck> referenceChecks() const override;
  QString deleteConfirmation() const override;

 private:
  const RegisterContext& ctx_;
  std::unique_ptr<Ui::TFrClientes> ui_;
  bool lookupsSet_ = false;
  TFCad_Clientes* form_ = nullptr;
};
