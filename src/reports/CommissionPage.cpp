/*
 * Builds the parts of a commission table page: header, company line, detail row and sums. Order
 * rows and advance rows share one band: its cells are all created up front, and a beforePrint hook
 * switches them by the separator column of the current row. Setup functions run once on the
 * report, the hooks run at layout, and show() starts the preview and then detaches the rows.
 */
#include "reports/CommissionPage.h"

#include "print/PageModelBuilder.h"
#include "ui/DialogService.h"

namespace commission {

using grid::arial;
using print::Align;

// Each span is a left edge and a width in millimetres, and each starts where the previous one
// ends: 21 + 19 = 40, and so on to 163 + 27 = 190, the 210 mm of A4 less two 10 mm margins.
// Widening one means shifting all those after it.
const grid::Span kData{0, 21};
const grid::Span kPedido{21, 19};
const grid::Span kCliente{40, 72};
const grid::Span kOC{112, 24};
const grid::Span kTotal{136, 27};
const grid::Span kComissao{163, 27};

// Six left edges plus the last right edge give seven rules: 0, 21, 40, 112, 136, 163 and 190.
QList<double> edges() {
  return {kData.left,  kPedido.left,   kCliente.left,    kOC.left,
          kTotal.left, kComissao.left, kComissao.right()};
}

QString title(const QString& from, const QString& to) {
  return QStringLiteral("Relatório de Comissões - ") + from + QStringLiteral(" à ") + to;
}

void setUpPage(print::Report& report) {
  report.page = print::PageSetup::a4();
  const double width = report.page.printableWidth();
  print::Band& header = report.pageHeader;
  header.height = 10;
  // The text is left empty here; the report fills it in under the name LbTitle.
  header.addText("LbTitle", QRectF(0, 1, width, 7), QString(), arial(14, true), Align::Center);
  header.addText("LbPagina", QRectF(width - 26, 2, 16, 5), QStringLiteral("Página:"),
                 arial(10, true));
  header.addPageNumber("QrPagina", QRectF(width - 10, 2, 10, 5), QStringLiteral("%1"),
                       arial(10, true));
}

void addCompany(print::Band& band, double top) {
  band.addText("LbRepresentada", QRectF(0, top, 28, 5), QStringLiteral("Representada:"),
               arial(10, true));
  band.addField("QrRepresentada", QRectF(28, top, kComissao.right() - 28, 5), "REPRESENTADA", {},
                arial(10, true));
}

void addOrderRow(print::Band& d, const OrderRow& r) {
  const print::Font font = arial(9);
  d.height = kRow;
  grid::field(d, "QrData", kData, 0, kRow, "DATA", print::formats::date(), font);
  grid::field(d, "QrPedido", kPedido, 0, kRow, r.numberColumn, {}, font, Align::Right);
  grid::field(d, "QrCliente", kCliente, 0, kRow, "CLIENTE", {}, font);
  grid::field(d, "QrOC", kOC, 0, kRow, "ORDEM", {}, font, Align::Right);
  grid::field(d, r.valueCell, kTotal, 0, kRow, r.valueColumn, print::formats::money(), font,
              Align::Right);
  grid::field(d, "QrComissao", kComissao, 0, kRow, "comissao", print::formats::money(), font,
              Align::Right);
  // Starts hidden because it shares the row with the order cells; the hook below shows it on
  // advance rows.
  grid::field(d, "QrObs", r.observation, 0, kRow, "OBS", {}, font).visible = false;
  grid::rules(d, "Vl", edges(), 0, kRow);
  // The cells an advance row leaves out, with the rules between them.
  const QStringList orderCells{"QrPedido", "QrCliente", "QrOC", r.valueCell, "Vl2", "Vl3", "Vl4"};
  // Captures copies, since the hook runs at layout time, when the caller's OrderRow may be gone.
  // The date and commission cells are in neither list, so they print on both kinds of row;
  // commissionSummaryRows puts an advance's value in "comissao" for that reason.
  d.beforePrint = [orderCells, column = r.separatorColumn, advance = r.advance](
                      print::Band& band, const print::ReportContext& ctx) {
    const bool isAdvance = ctx.asInteger(column) == advance;
    grid::show(band, orderCells, !isAdvance);
    grid::show(band, {"QrObs"}, isAdvance);
    return true;
  };
}

void addSums(print::Band& band, const QString& valueCell, const QString& valueTotal,
             const OrderRow& r) {
  const print::Font bold = arial(10, true);
  // The total's name is captured by value and looked up only when the band prints, once the sum
  // has been accumulated.
  const auto sum = [](const QString& total) {
    return [total](const print::ReportContext& ctx) {
      return print::formats::money()(ctx.total(total));
    };
  };
  // The cells take kHead, 5.6 mm, of the 7.6 mm band, which leaves 2 mm of space below the sums.
  band.height = kHead + 2;
  grid::computed(band, valueCell, kTotal, 0, kHead, sum(valueTotal), bold, Align::Right);
  grid::computed(band, "QrSoma_Comissao", kComissao, 0, kHead, sum("comissao"), bold, Align::Right);
  // Occupies the same place as QrSoma_Comissao, so the hook must show exactly one of the two or
  // they would print over each other.
  grid::computed(band, "QrSoma_Adiantamento", kComissao, 0, kHead, sum("adiantamento"), bold,
                 Align::Right);
  band.beforePrint = [valueCell, column = r.separatorColumn, advance = r.advance](
                         print::Band& b, const print::ReportContext& ctx) {
    const bool isAdvance = ctx.asInteger(column) == advance;
    grid::show(b, {valueCell, "QrSoma_Comissao"}, !isAdvance);
    grid::show(b, {"QrSoma_Adiantamento"}, isAdvance);
    return true;
  };
}

void show(print::Report& report, QWidget* parent) {
  // Releases the rows in a destructor, so it happens after preview() returns and also if it
  // throws. A report has to be given rows again before it is shown a second time.
  struct Release {
    print::Report& report;
    ~Release() { report.setRows(nullptr); }
  } release{report};
  DialogService::instance().preview(std::make_shared<print::PageModelBuilder>(report), parent);
}

}  // namespace commission
