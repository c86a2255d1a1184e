#pragma once

#include "ui/ListPanel.h"

// Holds a slot of the main window whose register screen is not in place yet: its grid
// carries the panel's columns, so the layout files are written and read as for the real
// one, and showing it lists nothing.
class PlaceholderPanel : public ListPanel {
  Q_OBJECT
 public:
  // `objectName` is one of the main window's panel names (FrClientes, ...).
  PlaceholderPanel(const QString& objectName, QWidget* parent = nullptr);

  void inicializa() override {}
  ListGrid* grid() const override { return grid_; }

 private:
  ListGrid* grid_;
};
