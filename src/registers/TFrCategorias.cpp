/*
 * Lists the product categories with a single name filter, and supplies RegisterListPanel with the
 * condition, the edit form and the reference check that belong to them. The form is created when
 * first asked for and reused afterwards.
 */
#include "registers/TFrCategorias.h"

#include "registers/RegisterContext.h"
#include "registers/RegisterParts.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmProdutos.h"
#include "registers/TFCad_Categorias.h"
#include "ui_TFrCategorias.h"

TFrCategorias::TFrCategorias(const RegisterContext& ctx, QWidget* parent)
    : RegisterListPanel(ctx.station, ctx.categorias, parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFrCategorias>()) {
  ui_->setupUi(this);
  setUpPanel(ui_->GrProces, ui_->LbTotal, {registers::textColumn("nome", "Nome", 489)},
             ui_->BtInserir, ui_->BtAlterar, ui_->BtExcluir);
  addTextFilter(ui_->EdNome);
}

TFrCategorias::~TFrCategorias() = default;

QString TFrCategorias::buildFilter() const {
  // Opens the where clause even when no name is typed, so the name condition can simply be
  // appended. The category with key -10 is kept out of the list whatever the filter.
  QString filter = QStringLiteral("where cod_categoria<>-10");
  // Not trimmed: a single blank finds the names holding a blank.
  if (!ui_->EdNome->text().isEmpty()) filter += containsCondition("nome", ui_->EdNome->text());
  return filter;
}

EditForm& TFrCategorias::editForm() {
  if (!form_) form_ = new TFCad_Categorias(ctx_, this);
  return *form_;
}

QVector<RegisterListPanel::ReferenceCheck> TFrCategorias::referenceChecks() const {
  return {{&ctx_.produtos, "cod_categoria",
           QStringLiteral(
               "Você não pode excluir esta categoria pois ela está associada a um produto.")}};
}

QString TFrCategorias::deleteConfirmation() const {
  return QStringLiteral("Você realmente deseja excluir esta categoria?");
}
