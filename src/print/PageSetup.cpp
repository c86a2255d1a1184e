/*
 * Works out the sheet size, printable width and column positions in millimetres from the paper,
 * margins and columns.
 */
#include "print/PageSetup.h"

#include <algorithm>

namespace print {

QSizeF PageSetup::pageSize() const {
  return orientation == Orientation::Landscape ? paper.transposed() : paper;
}

double PageSetup::printableWidth() const {
  return pageSize().width() - margins.left() - margins.right();
}

double PageSetup::columnWidth() const {
  const int n = std::max(1, columns);
  // A4 portrait with 10 mm margins and 2 columns 10 mm apart gives (190 - 10) / 2 = 90, so column
  // 1 starts at 10 + 90 + 10 = 110.
  return (printableWidth() - (n - 1) * columnSpacing) / n;
}

double PageSetup::columnLeft(int column) const {
  return margins.left() + column * (columnWidth() + columnSpacing);
}

}  // namespace print
