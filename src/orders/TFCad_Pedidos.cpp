/*
 * Runs the dialog in which an order and its items are typed, altered and confirmed. A new order
 * lives under a temporary code: the item buttons store items under that code straight away, and
 * confirming moves them to the order's real code. An existing order is first taken in by
 * Carrega_Pedido, whose row is kept so that confirming can notice a change made by another
 * station. The code and micro_ together are the key for every item access here, reserved_ tells
 * whether a temporary code is still to be released, and syncing_ keeps paired choosers from
 * setting off each other's handlers. The key must therefore be set before the items are listed or
 * written.
 */
#include "orders/TFCad_Pedidos.h"

#include <QScopedValueRollback>

#include "db/DbError.h"
#include "db/RowCheck.h"
#include "db/Station.h"
#include "orders/TDmItems_Pedidos.h"
#include "registers/RegisterContext.h"
#include "registers/RegisterParts.h"
#include "registers/TDmClientes.h"
#include "registers/TDmProdutos.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TDmVendedores.h"
#include "registers/TFCad_Clientes.h"
#include "registers/TFCad_Produtos.h"
#include "registers/TFCad_Representadas.h"
#include "registers/TFCad_Transportadoras.h"
#include "registers/TFCad_Vendedores.h"
#include "ui/ControlMark.h"
#include "ui/DisplayFormat.h"
#include "ui/TFUtil.h"
#include "ui_TFCad_Pedidos.h"

namespace {

// Callers read true as "refused, stop here", so the condition passed in describes the fault and
// not the valid state.
bool information(bool condition, const QString& text, QWidget* control) {
  return TFUtil::Mensagem(condition, text, control, TFUtil::Kind::Information);
}

// Anything but an explicit Yes counts as a refusal.
bool confirmed(const QString& text, QWidget* parent) {
  using DS = DialogService;
  return DS::instance().message(DS::Kind::Confirmation, TFUtil::titleOf(DS::Kind::Confirmation),
                                text, DS::Buttons::YesNo, parent) == DS::Button::Yes;
}

// Numeric fields of the item editor show nothing for 0.
void setNumber(NumberField* field, double value) {
  if (value == 0)
    field->clear();
  else
    field->setValue(value);
}

// The number fields of the item editor, in tab order.
QList<NumberField*> itemNumbers(const Ui::TFCad_Pedidos& ui) {
  // limpa_produtos clears exactly these fields and the item buttons check exactly these before
  // writing. A numeric field left out of this list would keep the previous item's value and reach
  // itemValues unchecked.
  return {ui.EdPreco,      ui.EdEmbalagem, ui.EdComissao_Produto, ui.edcomissao_vendedor2,
          ui.EdQuantidade, ui.EdIPI,       ui.EdDesconto,         ui.EdDesconto2,
          ui.EdDesconto3,  ui.EdDesconto4, ui.EdDesconto5};
}

// A display format implies a number, so it aligns right by itself; `right` is for a column without
// a format, such as Descontos.
GridColumn itemColumn(const QString& field, const QString& title, int width,
                      const QString& format = {}, bool right = false) {
  GridColumn c = registers::textColumn(field, title, width);
  c.format = format;
  if (right || !format.isEmpty()) c.alignment = Qt::AlignRight | Qt::AlignVCenter;
  return c;
}

// A stored row read by column the way the order list's current row is read.
class StoredRow {
 public:
  // A null column reads as 0, an empty text or an invalid date. Where null differs from 0, callers
  // ask isNull first: series number 0 is a real series, null is none.
  explicit StoredRow(const db::Values& row) : row_(row) {}
  bool isNull(const QString& column) const { return row_.value(column).isNull(); }
  int asInteger(const QString& column) const { return row_.value(column).toInt(); }
  QString asString(const QString& column) const { return row_.value(column).toString(); }
  QDateTime asDateTime(const QString& column) const { return row_.value(column).toDateTime(); }

 private:
  // Held by reference, so the row must outlive this reader.
  const db::Values& row_;
};

const QString kMaisUmProduto =
    QStringLiteral("Você deve informar o produto que você deseja inserir no pedido.");
// Compared with QString::size(), which counts UTF-16 units.
constexpr int kCommentLength = 255;
// Ten years of monthly orders: more is a typing slip, not a standing order.
constexpr int kMaxMonths = 120;
// The key of a new order whose temporary code could not be reserved: no order and no item
// has it.
constexpr int kNoCode = 0;

}  // namespace

