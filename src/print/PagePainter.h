#pragma once

#include <QPointF>

class QPainter;

namespace print {

struct Page;

// Draws a page of the model on any painter: the preview's widget, a printer, a PDF writer.
// Everything scales with `pixelsPerMm`, fonts included, whatever the device's resolution.
class PagePainter {
 public:
  // The sheet's top-left corner goes to `origin`, in device pixels. Draws the items only, not
  // the sheet's background.
  static void paint(QPainter& painter, const Page& page, QPointF origin, double pixelsPerMm);
};

}  // namespace print
