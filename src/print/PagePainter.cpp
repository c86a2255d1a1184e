/*
 * Draws the items of a laid-out page, converting millimetres to device pixels on the way. paint()
 * packs origin, zoom and device resolution into a Scale and visits the items in order, so later
 * ones cover earlier ones. Each kind of item has its own draw() overload. Plain text, lines and
 * boxes are scaled by converting their coordinates, while rich text and document pages are drawn
 * in their own units under a scaled painter.
 */
#include "print/PagePainter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

#include "print/PageModel.h"

namespace print {

namespace {

struct Scale {
  QPointF origin;
  double k;    // device pixels per millimetre
  double dpi;  // the device's logical resolution, which QFont point sizes go by

  QPointF point(QPointF mm) const { return origin + mm * k; }
  QRectF rect(const QRectF& mm) const { return QRectF(point(mm.topLeft()), mm.size() * k); }
};

// At zoom 1, k equals dpi / 25.4, so a 10 pt font stays at 10 pt; at zoom 2 it becomes 20 pt. The
// lower bound is there because Qt rejects a point size of 0 or less.
QFont qtFont(const Font& font, const Scale& s) {
  QFont f(font.family);
  // Sized so that the text keeps its size in millimetres on any device and zoom.
  f.setPointSizeF(std::max(0.01, font.pointSize * s.k * 25.4 / s.dpi));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  // Hinting would fit glyphs to the pixel grid and change text widths unevenly from one zoom to
  // another.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

int alignmentFlags(Align align) {
  switch (align) {
    case Align::Center:
      return Qt::AlignHCenter;
    case Align::Right:
      return Qt::AlignRight;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft;
}

QPen pen(double widthMm, const Scale& s) {
  QPen p(Qt::black, widthMm * s.k);  // 0 is a one-pixel line
  // Flat caps end a line exactly at its end points, and miter joins keep the corners of boxes
  // square.
  p.setCapStyle(Qt::FlatCap);
  p.setJoinStyle(Qt::MiterJoin);
  return p;
}

void draw(QPainter& painter, const TextItem& t, const Scale& s) {
  const QFont font = qtFont(t.font, s);
  painter.setFont(font);
  painter.setPen(Qt::black);
  QRectF r = s.rect(t.rect);
  int flags = alignmentFlags(t.align) | Qt::AlignTop;
  flags |= t.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
  // Without a width the rectangle is only an anchor at x: the alignment decides to which side the
  // text runs, and clipping is off because everything lies outside the rectangle.
  if (t.rect.width() <= 0) {
    flags |= Qt::TextDontClip;
    r.setWidth(0);
  }
  // An element without a height gets that of one line in the scaled font.
  if (t.rect.height() <= 0) r.setHeight(QFontMetricsF(font, painter.device()).height());
  if (t.wordWrap && t.rect.width() > 0) {
    // A word longer than the line breaks too, rather than being cut.
    QTextOption option(Qt::Alignment(alignmentFlags(t.align)) | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.save();
    // Lines that run past the bottom of the rectangle are cut off here.
    painter.setClipRect(r);
    painter.drawText(r, t.text, option);
    painter.restore();
    return;
  }
  painter.drawText(r, flags, t.text);
}

void draw(QPainter& painter, const LineItem& l, const Scale& s) {
  painter.setPen(pen(l.penWidth, s));
  painter.drawLine(QLineF(s.point(l.line.p1()), s.point(l.line.p2())));
}

void draw(QPainter& painter, const BoxItem& b, const Scale& s) {
  // NoPen is needed for a box without a border, as a pen of width 0 would still draw a one-pixel
  // line.
  painter.setPen(b.penWidth > 0 ? pen(b.penWidth, s) : QPen(Qt::NoPen));
  painter.setBrush(b.fill.isValid() ? QBrush(b.fill) : QBrush(Qt::NoBrush));
  const QRectF r = s.rect(b.rect);
  if (b.radius > 0)
    painter.drawRoundedRect(r, b.radius * s.k, b.radius * s.k);
  else
    painter.drawRect(r);
  painter.setBrush(Qt::NoBrush);
}

void draw(QPainter& painter, const RichTextItem& rt, const Scale& s) {
  // The document is laid out at the device's own resolution and scaled for the zoom, so that
  // it breaks its lines alike on screen, printer and PDF.
  const double natural = s.dpi / 25.4;
  QTextDocument doc;
  doc.documentLayout()->setPaintDevice(painter.device());
  // QTextDocument has a margin of its own by default, which would shift the text inside its
  // rectangle.
  doc.setDocumentMargin(0);
  doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
  doc.setHtml(rt.html);
  doc.setTextWidth(rt.rect.width() * natural);
  painter.save();
  painter.translate(s.point(rt.rect.topLeft()));
  painter.scale(s.k / natural, s.k / natural);
  const QRectF clip(0, 0, rt.rect.width() * natural, rt.rect.height() * natural);
  painter.setClipRect(clip, Qt::IntersectClip);
  QAbstractTextDocumentLayout::PaintContext context;
  // Otherwise the default text colour would come from the application's palette, which may be a
  // light one on a dark theme.
  context.palette.setColor(QPalette::Text, Qt::black);
  context.clip = clip;
  doc.documentLayout()->draw(&painter, context);
  painter.restore();
}

void draw(QPainter& painter, const DocumentPageItem& d, const Scale& s) {
  if (!d.document) return;
  const double height = d.document->pageSize().height();
  // The document is one tall strip of pages: with a page height of 1000, page 2 is the slice from
  // 2000 to 3000.
  const QRectF slice(0, d.page * height, d.document->pageSize().width(), height);
  painter.save();
  painter.translate(s.point(d.rect.topLeft()));
  painter.scale(s.k / d.unitsPerMm, s.k / d.unitsPerMm);
  // Comes after the scaling, so the shift is in document units and brings the top of the slice to
  // the item's corner.
  painter.translate(0, -slice.top());
  painter.setClipRect(slice, Qt::IntersectClip);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, Qt::black);
  context.clip = slice;
  d.document->documentLayout()->draw(&painter, context);
  painter.restore();
}

}  // namespace

void PagePainter::paint(QPainter& painter, const Page& page, QPointF origin, double pixelsPerMm) {
  const Scale s{origin, pixelsPerMm, static_cast<double>(painter.device()->logicalDpiY())};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const PageItem& item : page.items)
    std::visit([&](const auto& i) { draw(painter, i, s); }, item);
  painter.restore();
}

}  // namespace print