TFCad_Pedidos::TFCad_Pedidos(const OrderContext& ctx, QWidget* parent)
    : EditForm(ctx.station, ctx.pedidos, parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFCad_Pedidos>()) {
  ui_->setupUi(this);
  setUpForm(ui_->Btconfirma, ui_->BtVoltar, ui_->EdData);
  // The order form confirms in its own way, and decides itself when confirming is refused
  // on a notebook (only for orders already exported).
  disconnect(ui_->Btconfirma, &QAbstractButton::clicked, this, nullptr);
  // Connected after the disconnect above, which drops every receiver of this button's clicked
  // signal, this form's own included.
  connect(ui_->Btconfirma, &QAbstractButton::clicked, this, &TFCad_Pedidos::BtconfirmaClick);
  setMark(ui_->Btconfirma, ControlMark::None);
  // On a notebook the five new buttons never work; the confirm and item buttons follow the
  // order.

  const RegisterContext& r = ctx.registers;
  // Client and product each have two choosers, one by code and one by name or description. They
  // hold the same key, and the handlers below copy it from one to the other.
  ui_->EdCod_Cliente->setLookup(&r.clientes.lookupByCode());
  ui_->EdCliente->setLookup(&r.clientes.lookupByName());
  ui_->EdRepresentada->setLookup(&r.representadas.lookup());
  ui_->EdTransportadora->setLookup(&r.transportadoras.lookup());
  ui_->EdVendedor->setLookup(&r.vendedores.lookup());
  ui_->EdCodigo->setLookup(&r.produtos.lookupByCode());
  ui_->EdProduto->setLookup(&r.produtos.lookupByDescription());

  const int ch = fontMetrics().averageCharWidth();
  const QString money = QStringLiteral("#,##0.00");
  ctx.items.showListIn(*ui_->DBGrid1);
  ui_->DBGrid1->setBuiltInLayout({itemColumn("codigo", "Código", 12 * ch + 16),
                                  itemColumn("descricao", "Descrição", 30 * ch + 16),
                                  itemColumn("quantidade", "Quant. ", 70, money),
                                  itemColumn("preco", "Preço", 70, money),
                                  itemColumn("Descontos", "Descontos", 10 * ch + 16, {}, true),
                                  itemColumn("ipi", "IPI (%)", 60, money),
                                  itemColumn("Preco_Total", "Preco Total", 11 * ch + 16, money)});

  connect(ui_->EdCliente, &LookupChooser::keyChanged, this, &TFCad_Pedidos::EdClienteClick);
  connect(ui_->EdCod_Cliente, &LookupChooser::keyChanged, this, &TFCad_Pedidos::EdCod_ClienteClick);
  connect(ui_->EdRepresentada, &LookupChooser::keyChanged, this,
          &TFCad_Pedidos::EdRepresentadaExit);
  connect(ui_->EdProduto, &LookupChooser::keyChanged, this, &TFCad_Pedidos::EdProdutoClick);
  connect(ui_->EdCodigo, &LookupChooser::keyChanged, this, &TFCad_Pedidos::EdCodigoClick);
  connect(ui_->CkS, &QAbstractButton::toggled, this, &TFCad_Pedidos::Habilita_Fatura);
  // toggled fires for the button that goes off as well as for the one that goes on. Without the
  // test, changing the answer would run both handlers, and the last one to run would decide
  // whether the months field is enabled.
  connect(ui_->ckmes_nao, &QAbstractButton::toggled, this, [this](bool on) {
    if (on) ckmes_naoClick();
  });
  connect(ui_->ckmes_sim, &QAbstractButton::toggled, this, [this](bool on) {
    if (on) ckmes_simClick();
  });
  connect(ui_->Btinsere_Produto, &QAbstractButton::clicked, this,
          &TFCad_Pedidos::Btinsere_ProdutoClick);
  connect(ui_->BtAltera_Produto, &QAbstractButton::clicked, this,
          &TFCad_Pedidos::BtAltera_ProdutoClick);
  connect(ui_->BtExclui_produto, &QAbstractButton::clicked, this,
          &TFCad_Pedidos::BtExclui_produtoClick);
  connect(ui_->DBGrid1, &QAbstractItemView::clicked, this, &TFCad_Pedidos::DBGrid1CellClick);
  // Enter on a row does what a click does, and goes on to the quantity, the value most often
  // changed, so an item is corrected without the mouse.
  connect(ui_->DBGrid1, &QAbstractItemView::activated, this, [this] {
    DBGrid1CellClick();
    ui_->EdQuantidade->setFocus(Qt::OtherFocusReason);
    ui_->EdQuantidade->selectAll();  // what is typed replaces the quantity
  });

  connect(ui_->btnovo_cliente, &QAbstractButton::clicked, this,
          &TFCad_Pedidos::btnovo_clienteClick);
  connect(ui_->btaltera_cliente, &QAbstractButton::clicked, this,
          &TFCad_Pedidos::btaltera_clienteClick);
  connect(ui_->btnova_representada, &QAbstractButton::clicked, this,
          &TFCad_Pedidos::btnova_representadaClick);
  connect(ui_->btaltera_representada, &QAbstractButton::clicked, this,
          &TFCad_Pedidos::btaltera_representadaClick);
  connect(ui_->btnova_transportadora, &QAbstractButton::clicked, this,
          &TFCad_Pedidos::btnova_transportadoraClick);
  connect(ui_->btaltera_transportadora, &QAbstractButton::clicked, this,
          &TFCad_Pedidos::btaltera_transportadoraClick);
  connect(ui_->btnovo_vendedor, &QAbstractButton::clicked, this,
          &TFCad_Pedidos::btnovo_vendedorClick);
  connect(ui_->btaltera_vendedor, &QAbstractButton::clicked, this,
          &TFCad_Pedidos::btaltera_vendedorClick);
  connect(ui_->btnovo_produto, &QAbstractButton::clicked, this,
          &TFCad_Pedidos::btnovo_produtoClick);
  connect(ui_->btalterar_produto, &QAbstractButton::clicked, this,
          &TFCad_Pedidos::btalterar_produtoClick);
}

// Defined here because destroying ui_ needs the complete Ui class, which is included in this file.
TFCad_Pedidos::~TFCad_Pedidos() = default;

QString TFCad_Pedidos::successMessage() const {
  return QStringLiteral("Pedido cadastrado com sucesso.");
}

void TFCad_Pedidos::showError(const QString& text) {
  DialogService::instance().message(DialogService::Kind::Error,
                                    TFUtil::titleOf(DialogService::Kind::Error), text,
                                    DialogService::Buttons::Ok, this);
}

// Showing and closing -------------------------------------------------------------------

