/*
 * Draws three charts from the orders of a period and saves the one on show as a picture, or its
 * figures as CSV. Opening the dialog resets the fields and runs the same refresh as the update
 * button: the dates are checked, the choices gathered into one filter, the figures read into
 * tables_, and each table drawn. The tables stay after drawing, so a CSV file holds the figures of
 * the last refresh, not of what was typed since. A Chart value ties the parts together: it indexes
 * tables_ and kCharts and picks the view.
 */
#include "charts/TFGraficos.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileInfo>
#include <QShowEvent>

#include "charts/ChartDrawing.h"
#include "charts/ChartFile.h"
#include "charts/SalesFigures.h"
#include "db/SafeFile.h"
#include "orders/OrderContext.h"
#include "orders/Pricing.h"
#include "orders/TDmItems_Pedidos.h"
#include "orders/TDmPedidos.h"
#include "registers/RegisterContext.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmVendedores.h"
#include "reports/CommissionFormula.h"
#include "ui/DialogService.h"
#include "ui/TFUtil.h"
#include "ui_TFGraficos.h"

namespace {

// The file names proposed and the first column of each chart's figures.
struct ChartText {
  const char* file;
  const char* firstColumn;
};
// Indexed by Chart, so the rows must keep the order of that enum. The file names carry no
// extension; each save method adds its own.
const ChartText kCharts[] = {
    {"vendas_por_mes", "Mês"},
    {"comissoes_por_mes", "Mês"},
    {"maiores_clientes", "Cliente"},
};

}  // namespace

TFGraficos::TFGraficos(const OrderContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui_(std::make_unique<Ui::TFGraficos>()) {
  ui_->setupUi(this);
  for (const Chart chart : {Vendas, Comissoes, Clientes}) {
    // The views take no focus, so the keyboard moves among the fields and buttons only.
    view(chart)->setRenderHint(QPainter::Antialiasing);
    view(chart)->setFocusPolicy(Qt::NoFocus);
  }
  connect(ui_->BtAtualizar, &QAbstractButton::clicked, this, &TFGraficos::BtAtualizarClick);
  connect(ui_->BtSalvar_Grafico, &QAbstractButton::clicked, this,
          &TFGraficos::BtSalvar_GraficoClick);
  connect(ui_->BtSalvar_Dados, &QAbstractButton::clicked, this, &TFGraficos::BtSalvar_DadosClick);
  connect(ui_->BtFechar, &QAbstractButton::clicked, this, &QDialog::reject);
}

TFGraficos::~TFGraficos() = default;

void TFGraficos::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored from the task bar: what was typed stays
  FormShow();
}

void TFGraficos::FormShow() {
  // FormShow runs at each opening, but the lookups need to be set only once.
  if (!lookupsSet_) {
    ui_->EdRepresentada->setLookup(&ctx_.registers.representadas.lookup());
    ui_->EdVendedor->setLookup(&ctx_.registers.vendedores.lookup());
    ui_->EdCliente->setLookup(&ctx_.registers.clientes.lookupByName());
    lookupsSet_ = true;
  }
  TFUtil::Coloca_KeyDown(this, ui_->EdData1);
  const QDate day = today();
  // Months are counted in one running number, so adding or subtracting months crosses a year's end
  // without special care. On 15 March 2024 the period becomes 1 April 2023 to 31 March 2024: its
  // end is the first day of the next month less one day, which suits months of any length.
  const int month = reports::monthNumber(day);
  ui_->EdData1->setDate(reports::monthStart(month - 11));
  ui_->EdData2->setDate(reports::monthStart(month + 1).addDays(-1));
  for (LookupChooser* choice : {ui_->EdRepresentada, ui_->EdVendedor, ui_->EdCliente})
    choice->setKey(-1);
  // The refresh reads its period and choices from the fields, so it must come after they are set.
  BtAtualizarClick();
  ui_->EdData1->setFocus(Qt::OtherFocusReason);
}

