/*
 * Connects the category form to its module: the base form handles loading and saving, and this
 * class supplies the bound name, its check and the success text.
 */
#include "registers/TFCad_Categorias.h"

#include "registers/RegisterContext.h"
#include "registers/RegisterParts.h"
#include "registers/TDmCategorias.h"
#include "ui_TFCad_Categorias.h"

TFCad_Categorias::TFCad_Categorias(const RegisterContext& ctx, QWidget* parent)
    : EditForm(ctx.station, ctx.categorias, parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFCad_Categorias>()) {
  // The widgets exist only after this call, so setUpForm and bind must follow it.
  ui_->setupUi(this);
  setUpForm(ui_->Btconfirma, ui_->BtVoltar, ui_->EdNome);
  bind(ui_->EdNome, "nome");
}

TFCad_Categorias::~TFCad_Categorias() = default;

bool TFCad_Categorias::validate() {
  return registers::nameGiven(ui_->EdNome,
                              QStringLiteral("Você deve informar o nome da categoria."));
}

QString TFCad_Categorias::successMessage() const {
  return QStringLiteral("Categoria cadastrada com sucesso.");
}
