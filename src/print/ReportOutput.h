#pragma once

#include <QPageLayout>
#include <QSizeF>
#include <QString>

class QPrinter;

namespace print {

struct PageModel;

// A sheet of that size in millimetres, whole page, no margins: pages carry their own.
QPageLayout pageLayoutFor(const QSizeF& sizeMm);

// Writes every page to a PDF file; false when the file could not be written.
bool saveAsPdf(const PageModel& model, const QString& path, const QString& title = {});

// Prints the pages of the printer's page range (all when none was chosen); false when the
// printer could not be started.
bool printModel(const PageModel& model, QPrinter& printer);

}  // namespace print
