#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "orders/HeaderSettings.h"

struct OrderContext;
class OrderDocument;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace Ui {
class TFOpcoes_Pedido;
}

// "Configurações do Cabeçalho dos Pedidos": the letterhead of the order documents, up to four
// lines each in a font and colour of its own, stored once per database, with a preview in the
// document of an order that does not exist.
class TFOpcoes_Pedido : public QDialog {
  Q_OBJECT
 public:
  explicit TFOpcoes_Pedido(const OrderContext& ctx, QWidget* parent = nullptr);
  ~TFOpcoes_Pedido() override;

  // The letterhead as typed now, unsaved: what the preview shows.
  orders::HeaderSettings get_cabecalho_temporario() const;
  // The font holder of line 1 to 4, changed by its "abc" button.
  QFont& font(int line) { return fonts_[line - 1]; }

  // Enables the text, font and colour of the lines up to the count, disables the others.
  void habilita_linhas();
  void BtconfirmaClick();
  void BtVisualizarClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void fontClick(int line);
  QLineEdit* lineField(int line) const;
  QPushButton* fontButton(int line) const;
  QComboBox* colourBox(int line) const;

  const OrderContext& ctx_;
  std::unique_ptr<Ui::TFOpcoes_Pedido> ui_;
  std::array<QFont, 4> fonts_;
  std::unique_ptr<OrderDocument> document_;
};