void TFCad_Pedidos::FormShow() {
  TFUtil::Coloca_KeyDown(this, ui_->EdData);
  // Set at each showing, since readOnly() depends on the mode and on the order loaded.
  for (QPushButton* button :
       {ui_->Btconfirma, ui_->Btinsere_Produto, ui_->BtAltera_Produto, ui_->BtExclui_produto})
    button->setEnabled(!readOnly());
  applyNotebookRule(station(), this);
  // limpa_Campos reserves the temporary code, so it has to come before atualiza_produtos further
  // down, which lists the items of the current key. The series number is reset because an order
  // altered earlier may have left its own.
  if (inserting()) {
    numGrupo_ = -1;
    limpa_Campos();
    ui_->PnMensal->setVisible(true);
    ui_->PnMensal->setEnabled(true);
    ui_->ckmes_nao->setChecked(true);
    // Called directly because setChecked emits toggled only when the state changes; with the
    // button already checked, the months field would keep its former state.
    ckmes_naoClick();
  } else {
    ui_->PnMensal->setVisible(false);
    ui_->PnMensal->setEnabled(false);
  }
  limpa_produtos();
  ui_->EdData->setFocus(Qt::OtherFocusReason);
  // The items are listed first under the key just set; then the product lists are read again for
  // the company now in the form.
  atualiza_produtos();
  atualiza_combo_produtos();
  Habilita_Fatura();
}

// Accepting and cancelling both end in done(), so a reservation still held is released whichever
// way the form closes.
void TFCad_Pedidos::done(int result) {
  FormClose();
  EditForm::done(result);
}

// Releasing also deletes the items stored under the code, so it must not run for an existing
// order, whose code is real. After a successful confirmation reserved_ belongs to the next
// temporary code, reserved by limpa_Campos, and that one is released here.
void TFCad_Pedidos::FormClose() {
  if (!inserting() || !reserved_) return;
  reserved_ = false;
  try {
    ctx_.pedidos.Descarta_Temporario(codigo(), micro_);
  } catch (const db::DbError& e) {
    // The reservation stays behind, unseen, like one left by a program that ended.
    showError(e.text());
  }
}

// Preparing -----------------------------------------------------------------------------

int TFCad_Pedidos::get_cod_temp() { return ctx_.pedidos.get_cod_temp(QString(station().micro)); }

// Blocks just one case: an existing order, already exported, opened on a notebook. New orders can
// always be edited, and so can exported ones on a station that is no notebook.
bool TFCad_Pedidos::readOnly() const { return !inserting() && station().notebook && exportado_; }

// Sets both halves of the key, micro_ and the code, for a new order. On failure reserved_ is left
// as it was; limpa_Campos and holdsKey call this with it false, so a later holdsKey tries again.
bool TFCad_Pedidos::reserva() {
  micro_ = QString(station().micro);
  try {
    setCodigo_Atual(get_cod_temp());
  } catch (const db::DbError& e) {
    // Never the key of the order shown before: items typed now would go into it.
    setCodigo_Atual(kNoCode);
    showError(QStringLiteral("Não foi possível reservar um código para o novo pedido; sem ele "
                             "nenhum item pode ser gravado. A reserva será tentada de novo ao "
                             "inserir um item ou confirmar o pedido.\n\n") +
              e.text());
    return false;
  }
  reserved_ = true;
  return true;
}

// Evaluated left to right: an existing order has its key, a new one may hold a reservation, and
// only when neither is true is a new one requested. Call it before writing anything for the order,
// since itemValues uses the code without checking it.
bool TFCad_Pedidos::holdsKey() { return !inserting() || reserved_ || reserva(); }

void TFCad_Pedidos::limpa_Campos() {
  {
    // Clearing the choosers must not run their handlers, which would look up clients and products
    // for a form that is being emptied.
    const QScopedValueRollback<bool> syncing(syncing_, true);
    TFUtil::Limpa_Campos(this);
  }
  if (reserved_) {
    // A reservation not yet used (a confirmation that failed midway) is released first. If
    // that fails it stays behind, and is released once this program has ended.
    reserved_ = false;
    // No message here, unlike in FormClose: the form goes on with a new reservation, and the old
    // code no longer matters to what the user types.
    try {
      ctx_.pedidos.Descarta_Temporario(codigo(), micro_);
    } catch (const db::DbError&) {
    }
  }
  // The result can be ignored: a failure has already been shown and has set kNoCode, and holdsKey
  // tries again before an item or the order is written.
  reserva();
  ui_->CkN->setChecked(true);
  ui_->EdData->setDate(QDate::currentDate());
  ui_->EdData->setFocus(Qt::OtherFocusReason);
  Habilita_Fatura();
}

// Empties the item editor. Both product choosers are cleared under syncing_, and the remaining
// fields afterwards, so nothing from the last item is carried into the next.
void TFCad_Pedidos::limpa_produtos() {
  {
    const QScopedValueRollback<bool> syncing(syncing_, true);
    for (LookupChooser* product : {ui_->EdCodigo, ui_->EdProduto}) product->setKey(-1);
  }
  ui_->EdModelo->clear();
  ui_->EdUnidade->clear();
  for (NumberField* n : itemNumbers(*ui_)) n->clear();
}

