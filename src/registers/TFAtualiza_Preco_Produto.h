#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFAtualiza_Preco_Produto;
}
struct RegisterContext;

// Raises or lowers by a percentage the retail and / or wholesale price of the products of a
// company and / or a category (of all products when neither is chosen).
class TFAtualiza_Preco_Produto : public QDialog {
  Q_OBJECT
 public:
  explicit TFAtualiza_Preco_Produto(const RegisterContext& ctx, QWidget* parent = nullptr);
  ~TFAtualiza_Preco_Produto() override;

  void FormShow();
  void BtConfirmaClick();
  void BtVoltarClick() { reject(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const RegisterContext& ctx_;
  std::unique_ptr<Ui::TFAtualiza_Preco_Produto> ui_;
};
