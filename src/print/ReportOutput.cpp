/*
 * Sends a finished page model to a PDF file or a printer. Both ways go through paintPages(), which
 * paints each page at the device's resolution and switches the sheet size between pages. The
 * caller sets the first page's layout, because a painter starts on a page that already has its
 * size.
 */
#include "print/ReportOutput.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "db/SafeFile.h"
#include "print/PageModel.h"
#include "print/PagePainter.h"

namespace print {

QPageLayout pageLayoutFor(const QSizeF& sizeMm) {
  const bool landscape = sizeMm.width() > sizeMm.height();
  // The size is given upright and the orientation turns it: 297 x 210 becomes a 210 x 297 sheet in
  // landscape. A square page counts as portrait.
  const QPageSize size(landscape ? sizeMm.transposed() : sizeMm, QPageSize::Millimeter, QString(),
                       QPageSize::ExactMatch);
  QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  layout.setMode(QPageLayout::FullPageMode);
  return layout;
}

namespace {

// Paints pages first..last (from 0) on a device that is already set to the first one's size.
template <class Device>
bool paintPages(const PageModel& model, Device& device, int first, int last) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (int i = first; i <= last; ++i) {
    const Page& page = model.pages[i];
    if (i > first) {
      // The layout must be set before newPage(), as it takes effect from the page that starts
      // next.
      device.setPageLayout(pageLayoutFor(page.size));
      device.newPage();
    }
    // Dots per inch divided by 25.4 gives dots per millimetre, the unit of the model: about 23.6
    // at 600 dpi.
    PagePainter::paint(painter, page, QPointF(0, 0), device.resolution() / 25.4);
  }
  return painter.end();
}

}  // namespace

bool saveAsPdf(const PageModel& model, const QString& path, const QString& title) {
  if (model.pages.empty()) return false;
  // Made in memory and written as any file of the program: never through a link.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    // The inner block ends the writer's life before the buffer is read below.
    QPdfWriter writer(&pdf);
    writer.setCreator(QStringLiteral("Ordalo"));
    writer.setTitle(title);
    writer.setResolution(600);
    writer.setPageLayout(pageLayoutFor(model.pages.front().size));
    if (!paintPages(model, writer, 0, model.pageCount() - 1)) return false;
  }
  return db::safefile::write(path, pdf.data());
}

bool printModel(const PageModel& model, QPrinter& printer) {
  if (model.pages.empty()) return false;
  int first = 0;
  int last = model.pageCount() - 1;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    // The printer counts pages from 1, the model from 0: pages 3 to 5 become 2 to 4. A range
    // beyond the end is clamped, so from page 9 of 5 only the last one prints.
    first = std::clamp(printer.fromPage() - 1, 0, last);
    last = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : last, first, last);
  }
  printer.setFullPage(true);
  printer.setPageLayout(pageLayoutFor(model.pages[first].size));
  return paintPages(model, printer, first, last);
}

}  // namespace print
