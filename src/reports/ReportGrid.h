#pragma once

#include <QList>
#include <QString>

#include "print/Report.h"

// The ruled tables of the commission and history reports: cells side by side, a rule between
// two cells and a line under each row.
namespace grid {

using print::arial;

// Text is kept this far from the rules around it.
constexpr double kInset = 1;

// A column: where it starts and how wide it is, in millimetres from the band's left edge.
struct Span {
  double left;
  double width;
  double right() const { return left + width; }
  // From this column's left edge to `last`'s right edge.
  Span to(const Span& last) const { return {left, last.right() - left}; }
};

// A text in a cell of a row whose top is at `top` and that is `height` high.
print::TextElement& text(print::Band& band, const QString& name, const Span& cell, double top,
                         double height, const QString& fixed, const print::Font& font,
                         print::Align align = print::Align::Left);
print::TextElement& field(print::Band& band, const QString& name, const Span& cell, double top,
                          double height, const QString& column, print::ValueFormat format,
                          const print::Font& font, print::Align align = print::Align::Left);
print::TextElement& computed(print::Band& band, const QString& name, const Span& cell, double top,
                             double height, print::TextFunction compute, const print::Font& font,
                             print::Align align = print::Align::Left);

// The rules of a row: one at each of `edges` (named prefix + edge number), and a line under the
// row from the first edge to the last, named prefix + "Linha".
void rules(print::Band& band, const QString& prefix, const QList<double>& edges, double top,
           double height);

// A row of column titles: a box around them and a rule between two titles. Titles are named
// "Tit" + the given names.
void headings(print::Band& band, double top, double height, const QList<Span>& cells,
              const QStringList& names, const QStringList& titles,
              const print::Font& font = arial(10, true));

// Shows or hides every element of `band` whose name is one of `names`.
void show(print::Band& band, const QStringList& names, bool visible);

}  // namespace grid
