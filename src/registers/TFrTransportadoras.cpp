/*
 * Lists the carriers with name, city and state filters, and connects the buttons for editing, two
 * listings and labels to the context's shared module. The constructor does the wiring once;
 * afterwards the base panel works through the overrides, which supply the filter, the edit form
 * and the check made for a deletion.
 */
#include "registers/TFrTransportadoras.h"

#include "labels/TQrEtiquetas_Transportadoras.h"
#include "registers/RegisterContext.h"
#include "registers/RegisterParts.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TFCad_Transportadoras.h"
#include "reports/TQrTransportadoras.h"
#include "reports/TQrTransportadoras_Reduzida.h"
#include "ui_TFrTransportadoras.h"

TFrTransportadoras::TFrTransportadoras(const RegisterContext& ctx, QWidget* parent)
    : RegisterListPanel(ctx.station, ctx.transportadoras, parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFrTransportadoras>()) {
  // Creates the widgets that every later line of the constructor points to, so it has to stay
  // first.
  ui_->setupUi(this);
  setUpPanel(
      ui_->GrProces, ui_->LbTotal,
      {registers::textColumn("nome", "Nome", 287), registers::textColumn("fone", "Fone", 120)},
      ui_->BtInserir, ui_->BtAlterar, ui_->BtExcluir, ui_->BtEmail);
  addTextFilter(ui_->EdNome);
  addTextFilter(ui_->EdCidade);
  addTextFilter(ui_->EdEstado);
  registers::connectListing(this, ui_->BtListagem, &TQrTransportadoras::Imprime,
                            ctx.transportadoras);
  registers::connectListing(this, ui_->BtListagem_Res, &TQrTransportadoras_Reduzida::Imprime,
                            ctx.transportadoras);
  registers::connectLabels(this, ui_->BtEtiquetas, &TQrEtiquetas_Transportadoras::Imprime,
                           ctx.station, ctx.etiquetas, ctx.transportadoras);
}

TFrTransportadoras::~TFrTransportadoras() = default;

QString TFrTransportadoras::buildFilter() const {
  return registers::addressFilter("cod_transportadora", ui_->EdNome->text(), ui_->EdCidade->text(),
                                  ui_->EdEstado->text());
}

// One form serves the panel for its whole life: the first call creates it, later calls return the
// same object, and Qt deletes it with its parent panel.
EditForm& TFrTransportadoras::editForm() {
  if (!form_) form_ = new TFCad_Transportadoras(ctx_, this);
  return *form_;
}

// Orders are the single reference looked for here; another table that stores cod_transportadora
// would need its own entry.
QVector<RegisterListPanel::ReferenceCheck> TFrTransportadoras::referenceChecks() const {
  return {{&ctx_.pedidos, "cod_transportadora",
           QStringLiteral(
               "Você não pode excluir esta transportadora pois ela está associada a um pedido.")}};
}

QString TFrTransportadoras::deleteConfirmation() const {
  return QStringLiteral("Você realmente deseja excluir esta transportadora?");
}
