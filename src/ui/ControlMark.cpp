/*
 * Stores an integer mark as a widget property and walks the child widgets recursively to disable
 * the buttons marked ServerOnly.
 */
#include "ui/ControlMark.h"

#include <QAbstractButton>
#include <QVariant>
#include <QWidget>

void setMark(QWidget* widget, int mark) { widget->setProperty(ControlMark::property, mark); }

int mark(const QWidget* widget) {
  return widget ? widget->property(ControlMark::property).toInt() : ControlMark::None;
}

void disableServerOnlyButtons(QWidget* widget) {
  for (QObject* child : widget->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    // Skipping a window skips its whole subtree, which keeps owned dialogs untouched.
    if (!w || w->isWindow()) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(w);
        button && mark(button) == ControlMark::ServerOnly)
      button->setEnabled(false);
    disableServerOnlyButtons(w);
  }
}
