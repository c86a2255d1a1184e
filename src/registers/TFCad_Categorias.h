/*
 * Declares the category form, which adapts the general edit form to a single name field.
 */
#pragma once

#include <memory>

#include "ui/EditForm.h"

struct RegisterContext;

namespace Ui {
class TFCad_Categorias;
}

// The edit form of a product category: its name only.
class TFCad_Categorias : public EditForm {
  Q_OBJECT
 public:
  explicit TFCad_Categorias(const RegisterContext& ctx, QWidget* parent = nullptr);
  ~TFCad_Categorias() override;

  using EditForm::Carrega_Campos;
  // Wraps the name as column values for the base's version; without the using-declaration above,
  // this overload would hide it.
  void Carrega_Campos(bool externo, int key, const QString& nome) {
    Carrega_Campos(externo, key, db::Values{{QStringLiteral("nome"), nome}});
  }

 protected:
  bool validate() override;
  QString successMessage() const override;

 private:
  const RegisterContext& ctx_;
  std::unique_ptr<Ui::TFCad_Categorias> ui_;
};
