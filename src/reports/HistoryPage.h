#pragma once

#include <QList>
#include <QStringList>

#include "reports/ReportGrid.h"

// What the two purchase histories share: the title, the order line and the item lines.
namespace history {

constexpr double kRow = 4.6;

// One column of the order line: its heading and the row's value below it.
struct Column {
  QString name;  // elements "Tit" + name and "Qr" + name
  QString title;
  QString column;
  grid::Span span;
  print::ValueFormat format = {};
  bool whole = false;  // a code: printed whole, smaller if it must
};

// A4 portrait, 10 mm margins; "Histórico de Compras" (LbTitulo) centred in 18 pt bold at the
// top of the page header.
void setUpPage(print::Report& report);

// The bold headings at `top` of the page header; for each order (group on num_pedido) its
// line; one line per item, the first of an order with the captions; an empty ruled line after
// the order's items.
void setUpOrders(print::Report& report, double top, const QList<Column>& columns);

}  // namespace history
