#include "orders/TFrPedidos.h"

#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>

#include "db/Station.h"
#include "orders/OrderBatchMail.h"
#include "orders/OrderDocumentButtons.h"
#include "orders/Pricing.h"
#include "orders/TDmItems_Pedidos.h"
#include "orders/TDmPedidos.h"
#include "orders/TFCad_Pedidos.h"
#include "registers/RegisterContext.h"
#include "registers/RegisterParts.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmVendedores.h"
#include "reports/TQrComissao_Pedidos.h"
#include "reports/TQrComissao_Pedidos_Detalhado.h"
#include "reports/TQrComissao_Vendedores.h"
#include "reports/TQrHistorico_Compras.h"
#include "ui/TFUtil.h"
#include "ui_TFrPedidos.h"

namespace {

GridColumn column(const QString& field, const QString& title, int width,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                  const QString& format = {}) {
  GridColumn c = registers::textColumn(field, title, width);
  c.alignment = alignment;
  c.format = format;
  return c;
}

// A code, which must never show cut: a cut one reads as another.
GridColumn codeColumn(const QString& field, const QString& title, int width) {
  GridColumn c = column(field, title, width);
  c.whole = true;
  return c;
}

// A date filter field counts as filled unless it shows only its empty mask.
bool filled(const DateField* field) { return !field->isBlank(); }

// An order stored without a series number, or with -1, is outside any series.
bool inSeries(const db::Values& order) {
  const QVariant group = order.value("num_grupo");
  return !group.isNull() && group.toInt() != -1;
}

}  // namespace

TFrPedidos::TFrPedidos(const OrderContext& ctx, QWidget* parent)
    : RegisterListPanel(ctx.station, ctx.pedidos, parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFrPedidos>()) {
  ui_->setupUi(this);
  const int eightChars = 8 * fontMetrics().averageCharWidth() + 16;
  setUpPanel(ui_->GrProces, ui_->LbTotal,
             {codeColumn("Num_Pedido", "Nº Pedido", eightChars), codeColumn("grupo", "Mensal", 45),
              column("Cliente", "Cliente", 120), column("Representada", "Representada", 142),
              codeColumn("ordem", "OC", 52),
              column("data", "Data", 65, Qt::AlignHCenter | Qt::AlignVCenter, "dd/mm/yyyy")},
             ui_->BtInserir, ui_->BtAlterar, ui_->BtExcluir);
  for (QLineEdit* field :
       {static_cast<QLineEdit*>(ui_->EdCod_Pedido), static_cast<QLineEdit*>(ui_->EdMicro),
        static_cast<QLineEdit*>(ui_->EdOrdem), static_cast<QLineEdit*>(ui_->EdData1),
        static_cast<QLineEdit*>(ui_->EdData2), static_cast<QLineEdit*>(ui_->EdData_Fatura1),
        static_cast<QLineEdit*>(ui_->EdData_Fatura2)})
    addTextFilter(field);
  addLookupFilter(ui_->EdRepresentada);
  addLookupFilter(ui_->EdVendedor);
  // The two client lookups show one choice: each selects the other's, then the list refreshes.
  for (LookupChooser* client : {ui_->EdCod_Cliente, ui_->EdCliente})
    client->installEventFilter(this);
  connect(ui_->EdCliente, &LookupChooser::keyChanged, this, [this] { clientChanged(false); });
  connect(ui_->EdCod_Cliente, &LookupChooser::keyChanged, this, [this] { clientChanged(true); });
  // Checking one radio button unchecks another: refresh once, on the one checked.
  for (QRadioButton* radio :
       {ui_->RbCliente, ui_->RbRepresentada, ui_->RbData, ui_->RbMensal, ui_->CkSim, ui_->CkNao,
        ui_->CkTodos, ui_->cksim2, ui_->cknao2, ui_->cktodos2})
    connect(radio, &QAbstractButton::toggled, this, [this](bool on) {
      if (on) Atualiza_Pedidos();
    });
  connect(ui_->GrProces->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TFrPedidos::Qy_listaAfterScroll);
  // A refresh after a write of the order form may leave another order on the same row.
  connect(&ctx.pedidos, &db::DataModule::panelRefreshRequested, this,
          &TFrPedidos::Qy_listaAfterScroll);
  // Features still to come answer so.
  popupMenu1_ = new QMenu(this);
  popupMenu1_->setObjectName("PopupMenu1");
  connect(popupMenu1_->addAction(QStringLiteral("Excluir Grupo Inteiro")), &QAction::triggered,
          this, &TFrPedidos::ExcluirGrupoInteiro1Click);
  connect(popupMenu1_->addAction(QStringLiteral("Excluir Pedidos Futuros")), &QAction::triggered,
          this, &TFrPedidos::Excluirtodos1Click);
  connect(ui_->BtExcluir_Grupo, &QAbstractButton::clicked, this, &TFrPedidos::btexcluir_grupoClick);
  new OrderDocumentButtons(ctx, *this, ui_->BtImprimir, ui_->BtEnviar_Pedido);
  new OrderBatchMail(ctx, *this, ui_->BtEnviar_Listados);
  connect(ui_->BtTotal_Comissoes, &QAbstractButton::clicked, this, &TFrPedidos::BtComissoesClick);
  connect(ui_->BtTotal_Com_Det, &QAbstractButton::clicked, this,
          &TFrPedidos::BtComissoes_DetalhadoClick);
  connect(ui_->BtComissoes_Vend, &QAbstractButton::clicked, this,
          &TFrPedidos::BtComissao_VendedorClick);
  connect(ui_->BtHistorico, &QAbstractButton::clicked, this, &TFrPedidos::bthistClick);
}

