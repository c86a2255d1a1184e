/*
 * Draws the shared parts of the listings onto report bands and feeds those bands with rows. A
 * layout sets up the page, then fills the detail with either a block or a column grid; the
 * functions that return a bottom edge let the caller stack the next part below it. Two small row
 * sources stand between the report and its data, one holding a finished row set, the other reading
 * a module's list on demand. Element names come from the column names, which ties the layout to
 * the names in the rows.
 */
#include "reports/ListingLayout.h"

#include <QDateTime>
#include <QScopeGuard>

#include "db/DataModule.h"
#include "print/PageModelBuilder.h"
#include "ui/DialogService.h"

namespace listing {

using print::Align;
using print::Band;
using print::Font;

using print::arial;

namespace {

// Columns found by name in any case, the first of a name winning, as in the list itself.
class RowSetRows : public print::RowSource {
 public:
  explicit RowSetRows(db::RowSet rows) : rows_(std::move(rows)) {}
  bool fetch(int row) override { return row >= 0 && row < rows_.size(); }
  QVariant value(int row, const QString& column) const override { return rows_.value(row, column); }

 private:
  db::RowSet rows_;
};

// A module's list, read on only as far as the layout reaches.
class ListRows : public print::RowSource {
 public:
  // Keeps a reference, so the module must outlive the row source.
  explicit ListRows(db::DataModule& module) : module_(module) {}
  bool fetch(int row) override { return module_.readListTo(row); }
  QVariant value(int row, const QString& column) const override {
    return module_.listValue(row, column);
  }

