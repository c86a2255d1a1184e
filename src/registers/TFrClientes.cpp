/*
 * Turns the inputs of the client panel into the condition and order that RegisterListPanel lists
 * by, and wires its report buttons. The constructor registers the inputs as filters, but the
 * seller lookup gets its list only in inicializa. The listing, label and history buttons all work
 * on the same clients module as the panel. The edit form and the history dialog are made when
 * first needed and then reused.
 */
#include "registers/TFrClientes.h"

#include <QRegularExpressionValidator>

#include "labels/TQrEtiquetas_Clientes.h"
#include "labels/TQrEtiquetas_Clientes2.h"
#include "registers/RegisterContext.h"
#include "registers/RegisterParts.h"
#include "registers/TDmClientes.h"
#include "registers/TDmVendedores.h"
#include "registers/TFCad_Clientes.h"
#include "reports/TFImp_Historico.h"
#include "reports/TQrClientes.h"
#include "reports/TQrClientes_Reduzida.h"
#include "ui_TFrClientes.h"

namespace {

// Aligned right so that codes of different lengths line up at their last digit.
GridColumn codeColumn() {
  GridColumn c = registers::textColumn("cod_cliente", "Código", 73);
  c.alignment = Qt::AlignRight | Qt::AlignVCenter;
  c.whole = true;
  return c;
}

}  // namespace

TFrClientes::TFrClientes(const RegisterContext& ctx, QWidget* parent)
    : RegisterListPanel(ctx.station, ctx.clientes, parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFrClientes>()) {
  ui_->setupUi(this);
  setUpPanel(ui_->GrProces, ui_->LbTotal,
             {codeColumn(), registers::textColumn("nome", "Nome", 400),
              registers::textColumn("status", "Status", 64)},
             ui_->BtInserir, ui_->BtAlterar, ui_->BtExcluir, ui_->BtEmail);
  // Lets through digits and points only, yet that still admits text such as 1.5, which is no whole
  // number and is left to buildFilter to deal with.
  ui_->EdCodigo->setValidator(
      new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), ui_->EdCodigo));
  addTextFilter(ui_->EdCodigo);
  addTextFilter(ui_->EdNome);
  addTextFilter(ui_->EdFantasia);
  addLookupFilter(ui_->EdVendedor);
  addTextFilter(ui_->EdRamo);
  addTextFilter(ui_->EdCidade);
  addTextFilter(ui_->EdEstado);
  // The casts are needed because a braced list in a range-based for must have one element type.
  for (QAbstractButton* box :
       {static_cast<QAbstractButton*>(ui_->CbAtivo), static_cast<QAbstractButton*>(ui_->CbInativo),
        static_cast<QAbstractButton*>(ui_->CbProtesto),
        static_cast<QAbstractButton*>(ui_->CbEm_Analise),
        static_cast<QAbstractButton*>(ui_->RbCodigo)})
    addToggleFilter(box);  // RbNome toggles together with RbCodigo
  registers::connectListing(this, ui_->BtListagem, &TQrClientes::Imprime, ctx.clientes);
  registers::connectListing(this, ui_->BtListagem_Res, &TQrClientes_Reduzida::Imprime,
                            ctx.clientes);
  registers::connectLabels(this, ui_->BtEtiquetas_Sim, &TQrEtiquetas_Clientes::Imprime, ctx.station,
                           ctx.etiquetas, ctx.clientes);
  registers::connectLabels(this, ui_->BtEtiquetas_Comp, &TQrEtiquetas_Clientes2::Imprime,
                           ctx.station, ctx.etiquetas, ctx.clientes);
  // The purchase history of the selected client, over a period asked first.
  ui_->BtHistorico->setEnabled(true);
  connect(ui_->BtHistorico, &QAbstractButton::clicked, this, [this] {
    // With nothing listed there is no selected client whose history could be asked for.
    if (listEmpty()) return;
    // The dialog is made a child of the panel, so a later click finds the earlier one here instead
    // of adding another.
    auto* dialog = findChild<TFImp_Historico*>();
    if (!dialog) dialog = new TFImp_Historico(ctx_.clientes, this);
    dialog->exec();
  });
}

