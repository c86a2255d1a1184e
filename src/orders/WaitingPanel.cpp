/*
 * Shows a progress panel over its parent while work runs on the same thread. Callers open it with
 * begin(), set the bar's length, call step() per item and close it with end(). The screen updates
 * during the work because begin() and step() run the event loop through repaintNow(), from step()
 * no sooner than 40 ms after the last time.
 */
#include "orders/WaitingPanel.h"

#include <QApplication>
#include <QDateTime>
#include <algorithm>

#include "ui_WaitingPanel.h"

namespace {

constexpr qint64 kRepaintMs = 40;

}  // namespace

WaitingPanel::WaitingPanel(QWidget* parent)
    : QFrame(parent), ui_(std::make_unique<Ui::WaitingPanel>()) {
  ui_->setupUi(this);
  hide();
}

WaitingPanel::~WaitingPanel() = default;

void WaitingPanel::begin() {
  setSteps(0);
  adjustSize();
  if (QWidget* host = parentWidget())
    move((host->width() - width()) / 2, (host->height() - height()) / 2);
  raise();
  show();
  ui_->Animate1->start();
  repaintNow();
}

void WaitingPanel::setSteps(int steps) {
  // At least 1, because a QProgressBar with the range 0 to 0 shows a busy indicator instead of an
  // empty bar.
  ui_->ProgressBar1->setRange(0, std::max(steps, 1));
  ui_->ProgressBar1->setValue(0);
}

void WaitingPanel::step() {
  ui_->ProgressBar1->setValue(ui_->ProgressBar1->value() + 1);
  if (QDateTime::currentMSecsSinceEpoch() - lastRepaint_ >= kRepaintMs) repaintNow();
}

void WaitingPanel::end() {
  ui_->Animate1->stop();
  hide();
}

void WaitingPanel::repaintNow() {
  lastRepaint_ = QDateTime::currentMSecsSinceEpoch();
  // Paint only: a click now would start another document in the middle of this one.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void seta_cursor(bool wait) {
  // Qt stacks override cursors, so each call with true needs its own call with false.
  if (wait)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}
