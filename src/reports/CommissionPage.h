#pragma once

#include <QString>

#include "reports/ReportGrid.h"

namespace db {
class DataModule;
}
class QWidget;

// What the two commission reports of the represented companies share: the page, its header and
// the six columns of their tables.
namespace commission {

// Data, Pedido, Cliente, O.C., Total, Comissão across the printable width.
extern const grid::Span kData, kPedido, kCliente, kOC, kTotal, kComissao;
QList<double> edges();  // the rules of a full row

constexpr double kRow = 4.6;   // a row of 9 pt values
constexpr double kHead = 5.6;  // a row of 10 pt headings or totals

// "Relatório de Comissões - " and the list's two order-date fields as they read.
QString title(const QString& from, const QString& to);

// A4 portrait, 10 mm margins; on every page the title (LbTitle) centred in 14 pt bold and
// "Página:" with the page number at the right.
void setUpPage(print::Report& report);

// "Representada:" and the company's name at `top` of a company's first band.
void addCompany(print::Band& band, double top);

// Where an order row of a commission table differs between the two reports.
struct OrderRow {
  QString numberColumn;     // the order's number ("125-1")
  QString valueCell;        // the name of the value's cell
  QString valueColumn;      // the order's value
  grid::Span observation;   // where an advance's observation stands
  QString separatorColumn;  // tells an advance row from an order row
  int advance;              // the separator's value on an advance row
};

// The detail row of a commission table: an order's date, number, client, O.C., value and
// commission; on an advance row only its date, observation and value (in the commission cell).
void addOrderRow(print::Band& detail, const OrderRow& row);

// A band of sums in bold: the orders' value (in `valueCell`, of the total `valueTotal`) and
// commission, or after advances only the advances' sum in the commission cell.
void addSums(print::Band& band, const QString& valueCell, const QString& valueTotal,
             const OrderRow& row);

// Lays `report` out in the preview; the report's rows are released afterwards.
void show(print::Report& report, QWidget* parent);

}  // namespace commission
