/*
 * Prints three sections per seller from one stream of rows: orders, advances and a summary in the
 * seller's footer. The rows are grouped by COD_VENDEDOR and then by SEPARADOR, and must arrive in
 * that order. The orders' totals restart with each kind of row, while the advances' total lasts
 * for the whole seller so that the summary can subtract it. The commission it is subtracted from
 * is the rows' `historico` column, not the sum of the orders listed. The period labels start
 * empty, and Imprime fills them through setPeriod before showing the report.
 */
#include "reports/TQrComissao_Vendedores.h"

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

// The mark differs from the one in the companies' summary, where an advance is 2 in a column
// spelled SEPERADOR.
constexpr int kAdvance = 1;

bool isAdvance(const RowView& row) { return row.asInteger("SEPARADOR") == kAdvance; }

// The summary's three boxed columns at the right of the page.
const grid::Span kHistorico{40, 50};
// Each column starts where the one before it ends (40 + 50 = 90, 90 + 50 = 140), so one rule
// serves both neighbours. Widening a column means moving those after it.
const grid::Span kAdiantamentos{90, 50};
const grid::Span kSaldo{140, 50};

// The returned function outlives this call, so it keeps its own copy of `prefix`. The seller's
// name is read at print time, which lets one element serve all the sellers.
print::TextFunction sellerText(const QString& prefix) {
  return [prefix](const ReportContext& ctx) { return prefix + ctx.asString("VENDEDOR"); };
}

}  // namespace

