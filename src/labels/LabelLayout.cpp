/*
 * Turns a label sheet into page geometry. Lines are first registered with a horizontal start and
 * an offset from the base; applySheet() then sets the page, the band height and each registered
 * line's font size and rectangle. Lines added after that call keep their placeholder rectangle
 * until it runs again.
 */
#include "labels/LabelLayout.h"

#include <algorithm>
#include <cmath>

#include "print/Units.h"

namespace labels {

namespace {

// A text line's height for its point size, with room for accents and descenders.
double lineHeightMm(double points) { return points * print::kMmPerInch / 72.0 * 1.25; }

}  // namespace

// With a height of 297 mm, margins of 15.15 and 7 rows, a row is 38.1 mm or 143.637 pixels, cut to
// 143. The gap is cut separately, so the two fractions cannot add up to an extra pixel. With no
// rows only the gap remains.
int labelHeight(const LabelSheet& s) {
  const double perRow = s.linhas > 0 ? (s.altura - s.superior - s.inferior) / s.linhas : 0;
  return static_cast<int>(std::trunc(perRow * kPixelsPerMm)) +
         static_cast<int>(std::trunc(s.espacoLin * kPixelsPerMm));
}

// A height of 143 gives (143 − 60) / 2 = 41.5, cut to 41.
int lineBase(int height) { return static_cast<int>(std::trunc((height - 60) / 2.0)); }

LabelReport::LabelReport() { report_.pageHeaderOnFirstPage = false; }

void LabelReport::applySheet(const LabelSheet& s) {
  report_.page = print::PageSetup::custom(s.largura, s.altura)
                     .withMargins(s.esquerda, s.superior, s.direita, s.inferior)
                     .withColumns(std::max(1, s.colunas), s.espacoCol);
  const int height = labelHeight(s);
  report_.detail.height = print::px(height);
  const int m = lineBase(height);
  const double columnWidth = report_.page.columnWidth();
  for (const Line& line : lines_) {
    print::TextElement& e = *line.element;
    e.font.pointSize = std::max(1, s.fonte);
    // Clipped to the label, so that a long name never runs into the next column.
    const double width = std::max(0.1, columnWidth - line.left);
    e.rect = QRectF(line.left, print::px(m + line.fromBase), width, lineHeightMm(e.font.pointSize));
  }
}

print::TextElement& LabelReport::addColumnLine(const QString& name, const QString& column,
                                               double left, int fromBase) {
  print::TextElement& e = report_.detail.addField(name, QRectF(left, 0, 1, 1), column);
  // The pointer is kept for applySheet(), so the element must stay at its address while further
  // ones are added.
  lines_.push_back({&e, left, fromBase});
  return e;
}

print::TextElement& LabelReport::addComputedLine(const QString& name, print::TextFunction compute,
                                                 double left, int fromBase) {
  print::TextElement& e =
      report_.detail.addComputed(name, QRectF(left, 0, 1, 1), std::move(compute));
  lines_.push_back({&e, left, fromBase});
  return e;
}

}  // namespace labels
