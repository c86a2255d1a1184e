/*
 * Edits a carrier with the address inputs common to several registers plus a fax number, leaving
 * the rest to EditForm and checking only the name.
 */
#include "registers/TFCad_Transportadoras.h"

#include "registers/RegisterContext.h"
#include "registers/RegisterParts.h"
#include "registers/TDmTransportadoras.h"
#include "ui_TFCad_Transportadoras.h"

TFCad_Transportadoras::TFCad_Transportadoras(const RegisterContext& ctx, QWidget* parent)
    : EditForm(ctx.station, ctx.transportadoras, parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFCad_Transportadoras>()) {
  // Creates the widgets that setUpForm and the bindings below take as arguments, so it has to run
  // first.
  ui_->setupUi(this);
  setUpForm(ui_->Btconfirma, ui_->BtVoltar, ui_->EdNome, ui_->EdCidade, ui_->EdEstado);
  registers::bindAddressFields(*this, *ui_);
  bind(ui_->EdFax, "fax");
}

TFCad_Transportadoras::~TFCad_Transportadoras() = default;

// Whatever nameGiven says about the name decides alone; empty address or fax inputs are not looked
// at here.
bool TFCad_Transportadoras::validate() {
  return registers::nameGiven(ui_->EdNome,
                              QStringLiteral("Você deve informar o nome da transportadora."));
}

QString TFCad_Transportadoras::successMessage() const {
  return QStringLiteral("Transportadora cadastrada com sucesso.");
}