// Has to see the full Ui type for unique_ptr to delete it, hence its place here and not in the
// header.
TFrClientes::~TFrClientes() = default;

void TFrClientes::inicializa() {
  // The panel is built with the main window, before the database may be reached: its
  // lookups are bound to their lists when it is first shown.
  if (!lookupsSet_) {
    ui_->EdVendedor->setLookup(&ctx_.vendedores.lookup());
    lookupsSet_ = true;
  }
  // Runs on each call, not just the first, so showing the panel again through here also brings the
  // list up to date.
  refresh();
}

// Each condition opens with "and", so the text fits only behind a where clause that is already
// there. Inputs left empty add nothing, and with all of them empty the result is an empty string.
QString TFrClientes::buildFilter() const {
  QString filter;
  if (const QString code = ui_->EdCodigo->text().trimmed(); !code.isEmpty()) {
    bool whole = false;
    // whole turns false for text such as 1.5 and for numbers beyond the range of int; 007 is
    // accepted and compared as 7. Only the converted number enters the SQL, not the typed text.
    const int number = code.toInt(&whole);
    // A code that is no whole number matches no client.
    filter += whole ? " and c.cod_cliente = " + QString::number(number) : QString(" and 1 = 0");
  }
  // Blanks alone count as no filter, but any other text is passed on with its outer blanks still
  // in place.
  const auto contains = [&filter](const char* column, const QLineEdit* field) {
    if (!field->text().trimmed().isEmpty()) filter += containsCondition(column, field->text());
  };
  contains("c.nome", ui_->EdNome);
  contains("c.fantasia", ui_->EdFantasia);
  if (ui_->EdVendedor->key() != -1)
    filter += " and c.cod_vendedor = " + QString::number(ui_->EdVendedor->key());
  contains("c.ramo", ui_->EdRamo);
  contains("c.cidade", ui_->EdCidade);
  contains("c.estado", ui_->EdEstado);
  // Checked boxes widen the list among themselves: with the active and protest boxes checked, the
  // condition accepts either ATIVO or PROTESTO. With no box checked there is no condition, so
  // clients of every status are listed.
  QStringList statuses;
  if (ui_->CbAtivo->isChecked()) statuses << db::QuotedStr("ATIVO");
  if (ui_->CbInativo->isChecked()) statuses << db::QuotedStr("INATIVO");
  if (ui_->CbProtesto->isChecked()) statuses << db::QuotedStr("PROTESTO");
  if (ui_->CbEm_Analise->isChecked()) statuses << db::QuotedStr(QStringLiteral("EM ANÁLISE"));
  if (!statuses.isEmpty()) filter += " and c.status in (" + statuses.join(", ") + ")";
  return filter;
}

QString TFrClientes::buildOrder() const {
  // The numbers are positions in the select list of the clients query, not column names, so
  // reordering that list would change the sorting without any error here.
  return ui_->RbNome->isChecked() ? QStringLiteral("order by 2") : QStringLiteral("order by 1");
}

// Returns the concrete type for callers that need more than an EditForm; editForm hands out the
// same object. The panel is its parent, so Qt deletes it.
TFCad_Clientes& TFrClientes::form() {
  if (!form_) form_ = new TFCad_Clientes(ctx_, this);
  return *form_;
}

EditForm& TFrClientes::editForm() { return form(); }

QVector<RegisterListPanel::ReferenceCheck> TFrClientes::referenceChecks() const {
  // An entry names the module to search, the field that would hold the client's key, and the
  // message for when a match forbids the delete.
  return {
      {&ctx_.pedidos, "cod_cliente",
       QStringLiteral("Você não pode excluir este cliente pois ele está associado a um pedido.")}};
}

QString TFrClientes::deleteConfirmation() const {
  return QStringLiteral("Você realmente deseja excluir este cliente?");
}
