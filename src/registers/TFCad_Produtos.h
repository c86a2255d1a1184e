#pragma once

#include <memory>

#include "ui/EditForm.h"

struct RegisterContext;

namespace Ui {
class TFCad_Produtos;
}
class TFCad_Categorias;
class TFCad_Representadas;

// The edit form of a product. Choosing its company or its category proposes the company's
// commission; a code the company already uses is pointed out, never refused.
class TFCad_Produtos : public EditForm {
  Q_OBJECT
 public:
  explicit TFCad_Produtos(const RegisterContext& ctx, QWidget* parent = nullptr);
  ~TFCad_Produtos() override;

  // Leaving the code field while inserting: warns when the chosen company has the code.
  void EdCodigoExit();
  // "Comissão (%)" becomes the commission of the company chosen.
  void proposeCompanyCommission();

  TFCad_Representadas& companyForm();
  TFCad_Categorias& categoryForm();

 protected:
  bool validate() override;
  QString successMessage() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const RegisterContext& ctx_;
  std::unique_ptr<Ui::TFCad_Produtos> ui_;
  TFCad_Representadas* companyForm_ = nullptr;
  TFCad_Categorias* categoryForm_ = nullptr;
};
