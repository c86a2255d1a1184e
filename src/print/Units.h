#pragma once

#include <QRectF>

// Report geometry is kept in millimetres. The old layouts give positions in report pixels of
// 1/96 inch; these turn them into millimetres.
namespace print {

constexpr double kMmPerInch = 25.4;
constexpr double kReportPixelsPerInch = 96.0;

constexpr double px(double reportPixels) {
  return reportPixels * kMmPerInch / kReportPixelsPerInch;
}
constexpr double toReportPixels(double mm) { return mm * kReportPixelsPerInch / kMmPerInch; }

inline QRectF pxRect(double x, double y, double width, double height) {
  return QRectF(px(x), px(y), px(width), px(height));
}

}  // namespace print
