// The layout of banded reports, checked on the page model: which texts stand on which page,
// in which order and where.
#include <QTest>

#include "db/Format.h"
#include "print/PageModelBuilder.h"
#include "print/Report.h"
#include "print/Units.h"

using namespace print;

namespace {

// "A|1|x|10.5;A|1|y|2" -> rows of REP, PED, PROD, VALOR.
std::shared_ptr<MemoryRows> orderRows(const QString& table) {
  // The column names here are the keys that fields, groups and totals use, and addRow takes its
  // values in this same order.
  auto rows = std::make_shared<MemoryRows>(QStringList{"REP", "PED", "PROD", "VALOR"});
  // Skipping empty parts turns an empty table string into zero rows. Otherwise the one empty part
  // would split into a single field and f[1] would be out of range.
  for (const QString& line : table.split(';', Qt::SkipEmptyParts)) {
    const QStringList f = line.split('|');
    // PED becomes an integer and VALOR a double, so totals add numbers and the money format gets
    // one; REP and PROD stay text.
    rows->addRow({f[0], f[1].toInt(), f[2], f[3].toDouble()});
  }
  return rows;
}

// Row i (from 0) holds the number i + 1, so a printed number tells which row it came from, and a
// skipped or repeated row shows up as a wrong number.
std::shared_ptr<MemoryRows> numberedRows(int count) {
  auto rows = std::make_shared<MemoryRows>(QStringList{"N"});
  for (int i = 1; i <= count; ++i) rows->addRow({i});
  return rows;
}

QString money(double v) { return format::money(v); }

// Every text of the model, page after page.
QStringList allTexts(const PageModel& model) {
  QStringList out;
  for (const Page& p : model.pages) out += p.texts();
  return out;
}

// The page (from 1) each text of element `name` stands on, in order.
QList<int> pagesOf(const PageModel& model, const QString& name) {
  QList<int> out;
  // A page is listed once per matching text, so three group headers on page 1 give {1, 1, 1}, not
  // {1}.
  for (int i = 0; i < model.pageCount(); ++i)
    for (int k = 0; k < model.pages[i].textsOf(name).size(); ++k) out << i + 1;
  return out;
}

// A row source that counts how far the layout has read.
class CountingRows : public RowSource {
 public:
  explicit CountingRows(std::shared_ptr<RowSource> inner) : inner_(std::move(inner)) {}
  bool fetch(int row) override {
    // The row is noted before the inner source answers, so an attempt to read past the end counts
    // as well. Calls to value() leave the mark alone.
    highest = std::max(highest, row);
    return inner_->fetch(row);
  }
  QVariant value(int row, const QString& column) const override {
    return inner_->value(row, column);
  }
  // Rows count from 0, so -1 means that nothing has been fetched yet.
  int highest = -1;

 private:
  std::shared_ptr<RowSource> inner_;
};

}  // namespace

class TstReportLayout : public QObject {
  Q_OBJECT