 private:
  db::DataModule& module_;
};

// Full layouts: one ruled line of a block, the room its labels take, where the right half
// starts and how far apart two blocks stand.
constexpr double kBlockLine = 4.6;
constexpr double kLeftLabel = 28;
constexpr double kRightLabel = 19;
constexpr double kBlockGap = 3;
constexpr double kInset = 1;  // text from the rules around it
constexpr double kTextHeight = 4;

// Reduced layouts: the title line and a record's line.
constexpr double kTitleLine = 5.5;
constexpr double kGridLine = 4.2;

}  // namespace

Font titleFont() { return arial(14, true); }
Font pageNumberFont() { return arial(10, true); }
Font labelFont() { return arial(9, true); }
Font valueFont() { return arial(9, false); }
Font columnTitleFont() { return arial(10, true); }
Font columnValueFont() { return arial(8, false); }

Band& setUpPage(print::Report& report, const QString& title, double headerHeight,
                double sideMargin) {
  report.page = print::PageSetup::a4().withMargins(sideMargin, 10, sideMargin, 10);
  // Taken after the margins are set, since it depends on them: 190 mm with side margins of 10.
  const double width = report.page.printableWidth();
  Band& header = report.pageHeader;
  header.height = headerHeight;
  header.addText("LbTitulo", QRectF(0, kTitleTop, width, kTitleHeight), title, titleFont(),
                 Align::Center);
  // The label and the number share the last 26 mm: at a width of 190 the label runs from 164 to
  // 180 and the number from 180 to 190.
  header.addText("LbPagina", QRectF(width - 26, kTitleTop + 1, 16, 5), QStringLiteral("Página:"),
                 pageNumberFont());
  header.addPageNumber("QrPagina", QRectF(width - 10, kTitleTop + 1, 10, 5), QStringLiteral("%1"),
                       pageNumberFont());
  return header;
}

double addSellerBox(Band& header, double width, const QString& column) {
  // The box runs from 10 to 17 mm. The header's height is left as it is, so the caller's
  // headerHeight must leave room for it.
  const double top = kUnderTitle;
  const double height = 7;
  header.addBox("BxVendedor", QRectF(0, top, width, height));
  header.addField("QrVendedor", QRectF(2, top + 1.2, width - 4, 5), column, {}, arial(11, true));
  return top + height;
}

void setUpBlock(Band& band, double width, const QList<BlockRow>& rows) {
  const double middle = width / 2;
  double y = 0;
  for (int i = 0; i < rows.size(); ++i) {
    const BlockRow& row = rows[i];
    // A lone pair's value may run across the whole page. At a width of 190 it is 190 - 28 - 2 =
    // 160 mm wide; beside a right pair it is 95 - 28 - 2 = 65.
    const double leftEnd = row.right ? middle : width;
    const Pair& l = row.left;
    band.addText("Lb" + l.column, QRectF(kInset, y + 0.4, kLeftLabel, kTextHeight), l.label,
                 labelFont());
    band.addField(
        "Qr" + l.column,
        QRectF(kInset + kLeftLabel, y + 0.4, leftEnd - kLeftLabel - 2 * kInset, kTextHeight),
        l.column, l.format, valueFont());
    if (row.right) {
      const Pair& r = *row.right;
      band.addVLine("Vl" + QString::number(i), middle, y, kBlockLine);
      band.addText("Lb" + r.column, QRectF(middle + kInset, y + 0.4, kRightLabel, kTextHeight),
                   r.label, labelFont());
      band.addField("Qr" + r.column,
                    QRectF(middle + kInset + kRightLabel, y + 0.4,
                           width - middle - kRightLabel - 2 * kInset, kTextHeight),
                    r.column, r.format, valueFont());
    }
    y += kBlockLine;
    // The last row gets no rule, because the bottom of the box closes it.
    if (i + 1 < rows.size()) band.addHLine("Hl" + QString::number(i), 0, y, width);
  }
  // By now y is the height of the rows together. Three rows make a box of 13.8 mm in a band of
  // 16.8, so the gap lies outside the box and parts one record from the next.
  band.addBox("BxBloco", QRectF(0, 0, width, y));
  band.height = y + kBlockGap;
}

double setUpColumns(Band& header, double top, Band& detail, const QList<Column>& columns,
                    const Font& titles) {
  double x = 0;
  for (const Column& c : columns) {
    // Titles keep half the inset that values do: in a 25 mm column the title has 24 mm and the
    // value 23.
    header.addText("Tit" + c.column, QRectF(x + kInset / 2, top + 0.5, c.width - kInset, 5),
                   c.title, titles, c.align);
    detail.addField("Qr" + c.column, QRectF(x + kInset, 0.4, c.width - 2 * kInset, 3.5), c.column,
                    c.format, columnValueFont(), c.align);
    // Rules are drawn at the left of a column, except the first; the outer edges are drawn after
    // the loop, when x has become the full width.
    if (x > 0) {
      header.addVLine("TitVl" + c.column, x, top, kTitleLine);
      detail.addVLine("Vl" + c.column, x, 0, kGridLine);
    }
    x += c.width;
  }
  header.addBox("BxTitulos", QRectF(0, top, x, kTitleLine));
  detail.addVLine("VlInicio", 0, 0, kGridLine);
  detail.addVLine("VlFim", x, 0, kGridLine);
  // A record draws just its bottom line. The line above it is the previous record's, or the
  // titles' box where the header ends at the returned position.
  detail.addHLine("HlLinha", 0, kGridLine, x);
  detail.height = kGridLine;
  return top + kTitleLine;
}

std::shared_ptr<print::RowSource> rowsOf(db::RowSet rows) {
  return std::make_shared<RowSetRows>(std::move(rows));
}

std::shared_ptr<print::RowSource> streamedRowsOf(db::DataModule& module) {
  return std::make_shared<ListRows>(module);
}

void show(print::Report& report, db::RowSet rows, QWidget* parent) {
  if (rows.isEmpty()) return;
  report.setRows(rowsOf(std::move(rows)));
  // The report belongs to the caller and would otherwise keep the rows after the preview. The
  // guard also lets them go when the preview throws, and it relies on preview not returning before
  // the window is done with them.
  const auto release = qScopeGuard([&report] { report.setRows(nullptr); });
  DialogService::instance().preview(std::make_shared<print::PageModelBuilder>(report), parent);
}

print::ValueFormat birthDate() {
  return [](const QVariant& v) {
    if (v.isNull()) return QString();
    // A plain date becomes the start of its day, so dates and date-times pass the same test. 1
    // January 1900 prints as empty, 2 January 1900 as 02/01/1900; a value that gives no valid date
    // prints as empty too.
    const QDateTime d = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
    if (!d.isValid() || d.date() <= QDate(1900, 1, 1)) return QString();
    return d.toString(QStringLiteral("dd/MM/yyyy"));
  };
}

}  // namespace listing
