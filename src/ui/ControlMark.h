#pragma once

class QWidget;

// The integer mark every control carries, kept in the widget's dynamic property "mark" so
// that a .ui file can set it (<property name="mark" stdset="0"><number>2</number>).
struct ControlMark {
  static constexpr int None = 0;
  static constexpr int Panel = 1;                 // list panel embedded in the main window
  static constexpr int ServerOnly = 2;            // button disabled on a notebook
  static constexpr int KeyboardConventions = -1;  // keyboard conventions already installed
  static constexpr const char* property = "mark";
};

void setMark(QWidget* widget, int mark);
// 0 for a widget that never got a mark.
int mark(const QWidget* widget);

// Disables every server-only push button under `widget` (inside embedded panels too), but
// not those of other windows it owns.
void disableServerOnlyButtons(QWidget* widget);
