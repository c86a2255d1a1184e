/*
 * Declares the carrier form, which overrides the check and success message of EditForm and holds
 * its widgets through a forward-declared Ui class owned by unique_ptr.
 */
#pragma once

#include <memory>

#include "ui/EditForm.h"

struct RegisterContext;

namespace Ui {
class TFCad_Transportadoras;
}

// The edit form of a carrier.
class TFCad_Transportadoras : public EditForm {
  Q_OBJECT
 public:
  explicit TFCad_Transportadoras(const RegisterContext& ctx, QWidget* parent = nullptr);
  ~TFCad_Transportadoras() override;

 protected:
  bool validate() override;
  QString successMessage() const override;

 private:
  const RegisterContext& ctx_;
  std::unique_ptr<Ui::TFCad_Transportadoras> ui_;
};
