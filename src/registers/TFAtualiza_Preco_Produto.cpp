/*
 * Asks for a percentage, the prices to change and an optional company and category, then has the
 * products module update them. Each fresh opening clears the fields. Confirming checks the input,
 * asks twice, and closes the dialog only after the update has returned.
 */
#include "registers/TFAtualiza_Preco_Produto.h"

#include <QShowEvent>

#include "registers/RegisterContext.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmProdutos.h"
#include "registers/TDmRepresentadas.h"
#include "ui/DialogService.h"
#include "ui/TFUtil.h"
#include "ui_TFAtualiza_Preco_Produto.h"

namespace {

// Any answer other than Yes, such as closing the message, counts as a refusal.
bool warningAnsweredYes(const QString& text, QWidget* parent) {
  using DS = DialogService;
  return DS::instance().message(DS::Kind::Warning, TFUtil::titleOf(DS::Kind::Warning), text,
                                DS::Buttons::YesNo, parent) == DS::Button::Yes;
}

}  // namespace

TFAtualiza_Preco_Produto::TFAtualiza_Preco_Produto(const RegisterContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui_(std::make_unique<Ui::TFAtualiza_Preco_Produto>()) {
  ui_->setupUi(this);
  ui_->EdRepresentada->setLookup(&ctx.representadas.lookup());
  ui_->EdCategoria->setLookup(&ctx.categorias.lookup());
  connect(ui_->BtConfirma, &QAbstractButton::clicked, this,
          &TFAtualiza_Preco_Produto::BtConfirmaClick);
  connect(ui_->BtVoltar, &QAbstractButton::clicked, this, &TFAtualiza_Preco_Produto::BtVoltarClick);
}

// Defined here, where the ui class is complete, because unique_ptr needs the full type to delete
// it.
TFAtualiza_Preco_Produto::~TFAtualiza_Preco_Produto() = default;

void TFAtualiza_Preco_Produto::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored from the task bar: what was typed stays
  // Runs on each real opening, so a reused dialog does not keep the last percentage.
  FormShow();
}

void TFAtualiza_Preco_Produto::FormShow() {
  TFUtil::Coloca_KeyDown(this, ui_->EdRepresentada);
  TFUtil::Limpa_Campos(this);  // both boxes unchecked, no company, category or percentage
  ui_->EdRepresentada->setFocus(Qt::OtherFocusReason);
}

void TFAtualiza_Preco_Produto::BtConfirmaClick() {
  const bool retail = ui_->CbPreco_Varejo->isChecked();
  const bool wholesale = ui_->CbPreco_Atacado->isChecked();
  // Mensagem returns true when its condition holds and the message was shown, so true means stop.
  if (TFUtil::Mensagem(!retail && !wholesale,
                       QStringLiteral("Você deve informar pelo menos um preço a ser alterado."),
                       ui_->CbPreco_Varejo, TFUtil::Kind::Information))
    return;
  if (!ui_->EdPercentual->check()) return;
  // The first question repeats the percentage as typed, the second warns about the scope; nothing
  // has been written before both are accepted.
  if (!warningAnsweredYes(QStringLiteral("Você realmente deseja alterar o preço dos produtos em ") +
                              ui_->EdPercentual->text() + QStringLiteral("%?"),
                          this))
    return;
  if (!warningAnsweredYes(
          QStringLiteral("Esta operação irá alterar o preço de todos os produtos da categoria "
                         "e/ou representada escolhida. Você realmente deseja continuar?"),
          this))
    return;
  // A field left without a choice gives key -1, which the module takes as any; with both empty the
  // update covers all companies and categories.
  ctx_.produtos.Atualiza_Precos_Produtos(true, retail, wholesale, ui_->EdRepresentada->key(),
                                         ui_->EdCategoria->key(), ui_->EdPercentual->value());
  using DS = DialogService;
  DS::instance().message(DS::Kind::Information, TFUtil::titleOf(DS::Kind::Information),
                         QStringLiteral("Preços atualizados com sucesso"), DS::Buttons::Ok, this);
  // If the update throws, neither the success message nor this line is reached.
  accept();
}