void TFCad_Pedidos::Carrega_Pedido(const db::Values& row) {
  const StoredRow list(row);
  // The row as read is what Altera_Pedido later compares with the stored one. After a reported
  // change this method runs again with the newer row, so the next confirmation is measured against
  // that.
  loaded_ = row;
  // The code set next is a real one; with the flag still up, limpa_Campos would hand it to
  // Descarta_Temporario and delete the order's items.
  reserved_ = false;
  setCodigo_Atual(list.asInteger("cod_pedido"));
  micro_ = list.asString("micro");
  // -1 stands for "no series" because numbering starts at 0. BtconfirmaClick tests for -1 before
  // offering to alter the following orders.
  numGrupo_ = list.isNull("num_grupo") ? -1 : list.asInteger("num_grupo");
  posicaoGrupo_ = list.isNull("num_pedido_grupo") ? 0 : list.asInteger("num_pedido_grupo");
  ui_->EdOrdem->setText(list.asString("ordem"));
  // The client's change handler proposes the client's seller; the order's own comes after.
  ui_->EdCliente->setKey(list.asInteger("cod_cliente"));
  // Called directly so the code chooser and the seller are set whether or not setting the key
  // above emitted a change.
  EdClienteClick();
  ui_->EdRepresentada->setKey(list.asInteger("cod_representada"));
  ui_->EdTransportadora->setKey(list.asInteger("cod_transportadora"));
  ui_->EdVendedor->setKey(list.isNull("cod_vendedor") ? -1 : list.asInteger("cod_vendedor"));
  ui_->EdCondicao->setText(list.asString("condicao"));
  ui_->EdNum_Pedido->setText(list.asString("num_pedido_representada"));
  ui_->EdComentario->setText(list.asString("comentario"));
  ui_->EdData_Fatura->setDate(list.isNull("data_fatura") ? QDate()
                                                         : list.asDateTime("data_fatura").date());
  ui_->EdData->setDate(list.isNull("data") ? QDate() : list.asDateTime("data").date());
  // Anything but "S", null included, counts as not invoiced; the export flag below is read in the
  // same way.
  if (list.asString("faturamento") == QLatin1String("S"))
    ui_->CkS->setChecked(true);
  else
    ui_->CkN->setChecked(true);
  exportado_ = list.asString("exportado") == QLatin1String("S");
}

// Changes just the enabled state and the label colour. The date stays in the field, so switching
// the answer back and forth does not lose it.
void TFCad_Pedidos::Habilita_Fatura() {
  const bool billed = ui_->CkS->isChecked();
  ui_->EdData_Fatura->setEnabled(billed);
  QPalette palette = ui_->LbData_Fatura->palette();
  palette.setColor(QPalette::WindowText, billed ? QColor(Qt::darkBlue) : QColor(Qt::gray));
  ui_->LbData_Fatura->setPalette(palette);
}

// Puts the count back to 1 as well as locking it, so the disabled field shows the single order
// that will be written.
void TFCad_Pedidos::ckmes_naoClick() {
  ui_->edmes->setValue(1);
  ui_->edmes->setEnabled(false);
  QPalette palette = ui_->lbmeses->palette();
  palette.setColor(QPalette::WindowText, QColor(Qt::gray));
  ui_->lbmeses->setPalette(palette);
}

void TFCad_Pedidos::ckmes_simClick() {
  ui_->edmes->setValue(1);
  ui_->edmes->setEnabled(true);
  // The form's own text colour, whatever the desktop's palette makes it.
  QPalette palette = ui_->lbmeses->palette();
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::WindowText,
                     this->palette().color(group, QPalette::WindowText));
  ui_->lbmeses->setPalette(palette);
  // The focus stays on "Sim": Enter (or Tab) then goes on to the months, now enabled, as to
  // any next field; moving it here made that Enter leave the months behind unseen.
}

// Lookups -------------------------------------------------------------------------------

void TFCad_Pedidos::EdClienteClick() {
  // The key may be set here by EdCod_ClienteClick or by this method itself; the flag stops the
  // handlers from calling each other in a circle.
  if (syncing_) return;
  const QScopedValueRollback<bool> syncing(syncing_, true);
  try {
    const int client = ui_->EdCliente->key();
    ui_->EdCod_Cliente->setKey(client);
    // With no client the seller stays as it was. With one, the client's seller replaces whatever
    // was chosen, and a client without a seller empties the field.
    if (client != -1) {
      if (const auto row = ctx_.registers.clientes.record(client)) {
        const QVariant seller = row->value("cod_vendedor");
        ui_->EdVendedor->setKey(seller.isNull() ? -1 : seller.toInt());
      }
    }
  } catch (...) {
    // A failed lookup empties both choosers, so they never show two different clients. syncing_ is
    // still set here, so this does not start the handlers again.
    ui_->EdCliente->setKey(-1);
    ui_->EdCod_Cliente->setKey(-1);
  }
}

// The code chooser only passes its key to the name chooser; the seller is then proposed by
// EdClienteClick, so that rule exists once.
void TFCad_Pedidos::EdCod_ClienteClick() {
  if (syncing_) return;
  {
    const QScopedValueRollback<bool> syncing(syncing_, true);
    try {
      ui_->EdCliente->setKey(ui_->EdCod_Cliente->key());
    } catch (...) {
      ui_->EdCliente->setKey(-1);
      ui_->EdCod_Cliente->setKey(-1);
    }
  }
  // Must stay outside the block above: while syncing_ is set, EdClienteClick returns at once and
  // the seller would not follow the client.
  EdClienteClick();
}

void TFCad_Pedidos::EdRepresentadaExit() { atualiza_combo_produtos(); }