TFrPedidos::~TFrPedidos() = default;

reports::OrderSelection TFrPedidos::reportSelection() const {
  reports::OrderSelection s;
  s.filter = currentFilter();
  s.values = currentFilterValues();
  s.fromText = ui_->EdData1->text();
  s.toText = ui_->EdData2->text();
  s.from = ui_->EdData1->date();
  s.to = ui_->EdData2->date();
  s.seller = ui_->EdVendedor->key();
  return s;
}

reports::ItemTotal TFrPedidos::itemTotal() const {
  return pricing::itemTotalSql(ctx_.items.packaging());
}

void TFrPedidos::BtComissoesClick() {
  if (listEmpty()) return;
  TQrComissao_Pedidos::Imprime(ctx_.pedidos, reportSelection(), itemTotal(), this);
}

void TFrPedidos::BtComissoes_DetalhadoClick() {
  if (listEmpty()) return;
  TQrComissao_Pedidos_Detalhado::Imprime(ctx_.pedidos, reportSelection(), itemTotal(), this);
}

void TFrPedidos::BtComissao_VendedorClick() {
  if (listEmpty()) return;
  TQrComissao_Vendedores::Imprime(ctx_.pedidos, reportSelection(), itemTotal(), this);
}

void TFrPedidos::bthistClick() {
  if (listEmpty()) return;
  TQrHistorico_Compras::Imprime(ctx_.pedidos, reportSelection(), this);
}

void TFrPedidos::inicializa() {
  // The panel's lookups share the registers' lists, read when a chooser first needs them.
  if (!lookupsSet_) {
    const RegisterContext& r = ctx_.registers;
    ui_->EdCod_Cliente->setLookup(&r.clientes.lookupByCode());
    ui_->EdCliente->setLookup(&r.clientes.lookupByName());
    ui_->EdRepresentada->setLookup(&r.representadas.lookup());
    ui_->EdVendedor->setLookup(&r.vendedores.lookup());
    lookupsSet_ = true;
  }
  if (!datesSet_) {
    // The list opens on the current month's orders.
    const QDate today = QDate::currentDate();
    if (!ui_->EdData1->hasDate()) ui_->EdData1->setDate(QDate(today.year(), today.month(), 1));
    if (!ui_->EdData2->hasDate()) ui_->EdData2->setDate(today);
    datesSet_ = true;
  }
  Atualiza_Pedidos();
}

void TFrPedidos::Atualiza_Pedidos() {
  refresh();
  Qy_listaAfterScroll();
}

void TFrPedidos::clientChanged(bool byCode) {
  if (syncingClient_) return;
  {
    const QScopedValueRollback<bool> syncing(syncingClient_, true);
    LookupChooser* changed = byCode ? ui_->EdCod_Cliente : ui_->EdCliente;
    LookupChooser* other = byCode ? ui_->EdCliente : ui_->EdCod_Cliente;
    try {
      other->setKey(changed->key());
      if (other->key() != changed->key()) {  // not found in the other list
        changed->setKey(-1);
        other->setKey(-1);
      }
    } catch (...) {
      changed->setKey(-1);
      other->setKey(-1);
    }
  }
  Atualiza_Pedidos();
}

QString TFrPedidos::buildFilter() const {
  // Every value reaches the query as a bound parameter; a value that cannot be one (a code
  // that is no whole number, a date that is no real date) lists nothing.
  OrderFilter f;
  if (const QString code = ui_->EdCod_Pedido->text().trimmed(); !code.isEmpty()) {
    f.codeTyped = true;
    bool whole = false;
    const int number = code.toInt(&whole);
    if (whole) f.code = number;
  }
  // The station code as a LIKE pattern: '%' and '_' typed keep their meaning.
  if (!ui_->EdMicro->text().trimmed().isEmpty()) f.micro = ui_->EdMicro->text();
  f.client = ui_->EdCliente->key();
  if (!ui_->EdOrdem->text().trimmed().isEmpty()) f.ordem = ui_->EdOrdem->text();
  f.company = ui_->EdRepresentada->key();
  f.seller = ui_->EdVendedor->key();
  const auto day = [](const DateField* field) -> std::optional<QDate> {
    if (!filled(field)) return std::nullopt;
    return field->hasDate() ? field->date() : QDate();
  };
  f.from = day(ui_->EdData1);
  f.to = day(ui_->EdData2);
  f.invoicedFrom = day(ui_->EdData_Fatura1);
  f.invoicedTo = day(ui_->EdData_Fatura2);
  f.onlyInvoiced = ui_->CkSim->isChecked();
  f.onlyNotInvoiced = ui_->CkNao->isChecked();
  f.onlyInSeries = ui_->cksim2->isChecked();
  f.onlyOutsideSeries = ui_->cknao2->isChecked();
  return ctx_.pedidos.listFilter(f, filterValues_);
}

