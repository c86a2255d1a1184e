#pragma once

#include <QString>

#include "orders/HeaderSettings.h"

namespace orders {

// How a letterhead line's font reads in the document: the HTML font size (1 to 7), the
// tags that open and close its style, and its colour name. The font's family goes into the
// document as the face of the line: a browser without it falls back on its own.
struct HeaderHtml {
  QString size;
  QString open;   // "<b>", "<i>", "<u>" in that order
  QString close;  // the same tags closed in reverse order
  QString colour;
};

HeaderHtml get_config_em_HTM(const HeaderLine& line);

}  // namespace orders
