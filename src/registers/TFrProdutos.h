#pragma once

#include <memory>

#include "ui/RegisterListPanel.h"

struct RegisterContext;

namespace Ui {
class TFrProdutos;
}
class TFAtualiza_Preco_Produto;
class TFCad_Produtos;

// The list panel of the products: filters by company, category, code and description,
// three orders, and the bulk price update.
class TFrProdutos : public RegisterListPanel {
  Q_OBJECT
 public:
  explicit TFrProdutos(const RegisterContext& ctx, QWidget* parent = nullptr);
  ~TFrProdutos() override;

  // Refreshes the list; the first time it also fills the filter lookups.
  void inicializa() override;
  void Atualiza_Produtos() { refresh(); }
  // "A&tualizar Preços".
  void BtAtualizar_PrecosClick();
  // "&Listagem": switches the list to company order, then shows the listing.
  void BtListagemClick();

  TFCad_Produtos& form();
  TFAtualiza_Preco_Produto& priceForm();

 protected:
  QString buildFilter() const override;
  QString buildOrder() const override;
  EditForm& editForm() override;
  QVector<ReferenceCheck> referenceChecks() const override;
  QString deleteConfirmation() const override;

 private:
  const RegisterContext& ctx_;
  std::unique_ptr<Ui::TFrProdutos> ui_;
  bool lookupsSet_ = false;
  TFCad_Produtos* form_ = nullptr;
  TFAtualiza_Preco_Produto* priceForm_ = nullptr;
};
