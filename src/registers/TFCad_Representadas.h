#pragma once

#include <memory>

#include "ui/EditForm.h"

namespace Ui {
class TFCad_Representadas;
}

// The edit form of a represented company.
class TFCad_Representadas : public EditForm {
  Q_OBJECT
 public:
  explicit TFCad_Representadas(AppObjects& app, QWidget* parent = nullptr);
  ~TFCad_Representadas() override;

  Ui::TFCad_Representadas& ui() const { return *ui_; }

 protected:
  bool validate() override;
  QString successMessage() const override;

 private:
  std::unique_ptr<Ui::TFCad_Representadas> ui_;
};