// Reads both product lists again for the chosen company and then puts the chosen product back.
// Call it after anything that changes the company or the products.
void TFCad_Pedidos::atualiza_combo_produtos() {
  TDmProdutos& products = ctx_.registers.produtos;
  const int company = ui_->EdRepresentada->key();
  const int chosen = ui_->EdProduto->key();
  const QScopedValueRollback<bool> syncing(syncing_, true);
  for (db::LookupList* list : {&products.lookupByDescription(), &products.lookupByCode()}) {
    // With no company chosen, the lists are read again with the parameter they already have.
    if (company != -1) list->setParam("cod_representada", company);
    list->reopen();
  }
  ui_->EdProduto->setKey(chosen);
  // Copied from EdProduto rather than from the remembered key, so both choosers agree on whatever
  // EdProduto holds after its list was reread.
  ui_->EdCodigo->setKey(ui_->EdProduto->key());
}

// Sets both product choosers without running their handlers, so the caller decides whether the
// product's defaults are applied. DBGrid1CellClick relies on this to overwrite them with the
// item's own values.
void TFCad_Pedidos::chooseProduct(int key) {
  const QScopedValueRollback<bool> syncing(syncing_, true);
  ui_->EdProduto->setKey(key);
  ui_->EdCodigo->setKey(ui_->EdProduto->key());
}

// Emptying the chooser (-1) leaves the prices and rates already in the editor alone.
void TFCad_Pedidos::EdProdutoClick() {
  if (syncing_ || ui_->EdProduto->key() == -1) return;
  chooseProduct(ui_->EdProduto->key());
  applyProductDefaults();
}

void TFCad_Pedidos::EdCodigoClick() {
  if (syncing_ || ui_->EdCodigo->key() == -1) return;
  chooseProduct(ui_->EdCodigo->key());
  applyProductDefaults();
}

// Fills the editor from the product's record; a product that is not found changes nothing.
// Quantity, discounts and EdModelo are not touched, so they can be typed before the product is
// chosen.
void TFCad_Pedidos::applyProductDefaults() {
  const RegisterContext& r = ctx_.registers;
  const std::optional<db::Values> product = r.produtos.record(ui_->EdProduto->key());
  if (!product) return;
  const auto number = [&product](const char* column) { return product->value(column).toDouble(); };
  // A wholesale client pays the wholesale price, any other the retail one.
  bool wholesale = false;
  if (ui_->EdCliente->key() != -1) {
    if (const auto client = r.clientes.record(ui_->EdCliente->key()))
      wholesale = client->value("tipo").toString() == QLatin1String("A");
  }
  // With preco 10 and preco_varejo 12, a client of tipo "A" gets 10; any other client, or none
  // chosen yet, gets 12. The price is not worked out again when the client changes later.
  setNumber(ui_->EdPreco, number(wholesale ? "preco" : "preco_varejo"));
  setNumber(ui_->EdIPI, number("ipi"));
  setNumber(ui_->EdComissao_Produto, number("comissao"));
  setNumber(ui_->EdEmbalagem, number("embalagem"));
  ui_->EdUnidade->setText(product->value("unidade").toString());
  // The product's own seller commission wins, and 0 means it has none. With 0 on the product and 3
  // on the seller the field gets 3; with 2 on the product it gets 2 whatever the seller has.
  double sellerCommission = number("comissao_vendedor");
  if (sellerCommission == 0 && ui_->EdVendedor->key() != -1) {
    if (const auto seller = r.vendedores.record(ui_->EdVendedor->key()))
      sellerCommission = seller->value("comissao").toDouble();
  }
  setNumber(ui_->edcomissao_vendedor2, sellerCommission);
}

// Items ---------------------------------------------------------------------------------

void TFCad_Pedidos::atualiza_produtos() {
  // The grid is detached while its list is reopened and attached again on both paths. Without the
  // catch, a failed query would leave it detached although the form stays in use.
  ui_->DBGrid1->detachData();
  try {
    ctx_.items.openItems(codigo(), micro_);
  } catch (...) {
    ui_->DBGrid1->attachData();
    throw;
  }
  ui_->DBGrid1->attachData();

  // The total is asked of the items module for the same key, not added up from the grid's rows, so
  // it has to follow each change to the items.
  const double sum = ctx_.items.itemsTotal(codigo(), micro_);
  ui_->lbpreco_total->setText(ui::formatValue(sum, QStringLiteral("#,##0.00")));
}

bool TFCad_Pedidos::productChosen() {
  return !information(ui_->EdProduto->key() == -1, kMaisUmProduto, ui_->EdProduto);
}

// Reads the editor into one stored item under the current key. Callers must have passed holdsKey,
// productChosen and checkAll first, because nothing is checked here.
db::Values TFCad_Pedidos::itemValues() const {
  return {{"cod_pedido", codigo()},
          {"micro", micro_},
          {"cod_produto", ui_->EdProduto->key()},
          {"quantidade", ui_->EdQuantidade->value()},
          {"preco", ui_->EdPreco->value()},
          {"desconto", ui_->EdDesconto->value()},
          {"desconto2", ui_->EdDesconto2->value()},
          {"desconto3", ui_->EdDesconto3->value()},
          {"desconto4", ui_->EdDesconto4->value()},
          {"desconto5", ui_->EdDesconto5->value()},
          {"ipi", ui_->EdIPI->value()},
          {"comissao", ui_->EdComissao_Produto->value()},
          {"comissao_vendedor", ui_->edcomissao_vendedor2->value()},
          {"embalagem", ui_->EdEmbalagem->value()},
          {"unidade", ui_->EdUnidade->text()},
          {"modelo", ui_->EdModelo->text()}};
}

