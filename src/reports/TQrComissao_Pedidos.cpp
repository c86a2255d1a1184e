/*
 * Builds a report grouped by company and, inside a company, by kind of row: orders, then advances.
 * Both kinds come in one stream of rows and are told apart by SEPERADOR, on which the totals and
 * the advances' heading depend. The grouping relies on rows that arrive sorted by company and then
 * by kind. The constructor fixes the layout, setTitle puts the period in the title, and Imprime
 * does both before it binds the rows and shows the preview.
 */
#include "reports/TQrComissao_Pedidos.h"

#include "db/DataModule.h"
#include "db/Format.h"
#include "reports/CommissionPage.h"
#include "reports/CommissionRows.h"

using namespace commission;
using grid::arial;
using print::Align;
using print::Band;
using print::ReportContext;
using print::RowView;

namespace {

// A row with another value in SEPERADOR counts as an order.
constexpr int kAdvance = 2;

bool isAdvance(const RowView& row) { return row.asInteger("SEPERADOR") == kAdvance; }

}  // namespace

TQrComissao_Pedidos::TQrComissao_Pedidos() {
  setUpPage(report_);
  const print::Font bold = arial(10, true);

  // Each company on pages of its own; its advances after its orders.
  print::Group& company = report_.addGroup(QStringLiteral("COD_REPRESENTADA"));
  company.newPage = true;
  print::Group& kind = report_.addGroup(QStringLiteral("SEPERADOR"));

  // Level 0 is the company group, so these totals run on when the rows change from orders to
  // advances, and the advances' header can still print the orders' sums. An advance carries its
  // amount in `comissao`: orders of 100 and 50 followed by an advance of 30 give pedidos 2, preco
  // 150 and adiantamento 30.
  report_.addTotal(
      "pedidos", [](const RowView& r) { return isAdvance(r) ? 0.0 : 1.0; }, 0);
  report_.addTotal(
      "preco", [](const RowView& r) { return isAdvance(r) ? 0.0 : r.asDouble("preco"); }, 0);
  report_.addTotal(
      "comissao", [](const RowView& r) { return isAdvance(r) ? 0.0 : r.asDouble("comissao"); }, 0);
  report_.addTotal(
      "adiantamento", [](const RowView& r) { return isAdvance(r) ? r.asDouble("comissao") : 0.0; },
      0);

  Band& head = company.header;
  addCompany(head, 1);
  grid::headings(head, 7, kHead, {kData, kPedido, kCliente, kOC, kTotal, kComissao},
                 {"Data", "Pedido", "Cliente", "OC", "Total", "Comissao"},
                 {"Data", "Pedido", "Cliente", "O.C.", "Total", "Comissão"});
  head.height = 7 + kHead;

  // The span matches the `observation` heading of the advances below; change the two together.
  const OrderRow orderRow{"Num_Pedido",       "QrTotal",   "preco",
                          kPedido.to(kTotal), "SEPERADOR", kAdvance};
  addOrderRow(report_.detail, orderRow);

  // Before a company's advances: the sums of its orders so far (blank without orders), then
  // the advances' own heading.
  Band& advances = kind.header;
  // The inner function runs at print time, after the constructor has ended, so it holds its own
  // copy of `name`. It tests the number of orders and not the sum, so orders that add up to zero
  // still print an amount.
  const auto sum = [](const char* name) {
    return [name](const ReportContext& ctx) {
      return ctx.total("pedidos") > 0 ? format::money(ctx.total(name)) : QString();
    };
  };
  grid::computed(advances, "QrSubTotal", kTotal, 0, kHead, sum("preco"), bold, Align::Right);
  grid::computed(advances, "QrSubComissao", kComissao, 0, kHead, sum("comissao"), bold,
                 Align::Right);
  advances.addText("LbAdiantamento", QRectF(0, kHead + 2, 58, 5),
                   QStringLiteral("Adiantamento da Representada:"), bold);
  advances.addField("QrAdiantamento_Representada", QRectF(58, kHead + 2, kComissao.right() - 58, 5),
                    "REPRESENTADA", {}, bold);
  const grid::Span observation = kPedido.to(kTotal);
  grid::headings(advances, kHead + 8, kHead, {kData, observation, kComissao},
                 {"Data_Adiantamento", "Observacao", "Valor"}, {"Data", "Observação", "Valor"});
  // The heading starts at kHead + 8 and is kHead high, so the band ends at its lower edge and the
  // first advance follows without a gap.
  advances.height = 2 * kHead + 8;
  // The kind group has a header for orders too; this condition keeps the band to the advances.
  advances.beforePrint = [](Band&, const ReportContext& ctx) { return isAdvance(ctx); };

  // A company's last line: the sum of its advances when it has any, else its orders' sums.
  addSums(company.footer, "QrSoma_Total", "preco", orderRow);
}

void TQrComissao_Pedidos::setTitle(const QString& from, const QString& to) {
  report_.text("LbTitle").setText(title(from, to));
}

void TQrComissao_Pedidos::Imprime(db::DataModule& pedidos, const reports::OrderSelection& selection,
                                  const reports::ItemTotal& itemTotal, QWidget* parent) {
  if (pedidos.listEmpty()) return;
  TQrComissao_Pedidos qr;
  qr.setTitle(selection.fromText, selection.toText);
  qr.report().setRows(
      reports::commissionSummaryRows(pedidos.workingDatabase().Trans, selection, itemTotal));
  show(qr.report(), parent);
}
