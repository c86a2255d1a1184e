#include "ui/KeyboardRules.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace {

bool isEnter(const QKeyEvent* key) {
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
         (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A command button that ignores Enter by itself: Qt presses only a dialog's push buttons
// (auto-default ones) on Enter, never a tool button nor a push button of the main window.
bool ignoresEnter(const QWidget* widget) {
  if (const auto* push = qobject_cast<const QPushButton*>(widget))
    return !push->autoDefault() && !push->isDefault();
  return qobject_cast<const QToolButton*>(widget) != nullptr;
}

bool reaches(const QWidget* widget) { return widget->isVisible() && widget->isEnabled(); }

// The group box a control belongs to, or the window: the area whose focus makes it win.
QWidget* areaOf(QWidget* control, QWidget* window) {
  for (QWidget* w = control->parentWidget(); w && w != window; w = w->parentWidget())
    if (qobject_cast<QGroupBox*>(w)) return w;
  return window;
}

int depthOf(const QWidget* widget, const QWidget* window) {
  int depth = 0;
  for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) ++depth;
  return depth;
}

bool holds(const QWidget* area, const QWidget* focus) {
  return focus && (area == focus || area->isAncestorOf(focus));
}

}  // namespace

KeyboardRules::KeyboardRules(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("KeyboardRules"));
}

void KeyboardRules::install() {
  static QPointer<KeyboardRules> rules;
  if (!qApp) return;
  if (!rules) rules = new KeyboardRules(qApp);  // owned by the application object
  qApp->installEventFilter(rules);
}

bool KeyboardRules::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      return pressFocusedButton(watched, event);
    case QEvent::Shortcut:
      return actOnAccelerator(watched, event);
    case QEvent::Show:
    case QEvent::Hide:
      trackModal(watched, event);
      return false;
    default:
      return false;
  }
}

bool KeyboardRules::pressFocusedButton(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button || button != QApplication::focusWidget() ||
      !isEnter(static_cast<QKeyEvent*>(event)) || !ignoresEnter(button) || !button->isEnabled())
    return false;
  button->click();
  return true;
}

bool KeyboardRules::actOnAccelerator(QObject* watched, QEvent* event) {
  auto* owner = qobject_cast<QWidget*>(watched);
  if (!owner) return false;
  auto* shortcut = static_cast<QShortcutEvent*>(event);
  QWidget* window = owner->window();
  // A shortcut that is no accelerator of a button, label or menu title (a tab's, a key
  // sequence of its own) is left to its owner.
  const QList<AcceleratorTarget> targets = acceleratorTargets(window, shortcut->key());
  if (std::none_of(targets.begin(), targets.end(),
                   [owner](const AcceleratorTarget& t) { return t.widget == owner; }))
    return false;
  const AcceleratorTarget target =
      resolveAccelerator(window, shortcut->key(), QApplication::focusWidget());
  if (!target.widget) return false;
  // The menu bar's own accelerator opens its menu as Qt does, keyboard navigation included.
  if (target.isMenuTitle() && target.widget == owner) return false;
  activateAccelerator(target);
  return true;
}

void KeyboardRules::trackModal(QObject* watched, QEvent* event) {
  auto* window = qobject_cast<QWidget*>(watched);
  if (!window || !window->isWindow() || event->spontaneous()) return;
  if (event->type() == QEvent::Show) {
    if (!window->isModal()) return;
    if (!openers_.contains(window))
      connect(window, &QObject::destroyed, this, [this, window] { openers_.remove(window); });
    openers_.insert(window, QApplication::activeWindow());
    return;
  }
  if (!openers_.contains(window)) return;
  // The entry stays, emptied, until the window goes: a kept dialog shows again.
  const QPointer<QWidget> opener = std::exchange(openers_[window], nullptr);
  if (opener && opener != window && opener->isVisible()) opener->activateWindow();
}

QList<AcceleratorTarget> acceleratorTargets(QWidget* window, const QKeySequence& key) {
  QList<AcceleratorTarget> found;
  if (!window || key.isEmpty()) return found;
  if (auto* main = qobject_cast<QMainWindow*>(window)) {
    QMenuBar* bar = main->menuWidget() ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
    if (bar && reaches(bar))
      for (QAction* title : bar->actions())
        if (title->isVisible() && title->isEnabled() && !title->isSeparator() &&
            QKeySequence::mnemonic(title->text()) == key)
          found.append({bar, title});
  }
  // The focus chain runs through every widget of the window in tab order.
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if (w->window() != window || !reaches(w)) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      if (QKeySequence::mnemonic(button->text()) == key) found.append({button, nullptr});
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->buddy() && QKeySequence::mnemonic(label->text()) == key)
        found.append({label, nullptr});
    }
  }
  return found;
}

AcceleratorTarget resolveAccelerator(QWidget* window, const QKeySequence& key, QWidget* focus) {
  const QList<AcceleratorTarget> targets = acceleratorTargets(window, key);
  if (targets.isEmpty()) return {};
  if (targets.first().isMenuTitle()) return targets.first();
  if (focus && focus->window() != window) focus = nullptr;
  for (const AcceleratorTarget& target : targets)
    if (target.widget == focus) return target;
  // The innermost area holding the focus; without a focus, the window's own controls.
  const AcceleratorTarget* best = nullptr;
  int bestDepth = -1;
  for (const AcceleratorTarget& target : targets) {
    QWidget* area = areaOf(target.widget, window);
    if (area != window && !holds(area, focus)) continue;
    const int depth = depthOf(area, window);
    if (depth > bestDepth) {
      best = &target;
      bestDepth = depth;
    }
  }
  // Every control sits in a group the focus is not in: the first in tab order.
  return best ? *best : targets.first();
}

void activateAccelerator(const AcceleratorTarget& target) {
  if (target.isMenuTitle()) {
    auto* bar = static_cast<QMenuBar*>(target.widget);
    bar->setActiveAction(target.title);
    // As the menu's own accelerator opens it: Enter then takes the first entry.
    if (QMenu* menu = target.title->menu())
      for (QAction* entry : menu->actions())
        if (!entry->isSeparator() && entry->isVisible() && entry->isEnabled()) {
          menu->setActiveAction(entry);
          break;
        }
    return;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(target.widget)) {
    // A check box or radio button takes the focus as well, so that Space can undo it.
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
      button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return;
  }
  if (auto* label = qobject_cast<QLabel*>(target.widget))
    if (QWidget* buddy = label->buddy()) buddy->setFocus(Qt::ShortcutFocusReason);
}