void TFCad_Pedidos::Btinsere_ProdutoClick() {
  // The order matters: a read-only order stops before a code is reserved for it, and the item is
  // checked only once there is a key to store it under.
  if (readOnly() || !holdsKey() || !productChosen() || !NumberField::checkAll(itemNumbers(*ui_)))
    return;
  // Another station may have deleted the product since it was chosen.
  if (!ctx_.registers.produtos.Verifica_Campo_Duplicado(
          "cod_produto", QString::number(ui_->EdProduto->key()), -1)) {
    // The duplicate check is used the other way round here: finding no record with this
    // cod_produto means the product is gone. Rereading the lists then takes it out of the
    // choosers.
    information(true, QStringLiteral("Este produto foi excluído por outra estação."),
                ui_->EdProduto);
    atualiza_combo_produtos();
    return;
  }
  // No item key (-1) and a last argument of false make this a new item; BtAltera_ProdutoClick
  // passes the stored cod_item and true. If the write throws, the clearing below is skipped and
  // the typed values remain.
  ctx_.items.insertOrAlter(false, true, itemValues(), -1, false);
  limpa_produtos();
  atualiza_produtos();
  ui_->EdProduto->setFocus(Qt::OtherFocusReason);
}

// Overwrites the grid's current item with whatever the editor holds, the product included. The
// item is read before the question is asked, so the answer applies to the row that was current at
// the click.
void TFCad_Pedidos::BtAltera_ProdutoClick() {
  const std::optional<db::Values> item = ctx_.items.currentItem();
  if (readOnly() || !holdsKey() || !item) return;
  if (!confirmed(QStringLiteral("Você realmente deseja alterar os dados deste produto?"), this))
    return;
  if (!productChosen() || !NumberField::checkAll(itemNumbers(*ui_))) return;
  ctx_.items.insertOrAlter(false, true, itemValues(), item->value("cod_item").toInt(), true);
  limpa_produtos();
  atualiza_produtos();
  ui_->EdProduto->setFocus(Qt::OtherFocusReason);
}

void TFCad_Pedidos::BtExclui_produtoClick() {
  const std::optional<db::Values> item = ctx_.items.currentItem();
  if (readOnly() || !holdsKey() || !item) return;
  if (!confirmed(QStringLiteral("Você realmente deseja excluir este produto do pedido?"), this))
    return;
  ctx_.items.remove(false, true, item->value("cod_item").toInt());
  // Only the grid and the total are refreshed; the editor keeps its contents.
  atualiza_produtos();
}

void TFCad_Pedidos::DBGrid1CellClick() {
  const std::optional<db::Values> item = ctx_.items.currentItem();
  if (!item) return;
  // The product's defaults first, then what the item stored.
  chooseProduct(item->value("cod_produto").toInt());
  applyProductDefaults();
  // setNumber also blanks a default the item does not have: with ipi 10 on the product and 0 on
  // the item, the field ends up empty and not at 10.
  setNumber(ui_->EdPreco, item->value("preco").toDouble());
  setNumber(ui_->EdEmbalagem, item->value("embalagem").toDouble());
  setNumber(ui_->EdIPI, item->value("ipi").toDouble());
  setNumber(ui_->EdComissao_Produto, item->value("comissao").toDouble());
  setNumber(ui_->edcomissao_vendedor2, item->value("comissao_vendedor").toDouble());
  setNumber(ui_->EdQuantidade, item->value("quantidade").toDouble());
  NumberField* discounts[] = {ui_->EdDesconto, ui_->EdDesconto2, ui_->EdDesconto3, ui_->EdDesconto4,
                              ui_->EdDesconto5};
  // Matched by index with the fields above, so both arrays must keep the same order and the five
  // entries the loop counts on.
  const char* columns[] = {"desconto", "desconto2", "desconto3", "desconto4", "desconto5"};
  for (int i = 0; i < 5; ++i) setNumber(discounts[i], item->value(columns[i]).toDouble());
  ui_->EdUnidade->setText(item->value("unidade").toString());
  ui_->EdModelo->setText(item->value("modelo").toString());
}

// Confirming ----------------------------------------------------------------------------

OrderHeader TFCad_Pedidos::header() const {
  OrderHeader h;
  h.data = ui_->EdData->date();
  h.data_fatura = ui_->EdData_Fatura->date();
  h.ordem = ui_->EdOrdem->text();
  h.num_pedido_representada = ui_->EdNum_Pedido->text();
  h.condicao = ui_->EdCondicao->text();
  h.comentario = ui_->EdComentario->text();
  h.cod_cliente = ui_->EdCliente->key();
  h.cod_representada = ui_->EdRepresentada->key();
  h.cod_transportadora = ui_->EdTransportadora->key();
  // validate() does not require a seller, so -1 can reach the data module here, unlike the client,
  // company and carrier keys.
  h.cod_vendedor = ui_->EdVendedor->key();
  h.faturado = ui_->CkS->isChecked();
  return h;
}

// Checks run in turn and stop at the first failure, so one message appears at a time, on the
// control concerned.
bool TFCad_Pedidos::validate() {
  if (information(ui_->EdCliente->currentText().trimmed().isEmpty() || ui_->EdCliente->key() == -1,
                  QStringLiteral("Você deve informar o cliente."), ui_->EdCliente) ||
      information(ui_->EdRepresentada->key() == -1,
                  QStringLiteral("Você deve informar a representada."), ui_->EdRepresentada))
    return false;
  if (!ui_->EdOrdem->text().trimmed().isEmpty()) {
    // The orders of one series may share their purchase-order number.
    const int group = inserting() ? -20 : numGrupo_;
    // For a new order the series is -20, which is neither a series number (those start at 0) nor
    // the -1 used for none, so it exempts no order. An empty purchase-order number is not checked,
    // so many orders may lack one.
    if (information(ctx_.pedidos.Ordem_Existente(ui_->EdOrdem->text(), codigo(), group),
                    QStringLiteral("Ordem de compra já existente."), ui_->EdOrdem))
      return false;
  }
  return !information(ui_->EdTransportadora->key() == -1,
                      QStringLiteral("Você deve informar a transportadora."),
                      ui_->EdTransportadora) &&
         !information(ui_->EdComentario->text().size() > kCommentLength,
                      QStringLiteral("O comentário pode ter no máximo 255 caracteres."),
                      ui_->EdComentario) &&
         !information(inserting() && ui_->ckmes_sim->isChecked() && !mesesValidos(),
                      QStringLiteral("Informe em \"Nº de Meses:\" um número inteiro de 1 a %1.")
                          .arg(kMaxMonths),
                      ui_->edmes);
}

