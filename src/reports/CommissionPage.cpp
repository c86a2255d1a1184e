#include "reports/CommissionPage.h"

#include "print/PageModelBuilder.h"
#include "ui/DialogService.h"

namespace commission {

using grid::arial;
using print::Align;

const grid::Span kData{0, 21};
const grid::Span kPedido{21, 19};
const grid::Span kCliente{40, 72};
const grid::Span kOC{112, 24};
const grid::Span kTotal{136, 27};
const grid::Span kComissao{163, 27};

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

void show(print::Report& report, QWidget* parent) {
  struct Release {
    print::Report& report;
    ~Release() { report.setRows(nullptr); }
  } release{report};
  DialogService::instance().preview(std::make_shared<print::PageModelBuilder>(report), parent);
}

}  // namespace commission
