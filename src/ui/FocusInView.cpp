#include "ui/FocusInView.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>

namespace ui {

namespace {
// Room left around the control, so that its label and neighbours show too.
constexpr int kMargin = 8;
}  // namespace

void keepFocusInView(QScrollArea* area) {
  if (!area) return;
  QObject::connect(qApp, &QApplication::focusChanged, area,
                   [area = QPointer<QScrollArea>(area)](QWidget*, QWidget* now) {
                     QWidget* inside = area ? area->widget() : nullptr;
                     if (!now || !inside || !inside->isAncestorOf(now)) return;
                     // The whole control, not only its text cursor as Qt's own scrolling
                     // does for a line field.
                     const QRect r(now->mapTo(inside, QPoint(0, 0)), now->size());
                     area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + kMargin,
                                         r.height() / 2 + kMargin);
                   });
}

}  // namespace ui
