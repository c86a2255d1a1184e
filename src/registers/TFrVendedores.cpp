/*
 * Lists the sellers, filtered by name, city and state, with buttons for editing, two listings and
 * labels. The listings and labels are given the same module the list is built on, so all of them
 * work from one shared source. The base panel asks the overrides for the filter, the edit form and
 * the references that matter before a deletion.
 */
#include "registers/TFrVendedores.h"

#include "labels/TQrEtiquetas_Vendedores.h"
#include "registers/RegisterContext.h"
#include "registers/RegisterParts.h"
#include "registers/TDmClientes.h"
#include "registers/TDmVendedores.h"
#include "registers/TFCad_Vendedores.h"
#include "reports/TQrVendedores.h"
#include "reports/TQrVendedores_Reduzida.h"
#include "ui_TFrVendedores.h"

TFrVendedores::TFrVendedores(const RegisterContext& ctx, QWidget* parent)
    : RegisterListPanel(ctx.station, ctx.vendedores, parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFrVendedores>()) {
  // The pointers in ui_ are unset until this call, so the panel setup and the connections have to
  // follow it.
  ui_->setupUi(this);
  setUpPanel(
      ui_->GrProces, ui_->LbTotal,
      {registers::textColumn("nome", "Nome", 333), registers::textColumn("fone", "Fone", 120)},
      ui_->BtInserir, ui_->BtAlterar, ui_->BtExcluir, ui_->BtEmail);
  addTextFilter(ui_->EdNome);
  addTextFilter(ui_->EdCidade);
  addTextFilter(ui_->EdEstado);
  registers::connectListing(this, ui_->BtListagem, &TQrVendedores::Imprime, ctx.vendedores);
  registers::connectListing(this, ui_->BtListagem_Res, &TQrVendedores_Reduzida::Imprime,
                            ctx.vendedores);
  registers::connectLabels(this, ui_->BtEtiquetas, &TQrEtiquetas_Vendedores::Imprime, ctx.station,
                           ctx.etiquetas, ctx.vendedores);
}

// Placed here because destroying ui_ needs the full Ui class, which the header only declares.
TFrVendedores::~TFrVendedores() = default;

QString TFrVendedores::buildFilter() const {
  return registers::addressFilter("cod_vendedor", ui_->EdNome->text(), ui_->EdCidade->text(),
                                  ui_->EdEstado->text());
}

// Created on demand and kept; as a child of the panel it is deleted by Qt and must not be deleted
// here.
EditForm& TFrVendedores::editForm() {
  if (!form_) form_ = new TFCad_Vendedores(ctx_, this);
  return *form_;
}

// A seller can be referred to by orders, clients and advances, each through cod_vendedor; every
// entry carries its own message so the user learns which one is in the way.
QVector<RegisterListPanel::ReferenceCheck> TFrVendedores::referenceChecks() const {
  return {
      {&ctx_.pedidos, "cod_vendedor",
       QStringLiteral("Você não pode excluir este vendedor pois ele está associado a um pedido.")},
      {&ctx_.clientes, "cod_vendedor",
       QStringLiteral("Você não pode excluir este vendedor pois ele está associado a um cliente.")},
      {&ctx_.adiantamentos, "cod_vendedor",
       QStringLiteral(
           "Você não pode excluir este vendedor pois ele está associado a um adiantamento.")},
  };
}

QString TFrVendedores::deleteConfirmation() const {
  return QStringLiteral("Você realmente deseja excluir este vendedor?");
}
