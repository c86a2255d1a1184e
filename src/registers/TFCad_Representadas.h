/*
 * Declares the company form, an EditForm that supplies its own check and success message and keeps
 * its generated Ui class out of the files including it.
 */
#pragma once

#include <memory>

#include "ui/EditForm.h"

struct RegisterContext;

namespace Ui {
class TFCad_Representadas;
}

// The edit form of a represented company.
class TFCad_Representadas : public EditForm {
  Q_OBJECT
 public:
  explicit TFCad_Representadas(const RegisterContext& ctx, QWidget* parent = nullptr);
  ~TFCad_Representadas() override;

 protected:
  bool validate() override;
  QString successMessage() const override;

 private:
  const RegisterContext& ctx_;
  std::unique_ptr<Ui::TFCad_Representadas> ui_;
};
