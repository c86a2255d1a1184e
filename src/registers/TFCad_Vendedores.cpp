/*
 * Edits a seller by binding the common address inputs, a mobile number and a commission to the
 * vendedores module, with the name as the only input checked here.
 */
#include "registers/TFCad_Vendedores.h"

#include "registers/RegisterContext.h"
#include "registers/RegisterParts.h"
#include "registers/TDmVendedores.h"
#include "ui_TFCad_Vendedores.h"

TFCad_Vendedores::TFCad_Vendedores(const RegisterContext& ctx, QWidget* parent)
    : EditForm(ctx.station, ctx.vendedores, parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFCad_Vendedores>()) {
  // Has to precede setUpForm and the bindings, which use the widgets it creates.
  ui_->setupUi(this);
  setUpForm(ui_->Btconfirma, ui_->BtVoltar, ui_->EdNome, ui_->EdCidade, ui_->EdEstado);
  registers::bindAddressFields(*this, *ui_);
  bind(ui_->EdCelular, "celular");
  bind(ui_->EdComissao, "comissao");
}

// Placed after the include of the generated Ui header, whose full type unique_ptr needs for the
// delete.
TFCad_Vendedores::~TFCad_Vendedores() = default;

bool TFCad_Vendedores::validate() {
  return registers::nameGiven(ui_->EdNome,
                              QStringLiteral("Você deve informar o nome do vendedor."));
}

QString TFCad_Vendedores::successMessage() const {
  return QStringLiteral("Vendedor cadastrado com sucesso.");
}
