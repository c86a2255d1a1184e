/*
 * Dialog that lists the clients without an order for a given number of days, and opens, prints or
 * labels them. Each showing resets the filters and runs the query, whose result is kept in
 * clients_ and copied to the grid row by row. Editing works on the selected row's client and reads
 * its record afresh. The printing actions first load the clients of clients_ into list_, a
 * register-style module, and go no further when none of them is left.
 */
#include "charts/TFClientes_Sem_Compra.h"

#include <QHeaderView>
#include <QShowEvent>

#include "charts/LapsedClientsList.h"
#include "db/Format.h"
#include "db/Station.h"
#include "labels/TQrEtiquetas_Clientes.h"
#include "orders/OrderContext.h"
#include "orders/Pricing.h"
#include "orders/TDmItems_Pedidos.h"
#include "orders/TDmPedidos.h"
#include "registers/RegisterContext.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmVendedores.h"
#include "registers/TFCad_Clientes.h"
#include "reports/TFImp_Historico.h"
#include "reports/TQrClientes.h"
#include "ui/EditForm.h"
#include "ui/TFUtil.h"
#include "ui_TFClientes_Sem_Compra.h"

namespace {

constexpr int kDefaultDays = 60;

// The values are the grid's column indexes, so their order must match the header labels set in the
// constructor.
enum Column { Codigo, Cliente, Ultimo_Pedido, Total, Dias };

QTableWidgetItem* cell(const QString& text, bool number) {
  auto* item = new QTableWidgetItem(text);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

TFClientes_Sem_Compra::TFClientes_Sem_Compra(const OrderContext& ctx, QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFClientes_Sem_Compra>()),
      list_(new LapsedClientsList(ctx.registers.clientes, this)) {
  ui_->setupUi(this);
  ui_->EdDias->setDecimals(0);
  ui_->EdDias->setRange(1, 36500);
  ui_->EdDias->setCaption(QStringLiteral("Dias sem compra"));
  QTableWidget* grid = ui_->GrClientes;
  grid->setColumnCount(5);
  grid->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Cliente"),
                                   QStringLiteral("Último Pedido"), QStringLiteral("Total"),
                                   QStringLiteral("Dias")});
  grid->verticalHeader()->hide();
  // The client's name takes whatever width the fixed columns leave.
  grid->horizontalHeader()->setSectionResizeMode(Cliente, QHeaderView::Stretch);
  // Wide enough for a code of nine digits, a date, 9.999.999,99 and five digits of days.
  const QFontMetrics metrics(grid->font());
  const int margin = metrics.horizontalAdvance(QStringLiteral("00"));
  grid->setColumnWidth(Codigo, metrics.horizontalAdvance(QStringLiteral("999999999")) + margin);
  grid->setColumnWidth(Ultimo_Pedido,
                       std::max(metrics.horizontalAdvance(QStringLiteral("00/00/0000")),
                                metrics.horizontalAdvance(QStringLiteral("Último Pedido"))) +
                           margin);
  grid->setColumnWidth(Total, metrics.horizontalAdvance(QStringLiteral("9.999.999,99")) + margin);
  grid->setColumnWidth(Dias, metrics.horizontalAdvance(QStringLiteral("99999")) + margin);
  connect(ui_->BtAtualizar, &QAbstractButton::clicked, this,
          &TFClientes_Sem_Compra::BtAtualizarClick);
  connect(ui_->BtAlterar, &QAbstractButton::clicked, this, &TFClientes_Sem_Compra::BtAlterarClick);
  connect(grid, &QAbstractItemView::doubleClicked, this, &TFClientes_Sem_Compra::BtAlterarClick);
  connect(ui_->BtHistorico, &QAbstractButton::clicked, this,
          &TFClientes_Sem_Compra::BtHistoricoClick);
  connect(ui_->BtEtiquetas, &QAbstractButton::clicked, this,
          &TFClientes_Sem_Compra::BtEtiquetasClick);
  connect(ui_->BtListagem, &QAbstractButton::clicked, this,
          &TFClientes_Sem_Compra::BtListagemClick);
  connect(ui_->BtFechar, &QAbstractButton::clicked, this, &QDialog::reject);
}

TFClientes_Sem_Compra::~TFClientes_Sem_Compra() = default;

void TFClientes_Sem_Compra::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored from the task bar: what was typed stays
  FormShow();
}

// Runs at each showing by the program, so reopening the dialog starts from the defaults again. The
// fields must be reset before the refresh, which reads its days, company and seller from them. The
// lookups are linked once, at the first showing.
void TFClientes_Sem_Compra::FormShow() {
  if (!lookupsSet_) {
    ui_->EdRepresentada->setLookup(&ctx_.registers.representadas.lookup());
    ui_->EdVendedor->setLookup(&ctx_.registers.vendedores.lookup());
    lookupsSet_ = true;
  }
  TFUtil::Coloca_KeyDown(this, ui_->EdDias);
  ui_->EdDias->setValue(kDefaultDays);
  ui_->EdRepresentada->setKey(-1);
  ui_->EdVendedor->setKey(-1);
  BtAtualizarClick();
  ui_->EdDias->setFocus(Qt::OtherFocusReason);
}

