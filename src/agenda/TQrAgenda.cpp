/*
 * Lays out a two-column report with a page header and one line per row, and previews it. The
 * constructor builds only the layout; Imprime() attaches the rows to a temporary report and hands
 * that to the preview. Headings and fields share kDateWidth, which keeps both columns aligned when
 * it changes.
 */
#include "agenda/TQrAgenda.h"

#include "print/PageModelBuilder.h"
#include "ui/DialogService.h"

using print::arial;

namespace {

constexpr double kDateWidth = 35;

}  // namespace

TQrAgenda::TQrAgenda() {
  report_.page = print::PageSetup::letter();
  const double width = report_.page.printableWidth();
  print::Band& header = report_.pageHeader;
  // The title takes 1 to 9, the headings 13 to 18 and the rule sits at 19, all within the height
  // of 20.
  header.height = 20;
  header.addText("LbTitulo", QRectF(0, 1, width, 8), QStringLiteral(" Agenda "), arial(18, true),
                 print::Align::Center);
  header.addText("LbData", QRectF(0, 13, kDateWidth, 5), QStringLiteral("Data"), arial(10, true));
  header.addText("LbCompromisso", QRectF(kDateWidth, 13, width - kDateWidth, 5),
                 QStringLiteral("Compromisso"), arial(10, true));
  header.addHLine("HlTitulos", 0, 19, width);
  print::Band& detail = report_.detail;
  detail.height = 5;
  detail.addField("QrData", QRectF(0, 0.5, kDateWidth, 4), "data", print::formats::dateTime(),
                  arial(10, false));
  detail.addField("QrCompromisso", QRectF(kDateWidth, 0.5, width - kDateWidth, 4), "compromisso",
                  {}, arial(10, false));
}

void TQrAgenda::Imprime(const std::shared_ptr<print::MemoryRows>& rows, QWidget* parent) {
  if (!rows || rows->rowCount() == 0) return;
  TQrAgenda qr;
  // The rows are attached before the page builder is made from the report, and released once the
  // preview call returns.
  qr.report().setRows(rows);
  DialogService::instance().preview(std::make_shared<print::PageModelBuilder>(qr.report()), parent);
  qr.report().setRows(nullptr);
}
