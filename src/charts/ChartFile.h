#pragma once

#include <QString>

class QWidget;

// Saves what a chart window shows: the picture as PNG or PDF (chosen by the file name's
// extension), written beside its place and renamed, never through a symbolic link.
namespace charts {

// False, with the reason in `error`, when the file could not be written.
bool saveChartPicture(QWidget* chartView, const QString& path, QString* error);

}  // namespace charts
