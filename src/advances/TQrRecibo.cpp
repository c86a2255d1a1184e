/*
 * Lays out the receipt as one detail band and previews it. The constructor places the elements and
 * leaves amount and body empty; prepare() then fills in amount and signature and notes the body's
 * path, which is read only when the band prints.
 */
#include "advances/TQrRecibo.h"

#include <QFile>

#include "advances/RtfText.h"
#include "advances/TFRecibo.h"
#include "print/PageModelBuilder.h"
#include "ui/DialogService.h"

using print::Align;
using print::Band;
using print::Font;

using print::arial;

namespace {

constexpr double kRadius = 2;

}  // namespace

TQrRecibo::TQrRecibo() {
  report_.page = print::PageSetup::custom(158, 86).withMargins(10, 10, 10, 10);
  const double width = report_.page.printableWidth();  // 138 mm
  Band& band = report_.detail;
  band.addBox("BxValor", QRectF(0, 0, width, 9), 0.3, kRadius);
  band.addText("LbRecibo", QRectF(3, 1.5, 40, 6), QStringLiteral("Recibo"), arial(14, true));
  band.addText("LbValor", QRectF(72, 1.5, 18, 6), QStringLiteral("Valor:"), arial(14, true));
  // Starts at 90 and is 138 - 93 = 45 mm wide, so it ends at 135, 3 mm inside the box.
  band.addText("QrValor", QRectF(90, 1.5, width - 93, 6), QString(), arial(14, false),
               Align::Right);
  const double top = 10.5;
  band.addBox("BxCorpo", QRectF(0, top, width, 55), 0.3, kRadius);
  band.addRichText("RtCorpo", QRectF(3, top + 1.5, 131, 42));
  const double lineX = width - 3 - 79;
  band.addHLine("HlAssinatura", lineX, top + 47, 79);
  band.addText("QrAssinatura", QRectF(lineX, top + 48, 79, 4.5), QStringLiteral("Assinatura"),
               arial(10, false), Align::Center);
  // Comes to 65.5 mm, just within the 66 mm that the margins leave of the 86 mm page.
  band.height = top + 55;
  // Holds this, so the object has to live for as long as its report prints.
  band.beforePrint = [this](Band& b, const print::ReportContext&) {
    auto* body = dynamic_cast<print::RichTextElement*>(b.find("RtCorpo"));
    QFile file(bodyPath_);
    // A file that cannot be opened gives an empty body, not an error.
    if (body) body->html = file.open(QIODevice::ReadOnly) ? rtf::toHtml(file.readAll()) : QString();
    return true;
  };
}

void TQrRecibo::prepare(const QString& bodyPath, double valor, const QString& assinatura) {
  bodyPath_ = bodyPath;
  report_.text("QrValor").setText(TFRecibo::figures(valor));
  report_.text("QrAssinatura").setText(assinatura);
}

void TQrRecibo::Imprime(const QString& bodyPath, double valor, const QString& assinatura,
                        QWidget* parent) {
  TQrRecibo qr;
  qr.prepare(bodyPath, valor, assinatura);
  DialogService::instance().preview(std::make_shared<print::PageModelBuilder>(qr.report()), parent);
}
