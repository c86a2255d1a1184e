#pragma once

#include <QMarginsF>
#include <QSizeF>

namespace print {

// Paper, margins and page columns of a report, all in millimetres.
struct PageSetup {
  enum class Orientation { Portrait, Landscape };

  QSizeF paper{210, 297};  // as held in portrait: width, height
  Orientation orientation = Orientation::Portrait;
  QMarginsF margins{10, 10, 10, 10};  // left, top, right, bottom
  int columns = 1;
  double columnSpacing = 0;

  static PageSetup a4() { return {}; }
  static PageSetup letter() { return custom(215.9, 279.4); }
  static PageSetup custom(double widthMm, double heightMm) {
    PageSetup s;
    s.paper = QSizeF(widthMm, heightMm);
    return s;
  }
  PageSetup& withMargins(double left, double top, double right, double bottom) {
    margins = QMarginsF(left, top, right, bottom);
    return *this;
  }
  PageSetup& withColumns(int count, double spacing) {
    columns = count;
    columnSpacing = spacing;
    return *this;
  }

  // The sheet as printed, turned for landscape.
  QSizeF pageSize() const;
  double printableWidth() const;
  // The width of one page column: the printable width shared out after the spacings.
  double columnWidth() const;
  double columnLeft(int column) const;
};

}  // namespace print