TQrComissao_Vendedores::TQrComissao_Vendedores() {
  report_.page = print::PageSetup::a4();
  const double width = report_.page.printableWidth();
  const print::Font bold = arial(10, true);

  // Each seller on pages of their own: orders, then advances, then the summary.
  print::Group& seller = report_.addGroup(QStringLiteral("COD_VENDEDOR"));
  seller.newPage = true;
  print::Group& kind = report_.addGroup(QStringLiteral("SEPARADOR"));
  // Level 1 is the kind group: these two sums cover a seller's orders and are back at zero when
  // the advances begin.
  report_.addTotal(
      "valor", [](const RowView& r) { return isAdvance(r) ? 0.0 : r.asDouble("valor"); }, 1);
  report_.addTotal(
      "comissao", [](const RowView& r) { return isAdvance(r) ? 0.0 : r.asDouble("comissao"); }, 1);
  // Level 0 is the seller group, so this sum is still there in the seller's footer. Orders with
  // commissions of 30 and 20 and an advance of 15 leave comissao at 50 when the orders end and
  // adiantamento at 15 for the summary.
  report_.addTotal(
      "adiantamento", [](const RowView& r) { return isAdvance(r) ? r.asDouble("comissao") : 0.0; },
      0);

  // The seller's heading, on the seller's first page only.
  Band& head = seller.header;
  head.addComputed("LbTitulo", QRectF(0, 1, width, 7),
                   sellerText(QStringLiteral("RELATÓRIO DE COMISSÕES DO(A) ")), arial(14, true),
                   Align::Center);
  head.addText("LbPagina", QRectF(width - 26, 9, 16, 5), QStringLiteral("Página:"), bold);
  head.addPageNumber("QrPagina", QRectF(width - 10, 9, 10, 5), QStringLiteral("%1"), bold);
  head.addText("LbReferente", QRectF(0, 9, 24, 5), QStringLiteral("Referente a:"), bold);
  // Empty until setPeriod finds it by this name; the same goes for lbdata2 in the advances'
  // heading.
  head.addText("LbData", QRectF(24, 9, 100, 5), QString(), bold);
  grid::headings(head, 15, kHead, {kData, kPedido, kCliente, kOC, kTotal, kComissao},
                 {"Data", "Pedido", "Cliente", "OC", "Valor", "Comissao"},
                 {"Data", "Pedido", "Cliente", "O.C.", "Valor", "Comissão"});
  head.height = 15 + kHead;

  const OrderRow orderRow{"num_pedido", "QrValor", "valor", kPedido.to(kOC), "SEPARADOR", kAdvance};
  addOrderRow(report_.detail, orderRow);

  // The advances' heading, before the seller's first advance.
  Band& advances = kind.header;
  advances.addComputed("LbAdiantamentos", QRectF(0, 2, width, 6),
                       sellerText(QStringLiteral("ADIANTAMENTOS DO(A) ")), arial(12, true),
                       Align::Center);
  advances.addText("LbReferente2", QRectF(0, 9, 24, 5), QStringLiteral("Referente a:"), bold);
  advances.addText("lbdata2", QRectF(24, 9, 100, 5), QString(), bold);
  advances.addHLine("HlAdiantamentos", 0, 15, width);
  advances.height = 16;
  // The kind group opens with a header before the orders as well; this keeps the band to the
  // advances.
  advances.beforePrint = [](Band&, const ReportContext& ctx) { return isAdvance(ctx); };

  // After the orders their sums; after the advances theirs.
  addSums(kind.footer, "QrSoma_Valor", "valor", orderRow);

  // The seller's summary: commission over all the seller's orders, less the advances listed.
  Band& summary = seller.footer;
  summary.addComputed("LbResumo", QRectF(0, 3, width, 6),
                      sellerText(QStringLiteral("RESUMO GERAL DO(A) ")), arial(12, true),
                      Align::Center);
  const double top = 11;
  grid::headings(summary, top, kHead, {kHistorico, kAdiantamentos, kSaldo},
                 {"Historico_Comissoes", "Historico_Adiantamentos", "Total_Geral"},
                 {"Histórico de Comissões", "Histórico de Adiantamentos", "Total"}, arial(9, true));
  const double values = top + kHead;
  // A footer has no row of its own, so `historico` must hold the same value in all of a seller's
  // rows, advances included.
  grid::field(summary, "QrHistorico_Comissoes", kHistorico, values, kHead, "historico",
              print::formats::money(), bold, Align::Right);
  grid::computed(
      summary, "QrHistorico_Adiantamentos", kAdiantamentos, values, kHead,
      [](const ReportContext& ctx) { return format::money(ctx.total("adiantamento")); }, bold,
      Align::Right);
  grid::computed(
      summary, "QrTotal_Geral", kSaldo, values, kHead,
      [](const ReportContext& ctx) {
        // With a historico of 500 and advances of 120 this prints 380. Advances larger than the
        // commission give a negative balance, which is printed as it is.
        return format::money(ctx.asDouble("historico") - ctx.total("adiantamento"));
      },
      bold, Align::Right);
  // Three boxes need four edges. The prefix differs from those of other rows so that the names of
  // the rules stay apart.
  grid::rules(summary, "VlResumo",
              {kHistorico.left, kAdiantamentos.left, kSaldo.left, kSaldo.right()}, values, kHead);
  // Everything in the band is placed from `top`: 11, one kHead for the titles, one for the values
  // and 2 of space below.
  summary.height = values + kHead + 2;
}

// Both labels get the same text. They are looked up by name, so renaming either in the constructor
// requires the same change here.
void TQrComissao_Vendedores::setPeriod(const QString& from, const QString& to) {
  const QString period = from + QStringLiteral(" à ") + to;
  report_.text("LbData").setText(period);
  report_.text("lbdata2").setText(period);
}

void TQrComissao_Vendedores::Imprime(db::DataModule& pedidos,
                                     const reports::OrderSelection& selection,
                                     const reports::ItemTotal& itemTotal, QWidget* parent) {
  if (pedidos.listEmpty()) return;
  // Each call builds a new report, so no period or rows remain from an earlier one.
  TQrComissao_Vendedores qr;
  qr.setPeriod(selection.fromText, selection.toText);
  qr.report().setRows(
      reports::sellerCommissionRows(pedidos.workingDatabase().Trans, selection, itemTotal));
  show(qr.report(), parent);
}
