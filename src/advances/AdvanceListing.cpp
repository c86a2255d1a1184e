/*
 * Lays out a printed listing once, in the constructor, and reuses that report for each set of rows
 * given to show(). The page header carries the title and headings, the detail band prints one row
 * and grows with its observation, and the summary prints the accumulated value. The detail fields
 * are tied to the rows by the column names "data", "nome", "obs" and "valor", so the rows must
 * supply them.
 */
#include "advances/AdvanceListing.h"

#include <algorithm>

#include "db/Format.h"
#include "print/PageModelBuilder.h"
#include "print/ReportContext.h"
#include "reports/ListingLayout.h"
#include "ui/DialogService.h"

using print::Align;
using print::Band;
using print::Font;

using print::arial;

namespace {

// Columns across the 190 mm of the page: where each starts and how wide it is.
constexpr double kData = 0, kDataWidth = 22;
// Each column starts 2 mm after the previous one ends: the date ends at 22 and the name starts at
// 24. The last column ends at 166 + 24 = 190, so widening one means moving those after it.
constexpr double kNome = 24, kNomeWidth = 72;
constexpr double kObs = 98, kObsWidth = 66;
constexpr double kValor = 166, kValorWidth = 24;
constexpr double kLine = 5;

}  // namespace

AdvanceListing::AdvanceListing(const QString& nameHeading) {
  report_.page = print::PageSetup::a4();
  const double width = report_.page.printableWidth();

  Band& header = report_.pageHeader;
  header.addText("LbTitulo", QRectF(0, 0, width, 9), QStringLiteral("Listagem de Adiantamentos"),
                 arial(18, true), Align::Center);
  const double headings = 12;
  header.addText("TitData", QRectF(kData, headings, kDataWidth, kLine), QStringLiteral("Data"),
                 arial(10, true));
  header.addText("TitNome", QRectF(kNome, headings, kNomeWidth, kLine), nameHeading,
                 arial(10, true));
  header.addText("TitObs", QRectF(kObs, headings, kObsWidth, kLine), QStringLiteral("Observação"),
                 arial(10, true));
  header.addText("TitValor", QRectF(kValor, headings, kValorWidth, kLine), QStringLiteral("Valor"),
                 arial(10, true), Align::Right);
  // The rule lies at 12 + 5 + 0.5 = 17.5 mm and the band ends at 19, which leaves 1.5 mm before
  // the first row.
  header.addHLine("HlTitulos", 0, headings + kLine + 0.5, width);
  header.height = headings + kLine + 2;

  Band& detail = report_.detail;
  detail.addField("QrData", QRectF(kData, 0, kDataWidth, kLine), "data", print::formats::date(),
                  arial(10, false));
  detail.addField("QrNome", QRectF(kNome, 0, kNomeWidth, kLine), "nome", {}, arial(10, false));
  detail.addField("QrObs", QRectF(kObs, 0, kObsWidth, kLine), "obs", {}, arial(10, false))
      .wordWrap = true;
  detail.addField("QrValor", QRectF(kValor, 0, kValorWidth, kLine), "valor",
                  print::formats::money(), arial(10, false), Align::Right);
  detail.height = kLine;
  // The whole observation prints, on as many lines as it needs.
  detail.beforePrint = [](Band& band, const print::ReportContext& ctx) {
    print::TextElement& obs = band.text(QStringLiteral("QrObs"));
    // Measured with the same width and font the field prints with; otherwise the height would not
    // fit the wrapped text. A text needing 12 mm makes the band 12.5 mm high, while one needing 4
    // mm keeps the 5 mm minimum.
    const double needed = print::wrappedHeightMm(obs.textFor(ctx), obs.font, kObsWidth) + 0.5;
    band.height = std::max(kLine, needed);
    // The field must grow with its band. Both heights are set again for each row, so a short row
    // after a long one returns to 5 mm.
    obs.rect.setHeight(band.height);
    return true;
  };

  // The name "soma" links this total to the computed field of the summary, which looks it up by
  // that name.
  report_.addTotal("soma", "valor");
  Band& summary = report_.summary;
  summary.addHLine("HlSoma", kValor, 0.5, kValorWidth);
  summary.addComputed(
      "QrSoma", QRectF(kValor, 1, kValorWidth, kLine),
      [](const print::ReportContext& ctx) { return format::money(ctx.total("soma")); },
      arial(10, true), Align::Right);
  summary.height = kLine + 2;
}

void AdvanceListing::show(const std::shared_ptr<print::MemoryRows>& rows, QWidget* parent) {
  // A null pointer and an empty set are treated alike: no preview opens.
  if (!rows || rows->rowCount() == 0) return;
  report_.setRows(rows);
  DialogService::instance().preview(std::make_shared<print::PageModelBuilder>(report_), parent);
  // Lets go of the rows once the preview call returns, so the report does not keep them until the
  // next listing.
  report_.setRows(nullptr);
}
