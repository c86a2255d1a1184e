#pragma once

#include <QString>

#include "print/PageModel.h"

// The order document laid out on A4 sheets by Qt's own rich-text layout, from the same HTML
// that is written for the browser: the preview, the printer and the PDF file all paint these
// pages. Table rows are never split between pages, and the items' column titles repeat at the
// top of every page.
namespace orders {

inline constexpr double kSheetWidthMm = 210;
inline constexpr double kSheetHeightMm = 297;
inline constexpr double kMarginMm = 12;

print::PageModel orderPages(const QString& html);

}  // namespace orders
