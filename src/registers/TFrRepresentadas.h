#pragma once

#include <memory>

#include "ui/RegisterListPanel.h"

struct RegisterContext;

namespace Ui {
class TFrRepresentadas;
}
class TFCad_Representadas;

// The list panel of the represented companies, which can also duplicate a company with its products
// and copy its commission to them.
class TFrRepresentadas : public RegisterListPanel {
  Q_OBJECT
 public:
  explicit TFrRepresentadas(const RegisterContext& ctx, QWidget* parent = nullptr);
  ~TFrRepresentadas() override;

  void Atualiza_Representadas() { refresh(); }

  // "&Duplicar": a copy of the selected company, name included, with its products.
  void BtDuplicarClick();
  // "&Atual. Comissões": the company's commission becomes that of each of its products.
  void BtAtual_ComissoesClick();

 protected:
  QString buildFilter() const override;
  QString buildOrder() const override { return QStringLiteral("order by nome"); }
  EditForm& editForm() override;
  QVector<ReferenceCheck> referenceChecks() const override;
  QString deleteConfirmation() const override;

 private:
  const RegisterContext& ctx_;
  std::unique_ptr<Ui::TFrRepresentadas> ui_;
  TFCad_Representadas* form_ = nullptr;  // created on first use
};