// When the days do not pass their check, the list and the grid stay as they were.
void TFClientes_Sem_Compra::BtAtualizarClick() {
  if (!ui_->EdDias->check()) return;
  const charts::SalesFigures figures(ctx_.pedidos.workingDatabase().Trans,
                                     pricing::itemTotalSql(ctx_.items.packaging()));
  // With 60 days, a client whose last order was exactly 60 days ago is not listed yet; one of 61
  // days ago is.
  clients_ = figures.lapsedClients(int(ui_->EdDias->value()), today(), ui_->EdRepresentada->key(),
                                   ui_->EdVendedor->key());
  fillGrid();
}

// Grid row r shows clients_[r], and selectedClient() relies on that: sorting the grid by itself
// would make the buttons act on the wrong client.
void TFClientes_Sem_Compra::fillGrid() {
  QTableWidget* grid = ui_->GrClientes;
  // Dropping all rows first discards the old cells and the old current row.
  grid->setRowCount(0);
  grid->setRowCount(int(clients_.size()));
  for (int r = 0; r < clients_.size(); ++r) {
    const charts::LapsedClient& c = clients_[r];
    grid->setItem(r, Codigo, cell(QString::number(c.client), true));
    grid->setItem(r, Cliente, cell(c.name, false));
    grid->setItem(r, Ultimo_Pedido,
                  cell(c.lastOrder.toString(QStringLiteral("dd/MM/yyyy")), false));
    grid->setItem(r, Total, cell(format::money(c.total), true));
    grid->setItem(r, Dias, cell(QString::number(c.days), true));
  }
  // Makes the first client current, so the buttons that need one work at once.
  if (!clients_.isEmpty()) grid->selectRow(0);
  ui_->LbTotal->setText(clients_.size() == 1 ? QStringLiteral("1 cliente")
                                             : QStringLiteral("%1 clientes").arg(clients_.size()));
}

// Gives -1 when no row is current, as with an empty grid; the callers then do nothing.
int TFClientes_Sem_Compra::selectedClient() const {
  const int row = ui_->GrClientes->currentRow();
  return row >= 0 && row < clients_.size() ? clients_[row].client : -1;
}

// Loads all the clients shown, not just the selected one, and reads them again from the database.
// The rows come by name, not in the grid's order. False when the grid is empty or all its clients
// have been deleted since.
bool TFClientes_Sem_Compra::listForPrinting() {
  QVector<int> keys;
  for (const charts::LapsedClient& c : clients_) keys << c.client;
  return list_->showClients(keys);
}

void TFClientes_Sem_Compra::BtAlterarClick() {
  const int key = selectedClient();
  if (key == -1) return;
  // Read as stored now: the list may be older than another station's last save.
  const std::optional<db::Values> values = ctx_.registers.clientes.record(key);
  if (TFUtil::Mensagem(!values, QStringLiteral("Este cliente foi excluído por outra estação."),
                       nullptr, TFUtil::Kind::Information))
    return;
  // Created at the first use and kept as a child of the dialog, so the mode and the fields must be
  // set again before each exec.
  if (!form_) form_ = new TFCad_Clientes(ctx_.registers, this);
  form_->setMode(ctx_.station.notebook ? EditForm::Mode::View : EditForm::Mode::Alter);
  form_->Carrega_Campos(false, key, *values);
  form_->exec();
  // A saved change may alter what the list shows, so the query runs again; the selection then
  // returns to the first row.
  if (form_->Gravou()) BtAtualizarClick();
}

void TFClientes_Sem_Compra::BtHistoricoClick() {
  const int key = selectedClient();
  // The order matters: select() searches the rows that listForPrinting() has just read. A client
  // deleted meanwhile is not found there, and nothing opens.
  if (key == -1 || !listForPrinting() || !list_->select(key)) return;
  // The window is built once on list_, which is refreshed in place and never replaced, so later
  // openings work on the new rows.
  if (!historico_) historico_ = new TFImp_Historico(*list_, this);
  historico_->exec();
}

void TFClientes_Sem_Compra::BtEtiquetasClick() {
  // Works on the whole list, whichever row is selected.
  if (!listForPrinting()) return;
  TQrEtiquetas_Clientes::Imprime(ctx_.station, ctx_.registers.etiquetas, *list_, this);
}

void TFClientes_Sem_Compra::BtListagemClick() {
  if (!listForPrinting()) return;
  TQrClientes::Imprime(*list_, this);
}