void TFGraficos::BtAtualizarClick() {
  // A period must be whole: a date half typed would silently widen or empty the charts.
  for (DateField* field : {ui_->EdData1, ui_->EdData2})
    if (TFUtil::Mensagem(!field->hasDate(), QStringLiteral("Você deve informar uma data válida."),
                         field, TFUtil::Kind::Information))
      return;
  // Both dates are known to be present here, so the comparison means something. Equal dates pass
  // and give a period of one day.
  if (TFUtil::Mensagem(ui_->EdData1->date() > ui_->EdData2->date(),
                       QStringLiteral("A data inicial deve ser anterior ou igual à data final."),
                       ui_->EdData1, TFUtil::Kind::Information))
    return;
  const charts::FigureFilter filter{ui_->EdData1->date(), ui_->EdData2->date(),
                                    ui_->EdRepresentada->key(), ui_->EdVendedor->key(),
                                    ui_->EdCliente->key()};
  const charts::SalesFigures figures(ctx_.pedidos.workingDatabase().Trans,
                                     pricing::itemTotalSql(ctx_.items.packaging()));
  // The monthly tables span whole months while the filter keeps the exact days: 10 January to 5
  // March covers three month numbers.
  const int first = reports::monthNumber(filter.from);
  const int last = reports::monthNumber(filter.to);
  const int current = reports::monthNumber(today());
  tables_[Vendas] =
      charts::monthlyTable(figures.monthlyTotals(filter), first, last, false, current);
  // Unlike the sales, the commissions also depend on today, both in the query and in the table.
  tables_[Comissoes] =
      charts::monthlyTable(figures.monthlyCommissions(filter, today()), first, last, true, current);
  tables_[Clientes] = charts::clientTable(figures.largestClients(filter));
  draw(Vendas, QStringLiteral("Vendas por mês e representada"));
  draw(Comissoes, QStringLiteral("Comissões por mês e representada"));
  draw(Clientes, QStringLiteral("Os dez maiores clientes do período"));
}

void TFGraficos::draw(Chart chart, const QString& title) {
  QChart* drawn = chart == Clientes ? charts::clientChart(tables_[chart], title)
                                    : charts::monthlyChart(tables_[chart], title);
  // The old chart is fetched before setChart, after which the view would answer with the new one,
  // and deleted only once the view no longer shows it.
  QChart* old = view(chart)->chart();
  view(chart)->setChart(drawn);
  delete old;  // the view gives up a chart it no longer shows
}

QChartView* TFGraficos::view(Chart chart) const {
  // Without a default, the compiler can warn when a Chart is added and not handled here. Clientes
  // leaves the switch so that the function ends in a return.
  switch (chart) {
    case Vendas:
      return ui_->GrVendas;
    case Comissoes:
      return ui_->GrComissoes;
    case Clientes:
      break;
  }
  return ui_->GrClientes;
}

TFGraficos::Chart TFGraficos::shown() const {
  // The tabs must stand in the order of Chart. The clamp turns the -1 of no current tab into 0, so
  // the result can index kCharts and tables_.
  return static_cast<Chart>(std::clamp(ui_->TcGraficos->currentIndex(), 0, 2));
}

void TFGraficos::BtSalvar_GraficoClick() {
  const Chart chart = shown();
  QString path = DialogService::instance().saveFileName(
      QStringLiteral("Salvar Gráfico"),
      QDir::home().filePath(QLatin1String(kCharts[chart].file) + QStringLiteral(".png")),
      QStringLiteral("Imagem PNG (*.png);;Documento PDF (*.pdf)"), this);
  // An empty path means that the user cancelled, which is no error.
  if (path.isEmpty()) return;
  // A name typed without an extension gets one: "vendas" becomes "vendas.png", while "vendas.pdf"
  // stays as typed.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
  QString error;
  if (!charts::saveChartPicture(view(chart), path, &error)) tellNotSaved(path, error);
}

void TFGraficos::BtSalvar_DadosClick() {
  const Chart chart = shown();
  QString path = DialogService::instance().saveFileName(
      QStringLiteral("Salvar Dados"),
      QDir::home().filePath(QLatin1String(kCharts[chart].file) + QStringLiteral(".csv")),
      QStringLiteral("Planilha CSV (*.csv)"), this);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
  QString error;
  // The column heading is decoded as UTF-8 because "Mês" has an accent; the proposed file names
  // are plain ASCII.
  if (!db::safefile::write(
          path, charts::csvText(tables_[chart], QString::fromUtf8(kCharts[chart].firstColumn)),
          &error))
    tellNotSaved(path, error);
}

void TFGraficos::tellNotSaved(const QString& path, const QString& error) {
  // The condition is already known, hence the constant true. Path and error go in through a single
  // arg call, so a "%2" inside the path is not taken for the place of the error.
  TFUtil::Mensagem(true,
                   QStringLiteral("Não foi possível salvar o arquivo %1. Verifique se a pasta "
                                  "existe e se pode ser gravada.\n%2")
                       .arg(QDir::toNativeSeparators(path), error),
                   nullptr, TFUtil::Kind::Error);
}