bool TFCad_Pedidos::mesesValidos() const {
  // What was typed, read as the field reads it (NaN when it reads no whole number), not a
  // value brought into range: a blank, 0 or 200 is no length of a series.
  const double months = ui_->edmes->value();
  // Comparisons with NaN are false, so an unreadable entry fails the range test without a separate
  // check. 1 and 120 pass, 0 and 121 do not.
  return !ui_->edmes->text().trimmed().isEmpty() && months >= 1 && months <= kMaxMonths;
}

// Moving by 0 gives the header as typed. An invalid date stays invalid, so an order without an
// invoice date does not acquire one in later months.
OrderHeader TFCad_Pedidos::headerMoved(int months) const {
  OrderHeader h = header();
  // Always from the typed dates, so 31/01 gives 28/02 and then 31/03 again.
  if (h.data.isValid()) h.data = h.data.addMonths(months);
  if (h.data_fatura.isValid()) h.data_fatura = h.data_fatura.addMonths(months);
  return h;
}

// From the altered order on, every later order of its series takes the form's header (dates
// moved by its distance) and a copy of the form's items, each order in one commit; the
// earlier orders stay as they are.
void TFCad_Pedidos::alteraGrupo() {
  // Read once before the loop, so each order receives the same items, including those the item
  // buttons have already stored for this order.
  const QList<db::Values> items = ctx_.pedidos.itensDoPedido(codigo(), micro_);
  const auto orders = ctx_.pedidos.qy_get_pedido_grupo(numGrupo_, micro_, posicaoGrupo_);
  // The list starts at this order's position, so this order must come first. If it does not, the
  // exception leaves before anything is written.
  if (orders.isEmpty() || orders.first() != std::pair<int, QString>(codigo(), micro_))
    throw db::RowChanged(true, {});  // the altered order is gone
  // j is the distance from the altered order, not the position in the series. Altering position 3
  // of a series numbered 0 to 11 makes position 3 j = 0 with the typed dates, and position 5 j = 2
  // with dates two months later.
  for (int j = 0; j < orders.size(); ++j) {
    const auto& [code, micro] = orders[j];
    // The altered order itself is written only as it was loaded; the later ones were not.
    ctx_.pedidos.Altera_Pedido_Itens(headerMoved(j), code, micro, items,
                                     j == 0 ? &loaded_ : nullptr);
    ctx_.pedidos.Atualiza_Painel();
  }
}

// Each order of the series is written whole (header and items) in one commit.
void TFCad_Pedidos::criaGrupo(int months) {
  // Read once, before the first insert: the next number is the largest plus one, so asking again
  // after that insert would put the later orders in another series.
  const int grupo = ctx_.pedidos.qy_get_num_grupo(micro_);
  // The typed items are read before the first order takes them away from the temporary code.
  const QList<db::Values> items = ctx_.pedidos.itensDoPedido(codigo(), micro_);
  // Orders made on a notebook start as not yet exported; those made elsewhere are stored as
  // exported from the start.
  const bool exportado = !station().notebook;
  // Position 0 takes the typed items over from the temporary code, which is released in the same
  // commit.
  ctx_.pedidos.Insere_Pedido(headerMoved(0), codigo(), micro_, exportado, grupo, 0);
  // Cleared before the loop and not after it: if a later insert fails, BtconfirmaClick must see
  // that the temporary code is already gone.
  reserved_ = false;  // released with the first insert
  // Later orders pass 0 as temporary code and bring copies of the items. With three months and
  // 10/05 typed, positions 0, 1 and 2 are dated 10/05, 10/06 and 10/07.
  for (int i = 1; i < months; ++i)
    ctx_.pedidos.Insere_Pedido(headerMoved(i), 0, micro_, exportado, grupo, i, items);
}

