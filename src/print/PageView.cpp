/*
 * Paints one page as a white sheet with a shadow on a dark background. The widget's size follows
 * from the page and the zoom, so setting either one resizes and repaints it. PagePainter draws the
 * page's content at the same scale.
 */
#include "print/PageView.h"

#include <QPainter>
#include <QtMath>

#include "print/PageModel.h"
#include "print/PagePainter.h"

namespace print {

namespace {
constexpr int kBorder = 12;  // grey around the sheet
constexpr int kShadow = 4;
}  // namespace

// Qt then does not clear the widget before painting, so paintEvent() has to fill all of it.
PageView::PageView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void PageView::setPage(const Page* page) {
  page_ = page;
  resize(sizeHint());
  update();
}

void PageView::setZoom(double zoom) {
  zoom_ = zoom;
  resize(sizeHint());
  update();
}

double PageView::pixelsPerMm() const { return zoom_ * logicalDpiX() / 25.4; }

double PageView::zoomToFit(const QSize& area) const {
  if (!page_ || page_->size.isEmpty()) return 1;
  const double natural = logicalDpiX() / 25.4;
  // The border on both sides and the shadow take 2 * 12 + 4 = 28 pixels at any zoom, so they come
  // off before dividing.
  const double zx = (area.width() - 2 * kBorder - kShadow) / (page_->size.width() * natural);
  const double zy = (area.height() - 2 * kBorder - kShadow) / (page_->size.height() * natural);
  // The lower bound keeps the zoom positive when the area is smaller than the border.
  return std::max(0.05, std::min(zx, zy));
}

QSize PageView::sizeHint() const {
  if (!page_) return QSize(2 * kBorder, 2 * kBorder);
  const QSizeF sheet = page_->size * pixelsPerMm();
  return QSize(qCeil(sheet.width()) + 2 * kBorder + kShadow,
               qCeil(sheet.height()) + 2 * kBorder + kShadow);
}

void PageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Dark));
  if (!page_) return;
  const QRectF sheet(QPointF(kBorder, kBorder), page_->size * pixelsPerMm());
  // The sheet painted next covers all of this but a strip at the right and bottom.
  painter.fillRect(sheet.translated(kShadow, kShadow), Qt::black);
  painter.fillRect(sheet, Qt::white);
  PagePainter::paint(painter, *page_, sheet.topLeft(), pixelsPerMm());
}

}  // namespace print
