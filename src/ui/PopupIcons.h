#pragma once

#include <QIcon>

// Small pictures for the buttons inside the date and number fields, drawn here so that
// they follow the palette and need no image files.
namespace ui {
QIcon calendarIcon(const QPalette& palette);
QIcon calculatorIcon(const QPalette& palette);
}  // namespace ui
