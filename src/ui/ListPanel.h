#pragma once

#include <QWidget>

class ListGrid;

// A list panel of the main window: the filtered list of one register (or of the orders,
// advances, agenda) in its grid GrProces.
class ListPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ListPanel(QWidget* parent = nullptr) : QWidget(parent) {}

  // Refreshes the list; the main window calls it each time it shows the panel.
  virtual void inicializa() = 0;
  // The panel's grid, whose column layout the main window saves and restores.
  virtual ListGrid* grid() const = 0;
  // What takes the focus when the main window shows the panel: its grid, unless the panel
  // says otherwise.
  virtual QWidget* firstFocus() const;
};
