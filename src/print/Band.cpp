/*
 * Builds the elements of one report strip and passes them to a page when the strip prints. The add
 * methods create an element through add(), which gives the band ownership, and return a reference
 * for further settings. Every text variant goes through addText() and then changes where the text
 * comes from. layOut() later walks the same list, so the order of adding is the order of printing.
 */
#include "print/Band.h"

#include <stdexcept>

#include "print/PageModel.h"

namespace print {

TextElement& Band::addText(const QString& name, const QRectF& rect, const QString& text,
                           const Font& font, Align align) {
  // The reference stays valid while more elements are added: the vector holds pointers, so its
  // growth does not move the elements themselves.
  TextElement& e = add<TextElement>(name);
  e.rect = rect;
  e.text = text;
  e.font = font;
  e.align = align;
  return e;
}

TextElement& Band::addField(const QString& name, const QRectF& rect, const QString& column,
                            ValueFormat format, const Font& font, Align align) {
  TextElement& e = addText(name, rect, {}, font, align);
  e.source = TextElement::Source::Column;
  e.column = column;
  e.format = std::move(format);
  return e;
}

TextElement& Band::addComputed(const QString& name, const QRectF& rect, TextFunction compute,
                               const Font& font, Align align) {
  TextElement& e = addText(name, rect, {}, font, align);
  e.source = TextElement::Source::Computed;
  e.compute = std::move(compute);
  return e;
}

TextElement& Band::addPageNumber(const QString& name, const QRectF& rect, const QString& pattern,
                                 const Font& font, Align align) {
  // The pattern is kept as the element's text; the source set below marks it as one to fill in.
  TextElement& e = addText(name, rect, pattern, font, align);
  e.source = TextElement::Source::PageNumber;
  return e;
}

LineElement& Band::addLine(const QString& name, QPointF from, QPointF to, double penWidth) {
  LineElement& e = add<LineElement>(name);
  e.line = QLineF(from, to);
  e.penWidth = penWidth;
  return e;
}

LineElement& Band::addHLine(const QString& name, double x, double y, double width,
                            double penWidth) {
  return addLine(name, {x, y}, {x + width, y}, penWidth);
}

LineElement& Band::addVLine(const QString& name, double x, double y, double height,
                            double penWidth) {
  return addLine(name, {x, y}, {x, y + height}, penWidth);
}

BoxElement& Band::addBox(const QString& name, const QRectF& rect, double penWidth, double radius,
                         const QColor& fill) {
  BoxElement& e = add<BoxElement>(name);
  e.rect = rect;
  e.penWidth = penWidth;
  e.radius = radius;
  e.fill = fill;
  return e;
}

RichTextElement& Band::addRichText(const QString& name, const QRectF& rect, const QString& html) {
  RichTextElement& e = add<RichTextElement>(name);
  e.rect = rect;
  e.html = html;
  return e;
}

Element* Band::find(const QString& name) const {
  // Names are not checked for duplicates when added; the earliest element with the name is the one
  // found.
  for (const auto& e : elements_)
    if (e->name == name) return e.get();
  return nullptr;
}

TextElement& Band::text(const QString& name) const {
  // The cast gives nullptr both for a missing name and for an element of another kind, so a line
  // or box of that name throws too.
  auto* t = dynamic_cast<TextElement*>(find(name));
  if (!t) throw std::out_of_range("no text element named " + name.toStdString());
  return *t;
}

void Band::layOut(const ReportContext& ctx, QPointF origin, Page& page) const {
  for (const auto& e : elements_)
    if (e->visible) e->layOut(ctx, origin, page);
}

}  // namespace print
