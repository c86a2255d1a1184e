/*
 * Lists the represented companies and offers insert, edit, delete, e-mail, two listings and labels
 * over the shared module in the context. The constructor only wires widgets; the base panel works
 * through the overrides, which supply the filter, the edit form and what blocks a deletion.
 * Duplicating a company and spreading its commission act on the module's current row, so both stop
 * on an empty list and ask for confirmation before writing.
 */
#include "registers/TFrRepresentadas.h"

#include "labels/TQrEtiquetas_Representadas.h"
#include "registers/RegisterContext.h"
#include "registers/RegisterParts.h"
#include "registers/TDmProdutos.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmRepresentadas_Clientes.h"
#include "registers/TFCad_Representadas.h"
#include "reports/TQrRepresentadas.h"
#include "reports/TQrRepresentadas_Reduzida.h"
#include "ui_TFrRepresentadas.h"

TFrRepresentadas::TFrRepresentadas(const RegisterContext& ctx, QWidget* parent)
    : RegisterListPanel(ctx.station, ctx.representadas, parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFrRepresentadas>()) {
  // Must come first: the grid, buttons and filter fields used below exist only once setupUi has
  // created them.
  ui_->setupUi(this);
  setUpPanel(
      ui_->GrProces, ui_->LbTotal,
      {registers::textColumn("nome", "Nome", 280), registers::textColumn("fone", "Fone", 120)},
      ui_->BtInserir, ui_->BtAlterar, ui_->BtExcluir, ui_->BtEmail);
  addTextFilter(ui_->EdNome);
  addTextFilter(ui_->EdCidade);
  addTextFilter(ui_->EdEstado);
  registers::connectListing(this, ui_->BtListagem, &TQrRepresentadas::Imprime, ctx.representadas);
  registers::connectListing(this, ui_->BtListagem_Res, &TQrRepresentadas_Reduzida::Imprime,
                            ctx.representadas);
  registers::connectLabels(this, ui_->BtEtiquetas, &TQrEtiquetas_Representadas::Imprime,
                           ctx.station, ctx.etiquetas, ctx.representadas);
  connect(ui_->BtDuplicar, &QAbstractButton::clicked, this, &TFrRepresentadas::BtDuplicarClick);
  connect(ui_->BtAtual_Comissoes, &QAbstractButton::clicked, this,
          &TFrRepresentadas::BtAtual_ComissoesClick);
}

TFrRepresentadas::~TFrRepresentadas() = default;

// Reads the three fields anew on each call, so the condition follows what they hold at that
// moment.
QString TFrRepresentadas::buildFilter() const {
  return registers::addressFilter("cod_representada", ui_->EdNome->text(), ui_->EdCidade->text(),
                                  ui_->EdEstado->text());
}

// Built on the first call and reused after that. The panel is its Qt parent and deletes it, which
// is why the member is a plain pointer.
EditForm& TFrRepresentadas::editForm() {
  if (!form_) form_ = new TFCad_Representadas(ctx_, this);
  return *form_;
}

// Each entry names a module, the column in it that holds the company's code, and the message for
// that case. The pointers refer to the context's modules and own nothing.
QVector<RegisterListPanel::ReferenceCheck> TFrRepresentadas::referenceChecks() const {
  return {
      {&ctx_.pedidos, "cod_representada",
       QStringLiteral(
           "Você não pode excluir esta representada pois ela está associada a um pedido.")},
      {&ctx_.representadas_clientes, "cod_representada",
       QStringLiteral(
           "Você não pode excluir esta representada pois ela está associada a um cliente.")},
      {&ctx_.vales, "cod_representada",
       QStringLiteral(
           "Você não pode excluir esta representada pois ela está associada a um adiantamento.")},
      {&ctx_.produtos, "cod_representada",
       QStringLiteral(
           "Você não pode excluir esta representada pois ela está associada a um Produto.")},
  };
}

QString TFrRepresentadas::deleteConfirmation() const {
  return QStringLiteral("Você realmente deseja excluir esta representada?");
}

void TFrRepresentadas::BtDuplicarClick() {
  if (listEmpty()) return;
  if (!confirm(QStringLiteral("Você realmente deseja duplicar esta representada e seus produtos?")))
    return;
  TDmRepresentadas& companies = ctx_.representadas;
  // Key and row are taken before the insert, so the copy does not depend on which row is current
  // afterwards.
  const int source = companies.currentKey();
  const db::Values row = companies.currentRow();
  db::Values values;
  // Only the entity's own columns are carried over; anything else in the current row stays out of
  // the insert.
  for (const QString& column : companies.entity().columns) values.insert(column, row.value(column));
  // Committed with the lookups reopened; the panel is refreshed once the products are in.
  const int copy = companies.Insere_Altera_Representada(false, true, values, -1, false);
  // Needs the key returned by the insert, so it cannot run earlier. The new company goes first and
  // the one copied from second.
  ctx_.produtos.Duplica_Produtos_Representada(copy, source);
  Atualiza_Representadas();
  inform(QStringLiteral("Representa duplicada com sucesso."));
}

void TFrRepresentadas::BtAtual_ComissoesClick() {
  if (listEmpty()) return;
  if (!confirm(QStringLiteral("Esta operação irá substituir o valor das comissões de todos os "
                              "produtos da representada selecionada, você deseja continuar?")))
    return;
  TDmRepresentadas& companies = ctx_.representadas;
  // The percentage comes from the list's current row, not from an open form: a company at 5 gives
  // its products 5. An empty commission reads as 0.
  ctx_.produtos.Atualiza_Comissoes_Produtos_Representada(
      companies.currentKey(), companies.currentRow().value("comissao").toDouble());
  inform(QStringLiteral("Comissões atualizadas com sucesso."));
}