void TFCad_Pedidos::BtconfirmaClick() {
  if (readOnly() || !validate()) return;
  if (!inserting()) {
    try {
      // Answering No still saves, but this order alone. Altera_Pedido writes just the header,
      // because the item buttons have already stored the items.
      if (numGrupo_ != -1 &&
          confirmed(QStringLiteral("Você deseja alterar todas os próximos pedidos do grupo?"),
                    this))
        alteraGrupo();
      else
        ctx_.pedidos.Altera_Pedido(header(), codigo(), micro_, &loaded_);
    } catch (const db::RowChanged& change) {
      // Whatever the result, the form stays open and nothing is confirmed. Loading the current row
      // also replaces loaded_, so the user can look at it and confirm again.
      if (reloadAfterChange(change)) {
        Carrega_Pedido(change.current());
        Habilita_Fatura();
      }
      ctx_.pedidos.Atualiza_Painel();
      return;
    } catch (const db::DbError& e) {
      showError(e.text());  // what was committed before the error stays
      ctx_.pedidos.Atualiza_Painel();
      return;
    }
    ctx_.pedidos.Atualiza_Painel();
    accept();
    return;
  }
  // Last chance to obtain a temporary code if reserving one failed earlier; without it there is
  // nothing to confirm under.
  if (!holdsKey()) return;
  // validate() has refused a length that is not 1 to 120.
  const int months = ui_->ckmes_sim->isChecked() ? static_cast<int>(ui_->edmes->value()) : 1;
  bool failed = false;
  try {
    // A series length of 1 is written as an ordinary order without a series number.
    if (months > 1)
      criaGrupo(months);
    else
      ctx_.pedidos.Insere_Pedido(header(), codigo(), micro_, !station().notebook);
  } catch (const db::DbError& e) {
    // A single order keeps nothing and can be confirmed again; of a series, the orders
    // written before the error stay and the form starts anew.
    showError(e.text());
    // Still reserved means the first insert did not commit: code and items are intact, so the form
    // is left as typed for another try. Otherwise at least one order of a series is stored, and
    // confirming the same form again would store it twice.
    if (reserved_) return;
    failed = true;
  }
  // Must come before limpa_Campos, which would otherwise try to release a code that no longer
  // exists. That call also reserves the code for the next order, which the item list below is then
  // opened with.
  reserved_ = false;  // released with the insert
  limpa_Campos();
  ui_->ckmes_nao->setChecked(true);
  ckmes_naoClick();
  limpa_produtos();
  atualiza_produtos();
  atualiza_combo_produtos();
  ui_->EdData->setFocus(Qt::OtherFocusReason);
  ctx_.pedidos.Atualiza_Painel();
  // Shown last, once the form is ready for the next order. A series that stopped halfway has
  // already shown its error and gets no success message.
  if (!failed) information(true, successMessage(), ui_->EdData);
}

// Register buttons ----------------------------------------------------------------------

namespace {

// A register form, created on first use.
template <class Form>
Form& created(Form*& form, const RegisterContext& ctx, QWidget* parent) {
  // `form` refers to the member pointer itself, so the new form is kept for later clicks. Its Qt
  // parent deletes it; callers must not.
  if (!form) form = new Form(ctx, parent);
  return *form;
}

}  // namespace

TFCad_Clientes& TFCad_Pedidos::clientForm() { return created(clientForm_, ctx_.registers, this); }

TFCad_Representadas& TFCad_Pedidos::companyForm() {
  return created(companyForm_, ctx_.registers, this);
}

TFCad_Transportadoras& TFCad_Pedidos::carrierForm() {
  return created(carrierForm_, ctx_.registers, this);
}

TFCad_Vendedores& TFCad_Pedidos::sellerForm() { return created(sellerForm_, ctx_.registers, this); }

TFCad_Produtos& TFCad_Pedidos::productForm() { return created(productForm_, ctx_.registers, this); }

void TFCad_Pedidos::btnovo_clienteClick() {
  openFormToInsert(clientForm(), *ui_->EdCliente);
  EdClienteClick();
}

void TFCad_Pedidos::btaltera_clienteClick() {
  openFormToAlter(clientForm(), *ui_->EdCliente, true);
  // Altering a client leaves the key the same, so a change signal cannot be counted on. The direct
  // call brings in the seller now stored for that client.
  EdClienteClick();
}

void TFCad_Pedidos::btnova_representadaClick() {
  openFormToInsert(companyForm(), *ui_->EdRepresentada);
  atualiza_combo_produtos();
}

void TFCad_Pedidos::btaltera_representadaClick() {
  openFormToAlter(companyForm(), *ui_->EdRepresentada, true);
  // The product lists depend on the company, so they are read again after its form closes.
  atualiza_combo_produtos();
}

void TFCad_Pedidos::btnova_transportadoraClick() {
  openFormToInsert(carrierForm(), *ui_->EdTransportadora);
}

void TFCad_Pedidos::btaltera_transportadoraClick() {
  openFormToAlter(carrierForm(), *ui_->EdTransportadora, true);
}

void TFCad_Pedidos::btnovo_vendedorClick() { openFormToInsert(sellerForm(), *ui_->EdVendedor); }

void TFCad_Pedidos::btaltera_vendedorClick() {
  openFormToAlter(sellerForm(), *ui_->EdVendedor, true);
}

void TFCad_Pedidos::btnovo_produtoClick() {
  // The new product is in the company's lists only once they are read again.
  const int previous = ui_->EdProduto->key();
  // Opened by hand and not through openFormToInsert, because the product lists have to be reread
  // between saving the product and choosing its key.
  TFCad_Produtos& form = productForm();
  form.setMode(EditForm::Mode::Insert);
  form.setExterno(true);
  form.exec();
  int key = previous;
  // If nothing was saved, the previous product stays chosen. Otherwise the key the form reports is
  // used, and Get_Max only when it reports none (-1).
  if (form.Gravou()) key = form.savedKey() != -1 ? form.savedKey() : form.dataModule().Get_Max();
  atualiza_combo_produtos();
  chooseProduct(key);
  applyProductDefaults();
  ui_->EdProduto->setFocus(Qt::OtherFocusReason);
}

void TFCad_Pedidos::btalterar_produtoClick() {
  const int key = ui_->EdProduto->key();
  if (key == -1) return;
  openFormToAlter(productForm(), *ui_->EdProduto, true);
  // The lists are reread so they show the altered product; then the same key is chosen again and
  // its new defaults fill the editor.
  atualiza_combo_produtos();
  chooseProduct(key);
  applyProductDefaults();
}
