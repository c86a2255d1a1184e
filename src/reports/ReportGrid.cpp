/*
 * Places text and rules in the cells of a ruled grid on a band. The three text functions share one
 * inset, so fixed, field and computed text line up in a row; they return the new element for the
 * caller to adjust further. Rules, headings and visibility work through element names, which
 * callers build from a prefix and a column name or index.
 */
#include "reports/ReportGrid.h"

namespace grid {

using print::Align;
using print::Band;
using print::Font;
using print::TextElement;

namespace {

// Leaves 0.4 mm above the text and 0.2 below: in a row 4.6 high the text is 4 mm high.
QRectF inside(const Span& cell, double top, double height) {
  return QRectF(cell.left + kInset, top + 0.4, cell.width - 2 * kInset, height - 0.6);
}

}  // namespace

TextElement& text(Band& band, const QString& name, const Span& cell, double top, double height,
                  const QString& fixed, const Font& font, Align align) {
  return band.addText(name, inside(cell, top, height), fixed, font, align);
}

TextElement& field(Band& band, const QString& name, const Span& cell, double top, double height,
                   const QString& column, print::ValueFormat format, const Font& font,
                   Align align) {
  return band.addField(name, inside(cell, top, height), column, std::move(format), font, align);
}

TextElement& computed(Band& band, const QString& name, const Span& cell, double top, double height,
                      print::TextFunction compute, const Font& font, Align align) {
  return band.addComputed(name, inside(cell, top, height), std::move(compute), font, align);
}

void rules(Band& band, const QString& prefix, const QList<double>& edges, double top,
           double height) {
  // Edges must ascend, as the bottom line runs from the first to the last. Three edges with prefix
  // "Vl" give Vl0, Vl1, Vl2 and VlLinha; a single edge gets no bottom line.
  for (int i = 0; i < edges.size(); ++i)
    band.addVLine(prefix + QString::number(i), edges[i], top, height);
  if (edges.size() > 1)
    band.addHLine(prefix + "Linha", edges.first(), top + height, edges.last() - edges.first());
}

void headings(Band& band, double top, double height, const QList<Span>& cells,
              const QStringList& names, const QStringList& titles, const Font& font) {
  // Names and titles are read by the cells' index, so they must be at least as long, and there
  // must be at least one cell for the box.
  for (int i = 0; i < cells.size(); ++i) {
    text(band, "Tit" + names[i], cells[i], top, height, titles[i], font);
    if (i > 0) band.addVLine("TitVl" + names[i], cells[i].left, top, height);
  }
  band.addBox("BxTitulos",
              QRectF(cells.first().left, top, cells.last().right() - cells.first().left, height));
}

void show(Band& band, const QStringList& names, bool visible) {
  // Elements not named keep their state, and a name the band lacks has no effect.
  for (const auto& e : band.elements())
    if (names.contains(e->name)) e->visible = visible;
}

}  // namespace grid
