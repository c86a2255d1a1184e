/*
 * Lists the products under company, category, code and description filters and in one of three
 * orders, and opens the price update and the printed listing. buildFilter and buildOrder read the
 * inputs afresh at each call, so the widgets themselves are the only state of the query. The
 * lookups receive their lists in inicializa, not in the constructor. Printing first switches the
 * panel to the listing's order, so the order on screen changes with it.
 */
#include "registers/TFrProdutos.h"

#include "registers/RegisterContext.h"
#include "registers/RegisterParts.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmProdutos.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TFAtualiza_Preco_Produto.h"
#include "registers/TFCad_Produtos.h"
#include "reports/TQrProdutos.h"
#include "ui_TFrProdutos.h"

namespace {

// The pattern asks for two decimals and at least one digit before them, so a price of half a unit
// still shows its leading zero.
GridColumn priceColumn(const QString& field, const QString& title, int width) {
  GridColumn c = registers::textColumn(field, title, width);
  c.alignment = Qt::AlignRight | Qt::AlignVCenter;
  c.format = QStringLiteral("#,##0.00");
  return c;
}

GridColumn codeColumn() {
  GridColumn c = registers::textColumn("codigo", "Código", 86);
  c.whole = true;
  return c;
}

}  // namespace

TFrProdutos::TFrProdutos(const RegisterContext& ctx, QWidget* parent)
    : RegisterListPanel(ctx.station, ctx.produtos, parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFrProdutos>()) {
  ui_->setupUi(this);
  setUpPanel(ui_->GrProces, ui_->LbTotal,
             {codeColumn(), registers::textColumn("descricao", "Descrição", 272),
              priceColumn("preco", "P. Atacado", 65), priceColumn("preco_varejo", "P. Varejo", 58)},
             ui_->BtInserir, ui_->BtAlterar, ui_->BtExcluir);
  // Only the filters are registered with the base class; the order buttons below get their own
  // connection, as they must react to being checked but not to being unchecked.
  addLookupFilter(ui_->EdRepresentada);
  addLookupFilter(ui_->EdCategoria);
  addTextFilter(ui_->EdCodigo);
  addTextFilter(ui_->EdDescricao);
  // Checking one order button unchecks another: refresh once, on the one checked.
  for (QAbstractButton* order : {static_cast<QAbstractButton*>(ui_->RbCodigo),
                                 static_cast<QAbstractButton*>(ui_->RbDescricao),
                                 static_cast<QAbstractButton*>(ui_->RbRepresentada)})
    connect(order, &QAbstractButton::toggled, this, [this](bool on) {
      if (on) Atualiza_Produtos();
    });
  connect(ui_->BtAtualizar_Precos, &QAbstractButton::clicked, this,
          &TFrProdutos::BtAtualizar_PrecosClick);
  connect(ui_->BtListagem, &QAbstractButton::clicked, this, &TFrProdutos::BtListagemClick);
}

TFrProdutos::~TFrProdutos() = default;

void TFrProdutos::inicializa() {
  // The panel is built with the main window, before the database may be reached: its
  // lookups are bound to their lists when it is first shown.
  if (!lookupsSet_) {
    ui_->EdRepresentada->setLookup(&ctx_.representadas.lookup());
    ui_->EdCategoria->setLookup(&ctx_.categorias.lookup());
    // Set after both bindings, so if one of them throws, the next call tries them again.
    lookupsSet_ = true;
  }
  refresh();
}

// Returns conditions that each open with "and", to be put behind an existing where clause. A
// lookup key of -1 means nothing is chosen: company 3 with no category gives just the condition on
// cod_representada.
QString TFrProdutos::buildFilter() const {
  QString filter;
  if (ui_->EdRepresentada->key() != -1)
    filter += " and p.cod_representada = " + QString::number(ui_->EdRepresentada->key());
  if (ui_->EdCategoria->key() != -1)
    filter += " and p.cod_categoria = " + QString::number(ui_->EdCategoria->key());
  if (!ui_->EdCodigo->text().trimmed().isEmpty())
    filter += containsCondition("p.codigo", ui_->EdCodigo->text());
  if (!ui_->EdDescricao->text().trimmed().isEmpty())
    filter += containsCondition("p.descricao", ui_->EdDescricao->text());
  return filter;
}

// The further columns settle ties, so products sharing a description are ordered by company name
// and then by code. Order by code is the fallback when neither of the other two buttons is
// checked.
QString TFrProdutos::buildOrder() const {
  if (ui_->RbDescricao->isChecked())
    return QStringLiteral("order by p.descricao, r.nome, p.codigo");
  if (ui_->RbRepresentada->isChecked())
    return TQrProdutos::kOrdem;  // the listing prints in this order
  return QStringLiteral("order by p.codigo, r.nome, p.descricao");
}

// Made once as a child of the panel, which therefore deletes it; editForm returns this same object
// under its base type.
TFCad_Produtos& TFrProdutos::form() {
  if (!form_) form_ = new TFCad_Produtos(ctx_, this);
  return *form_;
}

EditForm& TFrProdutos::editForm() { return form(); }

TFAtualiza_Preco_Produto& TFrProdutos::priceForm() {
  if (!priceForm_) priceForm_ = new TFAtualiza_Preco_Produto(ctx_, this);
  return *priceForm_;
}

void TFrProdutos::BtAtualizar_PrecosClick() { priceForm().exec(); }

void TFrProdutos::BtListagemClick() {
  // Tested before the order button is touched, so a click on an empty list leaves the chosen order
  // alone.
  if (listEmpty()) return;
  // The panel refreshes itself in the listing's order, its filter kept; the listing then
  // finds the list ordered already.
  ui_->RbRepresentada->setChecked(true);
  // setChecked delivers its signal before it returns, so the refresh has been called by now. If
  // the button was checked already no signal comes, and none is needed because the list was last
  // built in that order.
  TQrProdutos::Imprime(ctx_.produtos, this);
}

QVector<RegisterListPanel::ReferenceCheck> TFrProdutos::referenceChecks() const {
  // The search goes to the order items and not to the orders, since it is the items that carry
  // cod_produto.
  return {
      {&ctx_.items_pedidos, "cod_produto",
       QStringLiteral("Você não pode excluir este produto pois ele está associado a um pedido.")}};
}

QString TFrProdutos::deleteConfirmation() const {
  return QStringLiteral("Você realmente deseja excluir este produto?");
}
