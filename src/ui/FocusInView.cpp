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
  // The focus also changes while the area is being destroyed (its focused child goes), when
  // it is no longer a QScrollArea though the connection still stands: qobject_cast then
  // answers null, where a static cast would call into a destroyed object.
  QObject::connect(qApp, &QApplication::focusChanged, area,
                   [guard = QPointer<QObject>(area)](QWidget*, QWidget* now) {
                     auto* scroll = qobject_cast<QScrollArea*>(guard.data());
                     QWidget* inside = scroll ? scroll->widget() : nullptr;
                     if (!now || !inside || !inside->isAncestorOf(now)) return;
                     // The whole control, not only its text cursor as Qt's own scrolling
                     // does for a line field.
                     const QRect r(now->mapTo(inside, QPoint(0, 0)), now->size());
                     scroll->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + kMargin,
                                           r.height() / 2 + kMargin);
                   });
}

}  // namespace ui
