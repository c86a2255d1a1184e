#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "db/RowSet.h"
#include "print/Report.h"

class QWidget;

namespace db {
class DataModule;
}

// The parts every register listing shares: the page with its header (title and page number),
// the boxed blocks of label: value pairs of the full layouts, the ruled column grid of the
// reduced ones, and showing the listing over the rows of a list.
namespace listing {

// Page header geometry, in millimetres from the header's top.
constexpr double kTitleTop = 1;
constexpr double kTitleHeight = 7;
// Below the title: where a seller's box or the column titles start.
constexpr double kUnderTitle = 10;

print::Font titleFont();        // 14 pt bold
print::Font pageNumberFont();   // 10 pt bold
print::Font labelFont();        // 9 pt bold: labels of the full layouts
print::Font valueFont();        // 9 pt: values of the full layouts
print::Font columnTitleFont();  // 10 pt bold: column titles of the reduced layouts
print::Font columnValueFont();  // 8 pt: values of the reduced layouts

// A4 portrait with the given side margins (top and bottom 10 mm), Arial; the page header
// with the title (LbTitulo) near the top centre and "Página:" (LbPagina) with the page
// number (QrPagina) at the right. Returns the header band, `headerHeight` high.
print::Band& setUpPage(print::Report& report, const QString& title, double headerHeight,
                       double sideMargin = 10);

// The seller's name (QrVendedor, 11 pt bold) in a box under the title; the name is the
// printing row's `column`. Returns the bottom of the box.
double addSellerBox(print::Band& header, double width, const QString& column);

// One "label: value" of a block. The value prints the row's column through the format.
struct Pair {
  QString label;
  QString column;
  print::ValueFormat format = {};
};

// One line of a block: a pair across the whole width, or a pair at the left and one from
// about the middle of the page.
struct BlockRow {
  Pair left;
  std::optional<Pair> right = std::nullopt;
};

// Makes `band` one boxed block per record, one ruled line per BlockRow. Labels are named
// "Lb" + column, values "Qr" + column.
void setUpBlock(print::Band& band, double width, const QList<BlockRow>& rows);

// One column of a reduced layout: its title in the page header and the row's value below.
struct Column {
  QString title;
  QString column;
  double width;
  print::Align align = print::Align::Left;
  print::ValueFormat format = {};
};

// The column titles (named "Tit" + column) at `top` of the page header, and one ruled line per
// record in `detail` (values named "Qr" + column, 8 pt). Returns the bottom of the titles' grid.
double setUpColumns(print::Band& header, double top, print::Band& detail,
                    const QList<Column>& columns, const print::Font& titles = columnTitleFont());

// Rows a data module handed up, as the rows of a report.
std::shared_ptr<print::RowSource> rowsOf(db::RowSet rows);
// A data module's list as the rows of a report, read in batches as the layout reaches them;
// the list's current row stays.
std::shared_ptr<print::RowSource> streamedRowsOf(db::DataModule& module);

// Shows `report` over `rows` in the modal preview. Does nothing when there are none.
void show(print::Report& report, db::RowSet rows, QWidget* parent);

// A date of birth on or before this day means that there is none.
print::ValueFormat birthDate();

}  // namespace listing
