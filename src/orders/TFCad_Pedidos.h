#pragma once

#include <memory>

#include "orders/OrderContext.h"
#include "orders/TDmPedidos.h"
#include "ui/EditForm.h"

namespace Ui {
class TFCad_Pedidos;
}
class TFCad_Clientes;
class TFCad_Produtos;
class TFCad_Representadas;
class TFCad_Transportadoras;
class TFCad_Vendedores;

// The order form "Cadastro de Pedidos". Items are written the moment they are inserted,
// altered or deleted; the header only on confirmation. A new order keeps its items under a
// temporary negative code until it is confirmed (then they move to its real code) or the form
// is closed (then they are discarded). After an insert the form stays open for the next
// order; after an alteration it closes.
class TFCad_Pedidos : public EditForm {
  Q_OBJECT
 public:
  explicit TFCad_Pedidos(const OrderContext& ctx, QWidget* parent = nullptr);
  ~TFCad_Pedidos() override;

  // The order being edited: a temporary code while inserting (0 while none could be
  // reserved), else the order's key.
  int codigo() const { return Codigo_Atual(); }
  const QString& micro() const { return micro_; }

  // Loads an order for alteration: its stored row, or the order list's selected row (every
  // column of pedidos, by name).
  void Carrega_Pedido(const db::Values& row);

  int get_cod_temp();
  void limpa_Campos();
  // The form's own clearing, wherever the edit form clears it.
  void Limpa_Campos() override { limpa_Campos(); }
  void limpa_produtos();
  void atualiza_produtos();
  void atualiza_combo_produtos();
  void Habilita_Fatura();

  void FormShow() override;
  void FormClose();
  void BtconfirmaClick();

  void Btinsere_ProdutoClick();
  void BtAltera_ProdutoClick();
  void BtExclui_produtoClick();
  void DBGrid1CellClick();

  void EdClienteClick();
  void EdCod_ClienteClick();
  void EdRepresentadaExit();
  void EdProdutoClick();
  void EdCodigoClick();
  void ckmes_naoClick();
  void ckmes_simClick();

  void btnovo_clienteClick();
  void btaltera_clienteClick();
  void btnova_representadaClick();
  void btaltera_representadaClick();
  void btnova_transportadoraClick();
  void btaltera_transportadoraClick();
  void btnovo_vendedorClick();
  void btaltera_vendedorClick();
  void btnovo_produtoClick();
  void btalterar_produtoClick();

  TFCad_Clientes& clientForm();
  TFCad_Representadas& companyForm();
  TFCad_Transportadoras& carrierForm();
  TFCad_Vendedores& sellerForm();
  TFCad_Produtos& productForm();

 public slots:
  void done(int result) override;

 protected:
  QString successMessage() const override;

 private:
  OrderHeader header() const;
  bool validate() override;
  // "Nº de Meses:" holds a whole number of months a series may have.
  bool mesesValidos() const;
  // Reserves a temporary code for the new order; on failure the form holds no key and says
  // why.
  bool reserva();
  // Yes when items can be written: always in alter mode; while inserting, once a temporary
  // code is reserved (a reservation that failed is tried again).
  bool holdsKey();
  // On a notebook an order that went to the office, or came from it, is looked at only.
  bool readOnly() const;
  // The product defaults of the product chosen in the lookups.
  void applyProductDefaults();
  // Selects a product in both lookups (or none) without running the change handlers.
  void chooseProduct(int key);
  db::Values itemValues() const;
  bool productChosen();
  void showError(const QString& text);
  // The header as typed, its dates moved `months` forward (the last day of a shorter month).
  OrderHeader headerMoved(int months) const;
  void alteraGrupo();
  void criaGrupo(int months);

  const OrderContext& ctx_;
  std::unique_ptr<Ui::TFCad_Pedidos> ui_;
  QString micro_;
  int numGrupo_ = -1;
  int posicaoGrupo_ = 0;  // the altered order's position in its series
  bool syncing_ = false;
  bool exportado_ = false;  // the order being altered was exported (or came from the office)
  bool reserved_ = false;   // a temporary code is held and must be released on closing
  db::Values loaded_;       // the altered order's row as it was loaded
  TFCad_Clientes* clientForm_ = nullptr;
  TFCad_Representadas* companyForm_ = nullptr;
  TFCad_Transportadoras* carrierForm_ = nullptr;
  TFCad_Vendedores* sellerForm_ = nullptr;
  TFCad_Produtos* productForm_ = nullptr;
};
