/*
 * Lays out a purchase history as bands of a report: the title in the page header, an order line as
 * a group header, item lines as the detail and a ruled strip as the group footer. setUpPage comes
 * first, because setUpOrders takes its width from the page set there. The caller supplies the
 * order columns, while the item line is fixed here.
 */
#include "reports/HistoryPage.h"

namespace history {

using grid::arial;
using print::Align;
using print::Band;
using print::ReportContext;

void setUpPage(print::Report& report) {
  report.page = print::PageSetup::a4();
  const double width = report.page.printableWidth();
  report.pageHeader.addText("LbTitulo", QRectF(0, 1, width, 9),
                            QStringLiteral("Histórico de Compras"), arial(18, true), Align::Center);
}

void setUpOrders(print::Report& report, double top, const QList<Column>& columns) {
  const double width = report.page.printableWidth();
  QList<grid::Span> spans;
  QStringList names, titles;
  QList<double> edges;
  // Only left sides are collected, so the columns must come from left to right and touch: a gap
  // between two of them would get no rule of its own.
  for (const Column& c : columns) {
    spans << c.span;
    names << c.name;
    titles << c.title;
    edges << c.span.left;
  }
  // The right end of the last column closes the grid; the list must not be empty.
  edges << columns.last().span.right();
  grid::headings(report.pageHeader, top, 5.6, spans, names, titles);
  report.pageHeader.height = top + 5.6;

  print::Group& order = report.addGroup(QStringLiteral("num_pedido"));
  Band& line = order.header;
  line.height = kRow + 0.4;
  for (const Column& c : columns)
    grid::field(line, "Qr" + c.name, c.span, 0, line.height, c.column, c.format, arial(10)).whole =
        c.whole;
  grid::rules(line, "Vl", edges, 0, line.height);

  // Only an order's first item line carries the captions.
  Band& item = report.detail;
  item.height = kRow;
  const print::Font caption = arial(9, true);
  const grid::Span label{0, 38}, product{38, 112}, quantityLabel{150, 20}, quantity{170, 20};
  grid::text(item, "LbProduto", label, 0, kRow, QStringLiteral("Produto( cód. - Desc.):"), caption);
  grid::computed(
      item, "QrProduto", product, 0, kRow,
      [](const ReportContext& ctx) {
        return ctx.asString("codigo") + QStringLiteral(" - ") + ctx.asString("produto");
      },
      arial(9));
  grid::text(item, "LbQuantidade", quantityLabel, 0, kRow, QStringLiteral("Quantidade:"), caption);
  grid::field(item, "QrQuantidade", quantity, 0, kRow, "quantidade", print::formats::money(),
              arial(9), Align::Right);
  grid::rules(item, "VlItem", {0, width}, 0, kRow);
  // Visibility stays set on the band's elements from one row to the next, so it is set both ways
  // for each item.
  item.beforePrint = [](Band& band, const ReportContext& ctx) {
    grid::show(band, {"LbProduto", "LbQuantidade"}, ctx.isFirstInGroup(0));
    return true;
  };

  Band& separator = order.footer;
  separator.height = kRow;
  grid::rules(separator, "VlSeparador", {0, width}, 0, kRow);
}

}  // namespace history
