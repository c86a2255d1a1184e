/*
 * Edits a represented company by binding its inputs to fields of the representadas module; the
 * only check added here is that a name was given.
 */
#include "registers/TFCad_Representadas.h"

#include "registers/RegisterContext.h"
#include "registers/RegisterParts.h"
#include "registers/TDmRepresentadas.h"
#include "ui_TFCad_Representadas.h"

TFCad_Representadas::TFCad_Representadas(const RegisterContext& ctx, QWidget* parent)
    : EditForm(ctx.station, ctx.representadas, parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFCad_Representadas>()) {
  ui_->setupUi(this);
  setUpForm(ui_->Btconfirma, ui_->BtVoltar, ui_->EdNome, ui_->EdCidade, ui_->EdEstado);
  // Binds the inputs this form has in common with the carrier and seller forms; the lines below
  // add the fields of its own.
  registers::bindAddressFields(*this, *ui_);
  bind(ui_->EdFax, "fax");
  bind(ui_->EdGer_Vendas, "ger_vendas");
  bind(ui_->EdGer_Financeiro, "ger_financeiro");
  bind(ui_->EdGer_Cobranca, "ger_cobranca");
  bind(ui_->EdComissao, "comissao");
}

// The Ui type is complete only in this file, so the destructor cannot be defaulted in the header.
TFCad_Representadas::~TFCad_Representadas() = default;

bool TFCad_Representadas::validate() {
  return registers::nameGiven(ui_->EdNome,
                              QStringLiteral("Você deve informar o nome da representada."));
}

QString TFCad_Representadas::successMessage() const {
  return QStringLiteral("Representada cadastrada com sucesso.");
}
