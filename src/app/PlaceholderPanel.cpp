/*
 * Lays one grid edge to edge and gives it the columns that placeholderColumns returns for the
 * panel's object name.
 */
#include "app/PlaceholderPanel.h"

#include <QVBoxLayout>

#include "app/MainPanels.h"
#include "ui/ListGrid.h"

PlaceholderPanel::PlaceholderPanel(const QString& objectName, QWidget* parent)
    : ListPanel(parent), grid_(new ListGrid(this)) {
  setObjectName(objectName);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_);
  grid_->setBuiltInLayout(placeholderColumns(objectName));
}
