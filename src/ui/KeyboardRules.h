#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenuBar;
class QWidget;

// The keyboard rules that hold in every window of the program, installed once on the
// application:
// - Enter presses a focused push or tool button, in the main window's panels as in dialogs;
// - an Alt accelerator that several controls of one window share acts at the first press
//   (Qt would only move the focus between them), on the control that resolveAccelerator()
//   chooses.
class KeyboardRules : public QObject {
  Q_OBJECT
 public:
  // Installs the rules on the application (again is harmless).
  static void install();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit KeyboardRules(QObject* parent);

  bool pressFocusedButton(QObject* watched, QEvent* event);
  bool actOnAccelerator(QObject* watched, QEvent* event);
  void trackModal(QObject* watched, QEvent* event);

  QHash<QObject*, QPointer<QWidget>> openers_;  // modal window -> the window active before it
};

// A control an Alt accelerator of a window reaches: a title of the window's menu bar, a
// button, or a label that leads to its buddy.
struct AcceleratorTarget {
  QWidget* widget = nullptr;  // the button or label; the menu bar for a menu title
  QAction* title = nullptr;   // the menu title's action
  bool isMenuTitle() const { return title != nullptr; }
  bool operator==(const AcceleratorTarget& other) const = default;
};

// Every visible, enabled control of `window` that `key` (Alt + a letter) reaches, in the
// window's tab order, menu titles first.
QList<AcceleratorTarget> acceleratorTargets(QWidget* window, const QKeySequence& key);

// The one control that `key` acts on in `window`, with `focus` holding the focus:
// 1. a title of the window's menu bar, which no control of a panel shadows;
// 2. the focused control itself, when the key is its own;
// 3. the control in the innermost group box that holds the focus (a form's item editor over
//    the form's own buttons), the window counting as the outermost area;
// 4. among controls of that same area, the first in tab order.
// Empty when the key reaches nothing.
AcceleratorTarget resolveAccelerator(QWidget* window, const QKeySequence& key, QWidget* focus);

// Acts on a target as its accelerator alone would: opens the menu (its first entry
// highlighted), presses the button, or focuses the label's buddy.
void activateAccelerator(const AcceleratorTarget& target);
