/*
 * Declares the seller form, which adds its own check and success message to EditForm; the context
 * it is given must outlive it, being kept by reference.
 */
#pragma once

#include <memory>

#include "ui/EditForm.h"

struct RegisterContext;

namespace Ui {
class TFCad_Vendedores;
}

// The edit form of a seller.
class TFCad_Vendedores : public EditForm {
  Q_OBJECT
 public:
  explicit TFCad_Vendedores(const RegisterContext& ctx, QWidget* parent = nullptr);
  ~TFCad_Vendedores() override;

 protected:
  bool validate() override;
  QString successMessage() const override;

 private:
  const RegisterContext& ctx_;
  std::unique_ptr<Ui::TFCad_Vendedores> ui_;
};
