#include "ui/DialogPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <algorithm>

namespace ui {

namespace {

// The frame the window system draws around `w`; none before it first showed.
QMargins frameOf(const QWidget* w) {
  if (!w) return {};
  const QRect frame = w->frameGeometry();
  const QRect inner = w->geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

// The frame of a window the program shows now: what a window manager draws around the
// program's windows.
QMargins frameOfShownWindow(const QWidget* opener) {
  if (opener) return frameOf(opener);
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !frameOf(w).isNull()) return frameOf(w);
  return {};
}

}  // namespace

QRect placedFrame(const QSize& size, const QRect& over, const QRect& available) {
  QRect frame(QPoint(0, 0), size);
  frame.moveCenter(over.center());
  frame.moveRight(std::min(frame.right(), available.right()));
  frame.moveLeft(std::max(frame.left(), available.left()));
  frame.moveBottom(std::min(frame.bottom(), available.bottom()));
  frame.moveTop(std::max(frame.top(), available.top()));
  return frame;
}

DialogPlacement::DialogPlacement(QObject* application) : QObject(application) {
  application->installEventFilter(this);
}

void DialogPlacement::place(QDialog* dialog) {
  if (dialog->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QWidget* opener = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
  if (opener && !opener->isVisible()) opener = nullptr;
  const QScreen* screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  const QMargins own = frameOf(dialog);
  // Before its first showing a window knows no frame of its own: the opener's tells its size.
  const QMargins frame = own.isNull() ? frameOfShownWindow(opener) : own;
  const QRect placed = placedFrame(dialog->size().grownBy(frame),
                                   opener ? opener->frameGeometry() : available, available);
  // A window's position is its frame's, once it knows its frame; before, it is its inside's.
  dialog->move(own.isNull() ? placed.topLeft() + QPoint(frame.left(), frame.top())
                            : placed.topLeft());
}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event) {
  // Shown by the program, not restored by the window system.
  if (event->type() == QEvent::Show && !event->spontaneous())
    if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow()) place(dialog);
  return QObject::eventFilter(watched, event);
}

}  // namespace ui
