/*
 * Draws two 16 by 16 icons in code, each on a transparent pixmap from canvas() and in the
 * palette's text colour, so an icon must be requested again after a palette change.
 */
#include "ui/PopupIcons.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace ui {

namespace {

QPixmap canvas() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

}  // namespace

QIcon calendarIcon(const QPalette& palette) {
  QPixmap pixmap = canvas();
  QPainter p(&pixmap);
  const QColor ink = palette.color(QPalette::Text);
  p.setPen(ink);
  p.drawRect(1, 2, 13, 12);
  // A one-pixel outline of width 13 covers 14 columns, 1 to 14, hence the 14 here.
  p.fillRect(1, 2, 14, 3, ink);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) p.drawPoint(3 + col * 3, 7 + row * 2);
  return QIcon(pixmap);
}

QIcon calculatorIcon(const QPalette& palette) {
  QPixmap pixmap = canvas();
  QPainter p(&pixmap);
  const QColor ink = palette.color(QPalette::Text);
  p.setPen(ink);
  p.drawRect(2, 1, 11, 14);
  p.drawRect(4, 3, 7, 3);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) p.fillRect(4 + col * 3, 8 + row * 2, 2, 1, ink);
  return QIcon(pixmap);
}

}  // namespace ui