 private slots:
  void groupsPrintHeadersFootersAndSums_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QStringList>("expected");
    // The sums follow the nesting: 10.5 + 2 = 12.5 closes order 1, adding 1000 makes 1012.5 for A,
    // and B's 3 brings the report to 1015.5. When REP changes, the inner footer prints before the
    // outer one.
    QTest::newRow("nested groups") << "A|1|x|10.5;A|1|y|2;A|2|z|1000;B|3|w|3"
                                   << QStringList{"Título",
                                                  "Rep: A",
                                                  "Ped: 1",
                                                  "x",
                                                  "10,50",
                                                  "y",
                                                  "2,00",
                                                  "Total ped: 12,50",
                                                  "Ped: 2",
                                                  "z",
                                                  "1.000,00",
                                                  "Total ped: 1.000,00",
                                                  "Total rep: 1.012,50",
                                                  "Rep: B",
                                                  "Ped: 3",
                                                  "w",
                                                  "3,00",
                                                  "Total ped: 3,00",
                                                  "Total rep: 3,00",
                                                  "Total geral: 1.015,50"};
    // PED is 1 in both rows, so its own key never changes. The change of REP has to close the
    // inner group as well, or the second PED total would read 3,00 instead of 2,00.
    QTest::newRow("inner key repeated under a new outer key")
        << "A|1|x|1;B|1|y|2"
        << QStringList{
               "Título",          "Rep: A",           "Ped: 1", "x", "1,00", "Total ped: 1,00",
               "Total rep: 1,00", "Rep: B",           "Ped: 1", "y", "2,00", "Total ped: 2,00",
               "Total rep: 2,00", "Total geral: 3,00"};
    // A group ends when its key differs from the row before, not when a new value is first seen.
    // The second A therefore gets its own header and a total of 4,00 rather than 5,00, and callers
    // that want one group per key must sort their rows.
    QTest::newRow("key coming back later starts a new group")
        << "A|1|x|1;B|2|y|2;A|3|z|4"
        << QStringList{
               "Título",          "Rep: A",           "Ped: 1", "x", "1,00", "Total ped: 1,00",
               "Total rep: 1,00", "Rep: B",           "Ped: 2", "y", "2,00", "Total ped: 2,00",
               "Total rep: 2,00", "Rep: A",           "Ped: 3", "z", "4,00", "Total ped: 4,00",
               "Total rep: 4,00", "Total geral: 7,00"};
    // Without rows no group opens, so no group header or footer may appear, and a total that never
    // received a value prints as zero, not as an empty text.
    QTest::newRow("no rows: title and summary only")
        << "" << QStringList{"Título", "Total geral: 0,00"};
  }
  void groupsPrintHeadersFootersAndSums() {
    QFETCH(QString, rows);
    QFETCH(QStringList, expected);
    Report r;
    r.setRows(orderRows(rows));
    r.title.height = 10;
    // The "?" is a placeholder that must not reach the page; the next line finds the element by
    // its name and replaces the text.
    r.title.addText("LbTitulo", {0, 0, 100, 8}, "?", Font{.pointSize = 14, .bold = true});
    r.text("LbTitulo").setText("Título");  // as callers set a title before showing
    // The order of the addGroup calls sets the nesting: REP is group 0, the outer one, and PED
    // below is group 1. The addTotal calls refer to these numbers.
    Group& rep = r.addGroup("REP");
    rep.header.height = 6;
    rep.header.addComputed("LbRep", {0, 0, 100, 5},
                           [](const ReportContext& c) { return "Rep: " + c.asString("REP"); });
    rep.footer.height = 6;
    // The function runs during layout, not here, which is why it can ask for a total that is
    // registered further down. It must see the sum of the group being closed, although the row
    // that ended the group belongs to the next one.
    rep.footer.addComputed("LbTotRep", {0, 0, 100, 5}, [](const ReportContext& c) {
      return "Total rep: " + money(c.total("rep"));
    });
    // This group takes its key from a function where REP names a column, so both ways of grouping
    // are covered by the same expected lists.
    Group& ped = r.addGroup([](const RowView& row) { return row.value("PED"); });
    ped.header.height = 6;
    ped.header.addComputed("LbPed", {0, 0, 100, 5},
                           [](const ReportContext& c) { return "Ped: " + c.asString("PED"); });
    ped.footer.height = 6;
    ped.footer.addComputed("LbTotPed", {0, 0, 100, 5}, [](const ReportContext& c) {
      return "Total ped: " + money(c.total("ped"));
    });
    r.detail.height = 5;
    r.detail.addField("QrProd", {5, 0, 60, 5}, "PROD");
    r.detail.addField("QrValor", {70, 0, 30, 5}, "VALOR", formats::money(), {}, Align::Right);
    r.summary.height = 6;
    r.summary.addComputed("LbTotal", {0, 0, 100, 5}, [](const ReportContext& c) {
      return "Total geral: " + money(c.total("all"));
    });
    // The third argument is the group at which the sum starts again from zero: "rep" at each new
    // REP, "ped" at each new PED. Without it, "all" runs through the whole report.
    r.addTotal("rep", "VALOR", 0);
    r.addTotal("ped", "VALOR", 1);
    r.addTotal("all", "VALOR");

    // The builder stays a named local because the model is bound by reference and is read after
    // finish() returns.
    PageModelBuilder builder(r);
    const PageModel& model = builder.finish();
    // The longest case needs 96 mm: title 10, headers 12 + 18, details 20, footers 18 + 12 and
    // summary 6. One page is enough, so the order of texts is checked without page breaks.
    QCOMPARE(model.pageCount(), 1);
    QCOMPARE(allTexts(model), expected);
  }

  void groupCanStartEachOnANewPage_data() {
    QTest::addColumn<bool>("newPage");
    QTest::addColumn<QList<int>>("repPages");
    QTest::addColumn<QList<int>>("footerPages");
    // The first group must stay on page 1: a break before it would leave an empty page and give
    // {2, 3, 4}. Each footer stays on the page of its own group.
    QTest::newRow("new page per group") << true << QList<int>{1, 2, 3} << QList<int>{1, 2, 3};
    QTest::newRow("groups run on") << false << QList<int>{1, 1, 1} << QList<int>{1, 1, 1};
  }
  void groupCanStartEachOnANewPage() {
    QFETCH(bool, newPage);
    QFETCH(QList<int>, repPages);
    QFETCH(QList<int>, footerPages);
    Report r;
    // Four rows make three groups, as the two A rows belong together; a break per row instead of
    // per group would show as a fourth page.
    r.setRows(orderRows("A|1|x|1;A|1|y|1;B|2|z|1;C|3|w|1"));
    r.pageHeader.height = 10;
    r.pageHeader.addPageNumber("LbPagina", {150, 0, 40, 5});
    Group& g = r.addGroup("REP");
    g.newPage = newPage;
    g.header.height = 8;
    g.header.addField("QrRep", {0, 0, 100, 5}, "REP");
    g.footer.height = 8;
    g.footer.addText("LbFim", {0, 0, 100, 5}, "fim");
    r.detail.height = 5;
    r.detail.addField("QrProd", {0, 0, 100, 5}, "PROD");

    const PageModel model = layOut(r);
    QCOMPARE(pagesOf(model, "QrRep"), repPages);
    QCOMPARE(pagesOf(model, "LbFim"), footerPages);
    for (int i = 0; i < model.pageCount(); ++i) {
      const QStringList texts = model.pages[i].texts();
      // The page header comes first on each page, also on pages opened by a group break.
      QCOMPARE(texts.first(), QString("Página: %1").arg(i + 1));
      // With a page per group, page i holds the i-th letter right after the page number. value(1)
      // yields an empty string when the text is absent, so the comparison fails instead of reading
      // out of range.
      if (newPage) QCOMPARE(texts.value(1), QString(QChar('A' + i)));
    }
  }

  // A 100 x 100 mm page with 10 mm margins: 80 mm for the page header (10 mm), the page
  // footer and the details.
  void bandThatDoesNotFitMovesToTheNextPage_data() {
    QTest::addColumn<double>("detailHeight");
    QTest::addColumn<double>("footerHeight");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("perPage");
    // The header leaves 80 - 10 = 70 mm, which is seven bands of 10 mm, so 20 rows split into 7, 7
    // and 6. A band that ends exactly at the limit still fits.
    QTest::newRow("7 of 10 mm fill 70 mm exactly") << 10.0 << 0.0 << 20 << QList<int>{7, 7, 6};
    // 70 - 15 = 55 mm hold five bands; the remaining 5 mm stay empty because a band is not split.
    QTest::newRow("page footer takes its room") << 10.0 << 15.0 << 12 << QList<int>{5, 5, 2};
    QTest::newRow("two fit exactly") << 35.0 << 0.0 << 3 << QList<int>{2, 1};
    // Two bands need 70.02 mm against 70. Any tolerance for rounding in the fit check must
    // therefore stay below 0.02 mm, while the case above still has to pass.
    QTest::newRow("a hair too tall for two") << 35.01 << 0.0 << 3 << QList<int>{1, 1, 1};
    // 90 mm never fit into 70, so a band at the top of a fresh page has to be placed regardless.
    // Moving it on again would open pages without end.
    QTest::newRow("taller than the page prints anyway") << 90.0 << 0.0 << 2 << QList<int>{1, 1};
  }
  void bandThatDoesNotFitMovesToTheNextPage() {
    QFETCH(double, detailHeight);
    QFETCH(double, footerHeight);
    QFETCH(int, rows);
    QFETCH(QList<int>, perPage);
    Report r;
    r.page = PageSetup::custom(100, 100).withMargins(10, 10, 10, 10);
    r.setRows(numberedRows(rows));
    r.pageHeader.height = 10;
    // %2 is the page count, which is known only after the last page is laid out; the check below
    // expects it on the first page too.
    r.pageHeader.addPageNumber("LbPagina", {50, 0, 40, 5}, "Página: %1 de %2");
    r.pageFooter.height = footerHeight;
    r.pageFooter.addText("LbRodape", {0, 0, 80, 5}, "rodapé");
    r.detail.height = detailHeight;
    r.detail.addField("QrN", {0, 0, 80, 5}, "N");

    const PageModel model = layOut(r);
    QCOMPARE(model.pageCount(), perPage.size());
    // Number of the row that should head the next page; it grows by each page's count, so a row
    // lost or printed twice at a break is noticed.
    int n = 1;
    for (int i = 0; i < model.pageCount(); ++i) {
      const Page& page = model.pages[i];
      QCOMPARE(page.texts().first(), QString("Página: %1 de %2").arg(i + 1).arg(perPage.size()));
      QCOMPARE(page.textsOf("QrN").size(), perPage[i]);
      // Each page goes on with the next row, from just below the page header.
      QCOMPARE(page.textsOf("QrN").first(), QString::number(n));
      // 10 mm of margin plus 10 mm of header.
      QCOMPARE(page.findNamed("QrN")->rect.top(), 20.0);
      n += perPage[i];
      const TextItem* footer = page.findNamed("LbRodape");
      // A band of height 0 is left out together with its elements, even though LbRodape was added
      // to it.
      QCOMPARE(footer != nullptr, footerHeight > 0);
      // The footer hangs from the bottom margin at 100 - 10 = 90 mm and does not follow the
      // details: with 15 mm it starts at 75, while five details end at 70 and the last page's two
      // at 40.
      if (footer) QCOMPARE(footer->rect.top(), 90.0 - footerHeight);
    }
  }

  // Sheets of labels: 3 columns of 30 mm with 5 mm between them, 4 labels of 20 mm down.
  void columnsFillColumnByColumn_data() {
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("first") << 1 << 1 << 0 << 0;
    QTest::newRow("fourth ends the first column") << 4 << 1 << 0 << 3;
    QTest::newRow("fifth heads the second column") << 5 << 1 << 1 << 0;
    QTest::newRow("twelfth ends the page") << 12 << 1 << 2 << 3;
    QTest::newRow("thirteenth starts the next page") << 13 << 2 << 0 << 0;
    QTest::newRow("fourteenth") << 14 << 2 << 0 << 1;
  }
  void columnsFillColumnByColumn() {
    QFETCH(int, label);
    QFETCH(int, page);
    QFETCH(int, column);
    QFETCH(int, row);
    Report r;
    r.page = PageSetup::custom(120, 100).withMargins(10, 10, 10, 10).withColumns(3, 5);
    // 120 - 20 of margins leaves 100 mm; two gaps of 5 take 10, and the remaining 90 are shared by
    // three columns.
    QCOMPARE(r.page.columnWidth(), 30.0);
    r.setRows(numberedRows(14));
    r.detail.height = 20;
    r.detail.addField("QrNome", {2, 3, 26, 5}, "N");
    const PageModel model = layOut(r);
    QCOMPARE(model.pageCount(), 2);
    // The data rows count pages from 1, the model's list from 0.
    const TextItem* t = model.pages[page - 1].findText(QString::number(label));
    QVERIFY(t);
    // The step is 35 mm across (column plus gap) and 20 mm down, and the element's own offset of 2
    // and 3 is added. Label 5 lands at 10 + 35 + 2 = 47 and 10 + 3 = 13, label 12 at 82 and 73.
    QCOMPARE(t->rect, QRectF(10 + column * 35 + 2, 10 + row * 20 + 3, 26, 5));
  }

  // Label heights come in report pixels; a column takes as many as fit above the bottom margin.
  void labelsPerColumnFollowTheLabelHeight_data() {
    QTest::addColumn<int>("heightPixels");
    QTest::addColumn<int>("perColumn");
    // The margins leave 297 - 20 = 277 mm, so ten labels fit as long as one is at most 27.7 mm
    // high after conversion from pixels.
    QTest::newRow("A4, 10 rows, no gap: 104 px") << 104 << 10;
    QTest::newRow("2 mm row gap: 111 px") << 111 << 9;
  }
  void labelsPerColumnFollowTheLabelHeight() {
    QFETCH(int, heightPixels);
    QFETCH(int, perColumn);
    Report r;
    r.page = PageSetup::a4().withMargins(5, 10, 5, 10).withColumns(2, 4);
    // Three columns' worth of labels: two fill the first page and the third must open a second
    // one.
    r.setRows(numberedRows(3 * perColumn));
    r.detail.height = px(heightPixels);
    r.detail.addField("QrNome", pxRect(20, 12, 300, 18), "N");
    const PageModel model = layOut(r);
    // Left margin, first column of (210 - 10 - 4) / 2 = 98 mm, gap of 4 and the element's offset:
    // 107 mm plus px(20).
    const double secondColumn = 5 + r.page.columnWidth() + 4 + px(20);
    QCOMPARE(model.pageCount(), 2);
    QCOMPARE(model.pages[0].findText(QString::number(perColumn))->rect.left(), 5 + px(20));
    // The first label past the column's capacity moves to the right-hand column and starts again
    // at the top margin, not at the height the left column reached.
    QCOMPARE(model.pages[0].findText(QString::number(perColumn + 1))->rect.left(), secondColumn);
    QCOMPARE(model.pages[0].findText(QString::number(perColumn + 1))->rect.top(), 10 + px(12));
    // With 10 labels per column the second page starts at 21, with 9 at 19.
    QCOMPARE(model.pages[1].texts().first(), QString::number(2 * perColumn + 1));
  }

  void pageSizeAndMarginsPlaceTheBands_data() {
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<double>("titleHeight");
    QTest::addColumn<QSizeF>("pageSize");
    QTest::addColumn<QPointF>("detailAt");
    QTest::newRow("A4, 10 mm") << QSizeF(210, 297) << false << QMarginsF(10, 10, 10, 10) << 0.0
                               << QSizeF(210, 297) << QPointF(10 + 3, 10 + 12 + 1);
    QTest::newRow("receipt 158 x 86") << QSizeF(158, 86) << false << QMarginsF(10, 10, 10, 10)
                                      << 0.0 << QSizeF(158, 86) << QPointF(13, 23);
    // Landscape swaps the paper's sides but not the margins: left stays 8 and top 15. The title
    // stands between page header and details, so the first detail text is at y = 15 + 12 + 20 + 1
    // = 48.
    QTest::newRow("Letter landscape, title below the header")
        << QSizeF(215.9, 279.4) << true << QMarginsF(8, 15, 8, 12) << 20.0 << QSizeF(279.4, 215.9)
        << QPointF(8 + 3, 15 + 12 + 20 + 1);
  }
  void pageSizeAndMarginsPlaceTheBands() {
    QFETCH(QSizeF, paper);
    QFETCH(bool, landscape);
    QFETCH(QMarginsF, margins);
    QFETCH(double, titleHeight);
    QFETCH(QSizeF, pageSize);
    QFETCH(QPointF, detailAt);
    Report r;
    r.page.paper = paper;
    r.page.orientation =
        landscape ? PageSetup::Orientation::Landscape : PageSetup::Orientation::Portrait;
    r.page.margins = margins;
    r.setRows(numberedRows(2));
    r.pageHeader.height = 12;
    r.pageHeader.addText("LbTitulo", {0, 2, 0, 6}, "Cabeçalho");
    // The first two data rows pass 0 here, which drops the title band, so the details follow
    // directly on the page header.
    r.title.height = titleHeight;
    r.title.addText("LbSub", {0, 0, 50, 5}, "Título");
    r.detail.height = 6;
    r.detail.addField("QrN", {3, 1, 40, 5}, "N");
    r.pageFooter.height = 5;
    r.pageFooter.addBox("BxRodape", {0, 0, 30, 4}, 0.3, 1.5);
    const PageModel model = layOut(r);
    const Page& page = model.pages.at(0);
    QCOMPARE(page.size, pageSize);
    // Just the corner is compared, as the element was given no width of its own.
    QCOMPARE(page.findText("Cabeçalho")->rect.topLeft(),
             QPointF(margins.left(), margins.top() + 2));
    QCOMPARE(page.findText("1")->rect.topLeft(), detailAt);
    QCOMPARE(page.findText("2")->rect.top(), detailAt.y() + 6);
    // The page footer is placed after the details, so its box is the last item of the page. get_if
    // gives null for any other kind of item, which the next check catches.
    const auto* box = std::get_if<BoxItem>(&page.items.back());
    QVERIFY(box);
    // For A4 the top edge is 297 - 10 - 5 = 282 mm.
    QCOMPARE(box->rect, QRectF(margins.left(), pageSize.height() - margins.bottom() - 5, 30, 4));
    QCOMPARE(box->radius, 1.5);
  }

  // Handlers decide per row: a band left out takes no room; captions only on a group's
  // first line; texts changed before the band prints.
  void beforePrintHandlersHideBandsAndChangeTexts() {
    Report r;
    r.setRows(orderRows("A|1|x|1;A|1|oculto|-1;A|1|y|2;A|2|z|3;A|2|w|4"));
    r.addGroup("PED").header.height = 0;  // a group with no header band still groups
    r.detail.height = 5;
    // The handler below keeps this reference and uses it during layout, after more elements were
    // added to the band, so the element must stay at its address.
    TextElement& caption = r.detail.addText("LbProduto", {0, 0, 20, 5}, "Produto:");
    r.detail.addField("QrProd", {20, 0, 40, 5}, "PROD");
    r.detail.addText("LbValor", {60, 0, 20, 5}, "?");
    // The same band object serves row after row, so whatever the handler changes lasts until it is
    // changed again. That is why caption and text are set for each printed row, not just when they
    // differ. Returning false leaves the band out.
    r.detail.beforePrint = [&caption](Band& band, const ReportContext& c) {
      if (c.asDouble("VALOR") < 0) return false;
      caption.visible = c.isFirstInGroup(0);
      // The limit itself counts as low: row y with 2 prints "baixo", z with 3 prints "alto".
      band.text("LbValor").setText(c.asDouble("VALOR") > 2 ? "alto" : "baixo");
      return true;
    };
    r.summary.height = 5;
    r.summary.addText("LbFim", {0, 0, 20, 5}, "fim");
    // The summary's context still points at the last row read, index 4 of five, and the hidden row
    // is counted. If it pointed elsewhere, "fim" would be missing from the expected texts.
    r.summary.beforePrint = [](Band&, const ReportContext& c) { return c.row() == 4; };

    const PageModel model = layOut(r);
    const Page& page = model.pages.at(0);
    QCOMPARE(page.texts(), (QStringList{"Produto:", "x", "baixo", "y", "baixo", "Produto:", "z",
                                        "alto", "w", "alto", "fim"}));
    QCOMPARE(page.findText("y")->rect.top(),
             10 + 5.0);  // right below x: the hidden row took no room
    // Four printed rows of 5 mm lie above the summary; the hidden one would have made it 25.
    QCOMPARE(page.findText("fim")->rect.top(), 10 + 20.0);
  }

  // The first page is there before the rows of the later pages were read; page counts fill
  // in when the last page is laid out.
  void laysOutPageByPageReadingRowsAsItGoes() {
    Report r;
    r.page = PageSetup::custom(100, 100).withMargins(10, 10, 10, 10);
    auto rows = std::make_shared<CountingRows>(numberedRows(100));
    r.setRows(rows);
    r.pageHeader.height = 10;
    r.pageHeader.addPageNumber("LbPagina", {0, 0, 50, 5}, "Página: %1 de %2");
    r.detail.height = 10;
    r.detail.addField("QrN", {0, 0, 50, 5}, "N");

    PageModelBuilder builder(r);
    QVERIFY(builder.layoutNextPage());
    QCOMPARE(builder.pageCount(), 1);
    QVERIFY(!builder.isFinished());
    // 80 mm less the header of 10 hold seven rows of 10 mm.
    QCOMPARE(builder.model().pages[0].textsOf("QrN").last(), QString("7"));
    // Row index 7 may be read to find that it no longer fits, and one more is tolerated. A layout
    // that reads everything first would reach at least 99.
    QVERIFY2(rows->highest <= 8, qPrintable(QString::number(rows->highest)));

    builder.finish();
    QVERIFY(builder.isFinished());
    // Once finished, a further call reports false and must not add an empty page, as the count
    // below confirms.
    QVERIFY(!builder.layoutNextPage());
    QCOMPARE(builder.pageCount(), 15);  // 7 rows a page
    // This page was laid out when the total was still unknown, so its text must be completed
    // afterwards.
    QCOMPARE(builder.model().pages[0].texts().first(), QString("Página: 1 de 15"));
    // 14 full pages take rows 1 to 98, which leaves 99 and 100.
    QCOMPARE(builder.model().pages[14].texts(), (QStringList{"Página: 15 de 15", "99", "100"}));
  }

  void fieldFormats_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    const QDateTime march5(QDate(2013, 3, 5), QTime(0, 0));
    QTest::newRow("money") << QVariant(1234.5) << "money"
                           << "1.234,50";
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
    // 2,67. The format has to round the decimal value as it is written.
    QTest::newRow("money rounds halves up") << QVariant(2.675) << "money"
                                            << "2,68";
    // A null prints as nothing, which keeps it apart from a real zero, shown as 0,00.
    QTest::newRow("money of null") << QVariant() << "money"
                                   << "";
    QTest::newRow("date") << QVariant(march5) << "date"
                          << "05/03/2013";
    QTest::newRow("date and time") << QVariant(march5.addSecs(9 * 3600 + 30 * 60)) << "dateTime"
                                   << "05/03/2013 09:30";
    QTest::newRow("general") << QVariant(2.5) << "general"
                             << "2,5";
    QTest::newRow("none, integer") << QVariant(125) << ""
                                   << "125";
    // Without a format, a time of exactly midnight is taken as a plain date and not printed.
    QTest::newRow("none, date at midnight") << QVariant(march5) << ""
                                            << "05/03/2013";
    QTest::newRow("none, text") << QVariant("D'ÁVILA") << ""
                                << "D'ÁVILA";
  }
  void fieldFormats() {
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    // The "none" rows pass an empty name that is not in this table, so value() returns a
    // default-constructed ValueFormat, the same as a field added without a format.
    const QHash<QString, ValueFormat> formatsByName{{"money", formats::money()},
                                                    {"date", formats::date()},
                                                    {"dateTime", formats::dateTime()},
                                                    {"general", formats::general()}};
    Report r;
    r.setRows(std::make_shared<MemoryRows>(QStringList{"V"}, QVector<QVariantList>{{value}}));
    r.detail.height = 5;
    r.detail.addField("QrV", {0, 0, 30, 5}, "V", formatsByName.value(format));
    QCOMPARE(layOut(r).pages.at(0).textsOf("QrV"), QStringList{expected});
  }
};

// This main creates no GUI application, so the layout must work without fonts or screens; painting
// is tested apart from it.
QTEST_GUILESS_MAIN(TstReportLayout)
#include "tst_report_layout.moc"
