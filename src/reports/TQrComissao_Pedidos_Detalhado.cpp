/*
 * Prints one detail line per order item, between a line with the order's own data and a line with
 * its sums. The rows are items that also carry their order's columns, so the inner group on
 * Num_Pedido prints those columns once, in its header. The items of an order have to arrive
 * together, inside their company, for the groups to hold. Imprime fills the title and binds the
 * rows to a new report before showing it.
 */
#include "reports/TQrComissao_Pedidos_Detalhado.h"

#include "db/DataModule.h"
#include "reports/CommissionPage.h"
#include "reports/CommissionRows.h"

using namespace commission;
using grid::arial;
using print::Align;
using print::Band;
using print::ReportContext;

TQrComissao_Pedidos_Detalhado::TQrComissao_Pedidos_Detalhado() {
  setUpPage(report_);
  const print::Font row = arial(9);
  const print::Font bold = arial(10, true);

  print::Group& company = report_.addGroup(QStringLiteral("COD_REPRESENTADA"));
  company.newPage = true;
  print::Group& order = report_.addGroup(QStringLiteral("Num_Pedido"));
  // Level 1 is the order group, counted from 0, so both sums restart with each order: items of 40
  // and 60 print 100 below their order, and the next order begins at zero.
  report_.addTotal("preco", "preco", 1);
  report_.addTotal("comissao", "comissao", 1);

  Band& head = company.header;
  addCompany(head, 1);
  // The titles cover the order's line only. The items' amounts stand to the right of this box, in
  // kTotal and kComissao.
  grid::headings(head, 7, kHead, {kData, kPedido, kCliente, kOC},
                 {"Data", "Pedido", "Cliente", "OC"}, {"Data", "Pedido", "Cliente", "O.C."});
  head.height = 7 + kHead;

  // The order's line, then its items, then its sums.
  Band& o = order.header;
  o.height = kRow;
  grid::field(o, "QrData", kData, 0, kRow, "DATA", print::formats::date(), row);
  grid::field(o, "QrPedido", kPedido, 0, kRow, "Num_Pedido", {}, row, Align::Right);
  grid::field(o, "QrCliente", kCliente, 0, kRow, "CLIENTE", {}, row);
  grid::field(o, "QrOC", kOC, 0, kRow, "ORDEM", {}, row, Align::Right);
  // Four cells need five edges; the last one, kOC.right(), closes the row on the right.
  grid::rules(o, "Vl", {kData.left, kPedido.left, kCliente.left, kOC.left, kOC.right()}, 0, kRow);

  Band& d = report_.detail;
  d.height = kRow;
  // The product takes the width of all four order columns, which is why the rules of this band
  // skip the edges of kPedido, kCliente and kOC.
  grid::field(d, "QrProduto", kData.to(kOC), 0, kRow, "PRODUTO", {}, row);
  grid::field(d, "QrPreco", kTotal, 0, kRow, "preco", print::formats::money(), row, Align::Right);
  grid::field(d, "QrComissao", kComissao, 0, kRow, "comissao", print::formats::money(), row,
              Align::Right);
  grid::rules(d, "Vl", {kData.left, kTotal.left, kComissao.left, kComissao.right()}, 0, kRow);

  Band& sums = order.footer;
  // The sums are kHead high; the other 2 separate them from the next order.
  sums.height = kHead + 2;
  // A total is not a column of the rows, so it is read through a function when the footer prints,
  // after the order's last item has been added.
  grid::computed(
      sums, "QrSoma_Preco", kTotal, 0, kHead,
      [](const ReportContext& ctx) { return print::formats::money()(ctx.total("preco")); }, bold,
      Align::Right);
  grid::computed(
      sums, "QrSoma_Comissao", kComissao, 0, kHead,
      [](const ReportContext& ctx) { return print::formats::money()(ctx.total("comissao")); }, bold,
      Align::Right);
}

void TQrComissao_Pedidos_Detalhado::setTitle(const QString& from, const QString& to) {
  report_.text("LbTitle").setText(title(from, to));
}

void TQrComissao_Pedidos_Detalhado::Imprime(db::DataModule& pedidos,
                                            const reports::OrderSelection& selection,
                                            const reports::ItemTotal& itemTotal, QWidget* parent) {
  if (pedidos.listEmpty()) return;
  TQrComissao_Pedidos_Detalhado qr;
  qr.setTitle(selection.fromText, selection.toText);
  qr.report().setRows(
      reports::commissionDetailRows(pedidos.workingDatabase().Trans, selection, itemTotal));
  show(qr.report(), parent);
}