QString TFrPedidos::buildOrder() const {
  if (ui_->RbRepresentada->isChecked())
    return QStringLiteral(" order by r.nome, c.nome, p.data, p.cod_pedido");
  if (ui_->RbMensal->isChecked())
    return QStringLiteral(
        " order by p.num_grupo,p.num_pedido_grupo,r.nome, c.nome, p.data, p.cod_pedido");
  if (ui_->RbData->isChecked())
    return QStringLiteral(" order by p.data, c.nome, r.nome, p.cod_pedido");
  return QStringLiteral(" order by c.nome, r.nome, p.data, p.cod_pedido");
}

void TFrPedidos::Qy_listaAfterScroll() {
  // On a notebook only orders taken there and not yet exported may be deleted.
  bool deletable = !ctx_.station.notebook;
  const std::optional<db::Values> order = ctx_.pedidos.selectedOrder();
  if (!deletable && order) deletable = order->value("exportado").toString() == QLatin1String("N");
  ui_->BtExcluir->setEnabled(deletable);
  ui_->BtExcluir_Grupo->setEnabled(deletable);
}

TFCad_Pedidos& TFrPedidos::form() {
  if (!form_) form_ = new TFCad_Pedidos(ctx_, this);
  return *form_;
}

EditForm& TFrPedidos::editForm() { return form(); }

void TFrPedidos::BtAlterarClick() {
  const std::optional<db::Values> order = ctx_.pedidos.selectedOrder();
  if (!order) return;
  TFCad_Pedidos& f = form();
  // The caption stays "&Alterar" on a notebook; the form keeps an exported order unchanged.
  f.setMode(EditForm::Mode::Alter);
  f.setExterno(false);
  f.Carrega_Pedido(*order);
  f.exec();
}

void TFrPedidos::BtExcluirClick() {
  const std::optional<db::Values> order = ctx_.pedidos.selectedOrder();
  if (!order) return;
  if (!confirm(deleteConfirmation())) return;
  ctx_.pedidos.Exclui_Pedido(order->value("cod_pedido").toInt(), order->value("micro").toString());
  Atualiza_Pedidos();
}

void TFrPedidos::btexcluir_grupoClick() {
  const std::optional<db::Values> order = ctx_.pedidos.selectedOrder();
  if (!order) return;
  if (!inSeries(*order)) {
    inform(QStringLiteral("Esse pedido não pertence a um grupo."));
    return;
  }
  popupMenu1_->popup(ui_->BtExcluir_Grupo->mapToGlobal(QPoint(0, ui_->BtExcluir_Grupo->height())));
}

void TFrPedidos::ExcluirGrupoInteiro1Click() { excluiGrupo(-1); }

// The selected order and the later ones of its series; the earlier ones stay.
void TFrPedidos::Excluirtodos1Click() {
  if (const std::optional<db::Values> order = ctx_.pedidos.selectedOrder())
    excluiGrupo(order->value("num_pedido_grupo").toInt());
}

void TFrPedidos::excluiGrupo(int fromPosition) {
  const std::optional<db::Values> order = ctx_.pedidos.selectedOrder();
  if (!order || !inSeries(*order)) return;
  if (!confirm(QStringLiteral("Você realmente deseja excluir este grupo de pedidos?"))) return;
  const auto orders = ctx_.pedidos.qy_get_pedido_grupo(
      order->value("num_grupo").toInt(), order->value("micro").toString(), fromPosition);
  // Order by order: an error leaves the orders deleted before it deleted, and says so.
  for (const auto& [code, micro] : orders) {
    ctx_.pedidos.Exclui_Pedido(code, micro);
    Atualiza_Pedidos();
  }
}

QString TFrPedidos::deleteConfirmation() const {
  return QStringLiteral("Você realmente deseja excluir este pedido?");
}

bool TFrPedidos::eventFilter(QObject* watched, QEvent* event) {
  auto* client = qobject_cast<LookupChooser*>(watched);
  if (event->type() == QEvent::KeyPress &&
      (client == ui_->EdCliente || client == ui_->EdCod_Cliente)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (client->isListOpen()) return false;
      Atualiza_Pedidos();
      return true;
    }
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && !client->isListOpen()) {
      TFUtil::Fecha_Combos(client);  // its change refreshes the list
      return true;
    }
    return false;
  }
  if (event->type() == QEvent::KeyPress && watched == ui_->GrProces &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    // Deleting by key follows the same rule as the button.
    if (ui_->BtExcluir->isEnabled()) BtExcluirClick();
    return true;
  }
  return RegisterListPanel::eventFilter(watched, event);
}
