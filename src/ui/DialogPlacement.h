#pragma once

#include <QObject>
#include <QRect>

class QDialog;

namespace ui {

// Where a window's frame of `size` goes: centred over `over`, then moved inside `available`;
// when it cannot be inside whole, its top (the title bar, by which it is moved) stays on the
// screen.
QRect placedFrame(const QSize& size, const QRect& over, const QRect& available);

// Places each dialog of the program as it opens: its frame centred over the window that
// opened it (over the screen when none did) and on the screen, the same at every opening.
// Qt's own placement counts the window frame differently at a kept dialog's second opening,
// which opened it a title bar's height lower. Installed once, on the application.
class DialogPlacement : public QObject {
  Q_OBJECT
 public:
  explicit DialogPlacement(QObject* application);

  static void place(QDialog* dialog);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
