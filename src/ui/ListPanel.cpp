/*
 * Kept out of the header, where ListGrid is only declared and could not convert to QWidget*.
 */
#include "ui/ListPanel.h"

#include "ui/ListGrid.h"

QWidget* ListPanel::firstFocus() const { return grid(); }
