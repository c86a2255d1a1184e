// Painting the page model: PDF files, printing through the print dialog's hook, and the
// preview window under the offscreen platform.
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include "print/PageModelBuilder.h"
#include "print/PreviewDialog.h"
#include "print/Report.h"
#include "print/ReportOutput.h"

using namespace print;

namespace {

// A report of `pages` pages on a sheet of `paper` mm: every element kind, one row a page.
void makeReport(Report& r, int pages, QSizeF paper = {210, 297}) {
  // No margins are set here, so the defaults apply; the detail height below counts on 10 mm at the
  // top and at the bottom.
  r.page = PageSetup::custom(paper.width(), paper.height());
  auto rows = std::make_shared<MemoryRows>(QStringList{"N"});
  for (int i = 1; i <= pages; ++i) rows->addRow({i});
  r.setRows(rows);
  r.pageHeader.height = 12;
  r.pageHeader.addBox("BxTopo", {0, 0, 60, 9}, 0.3, 2, QColor(230, 230, 230));
  r.pageHeader.addText("LbTitulo", {2, 1, 50, 7}, "Recibo", Font{.pointSize = 14, .bold = true});
  r.pageHeader.addPageNumber("LbPagina", {60, 1, 40, 7}, "Página: %1 de %2", {}, Align::Right);
  // Subtracts both margins and the header: 297 - 20 - 12 = 265 mm for A4, 54 mm for the 86 mm
  // receipt. As one detail uses up the page, the number of rows is the number of pages.
  r.detail.height = paper.height() - 20 - 12;  // fills the page
  r.detail.addField("QrN", {0, 0, 20, 5}, "N");
  r.detail.addHLine("LnN", 0, 6, 100);
  r.detail.addRichText("RtCorpo", {0, 8, 100, 20},
                       "Recebi (emos) de <b>FULANO</b> a quantia de <b>R$1,00</b>.");
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  // A file that cannot be opened gives an empty array, so the caller's check on the content fails
  // instead of a crash here.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Pages in a PDF that QPdfWriter wrote: one "/Type /Page" dictionary each.
int pdfPages(const QByteArray& pdf) {
  int n = 0;
  // The white space after Page keeps the "/Type /Pages" node of the page tree out of the count.
  // Latin-1 maps each byte to one character, so the binary streams in the file do no harm to the
  // search.
  auto it = QRegularExpression("/Type /Page\\s").globalMatch(QString::fromLatin1(pdf));
  while (it.hasNext()) {
    it.next();
    ++n;
  }
  return n;
}

// Widgets are found by object name, so the names used in these tests must match those
// PreviewDialog gives its buttons; an unknown name returns null.
QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
QString pageLabel(QWidget& w) { return w.findChild<QLabel*>("LbPagina")->text(); }

}  // namespace

// One temporary folder serves all tests of the class, so each builds its own file names, mostly
// from the data tag. A file left by another row would otherwise spoil the checks on existence and
// page count.
class TstReportOutput : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

 private slots:
  void savesEveryPageAsPdf_data() {
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("mediaBox");
    // PDF sizes are in points of 1/72 inch: 210 / 25.4 * 72 is about 595, 158 mm gives 448 and 297
    // mm gives 842. The text ends after the width, so the height is not checked.
    QTest::newRow("A4") << QSizeF(210, 297) << 1 << "/MediaBox [0 0 595";
    QTest::newRow("receipt 158 x 86") << QSizeF(158, 86) << 2 << "/MediaBox [0 0 448";
    QTest::newRow("landscape sheet") << QSizeF(297, 210) << 3 << "/MediaBox [0 0 842";
  }
  void savesEveryPageAsPdf() {
    QFETCH(QSizeF, paper);
    QFETCH(int, pages);
    QFETCH(QString, mediaBox);
    Report r;
    makeReport(r, pages, paper);
    const PageModel model = layOut(r);
    QCOMPARE(model.pageCount(), pages);
    const QString path = dir_.filePath(QString("%1.pdf").arg(QTest::currentDataTag()));
    QVERIFY(saveAsPdf(model, path));
    const QByteArray pdf = readAll(path);
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(pdfPages(pdf), pages);
    QVERIFY2(pdf.contains(mediaBox.toLatin1()), qPrintable(mediaBox));
  }

  void pdfToAFolderThatCannotBeWrittenFails() {
    Report r;
    makeReport(r, 1);
    QVERIFY(!saveAsPdf(layOut(r), dir_.filePath("no such folder/x.pdf")));
    // Saving must not create the absent folder on its own.
    QVERIFY(!QFileInfo::exists(dir_.filePath("no such folder")));
  }

  // A link at the chosen name is replaced by the PDF; the file it points at stays.
  void pdfNeverWrittenThroughALink() {
    Report r;
    makeReport(r, 1);
    const QString target = dir_.filePath("alvo.txt");
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("de outro dono");
    // Closing writes the text to disk before the save, so the comparison at the end sees a
    // complete file.
    file.close();
    const QString path = dir_.filePath("ligado.pdf");
    QVERIFY(QFile::link(target, path));
    QVERIFY(saveAsPdf(layOut(r), path));
    // Writing into the existing name would follow the link and overwrite the target. The link
    // itself has to give way to a regular file.
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(readAll(path).startsWith("%PDF"));
    QCOMPARE(readAll(target), QByteArray("de outro dono"));
  }

  void printsThePagesChosenInThePrintDialog_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("printed");
    // A from of 0 means that the hook sets no range, and the printer's default prints all pages.
    QTest::newRow("all pages") << 0 << 0 << true << 3;
    // Both ends of the range are included, so 2 to 3 is two pages.
    QTest::newRow("pages 2 to 3") << 2 << 3 << true << 2;
    QTest::newRow("page 2 only") << 2 << 2 << true << 1;
    QTest::newRow("cancelled") << 0 << 0 << false << 0;
  }
  void printsThePagesChosenInThePrintDialog() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, accepted);
    QFETCH(int, printed);
    Report r;
    makeReport(r, 3);
    PreviewDialog dialog(std::make_shared<PageModelBuilder>(r));
    const QString path = dir_.filePath(QString("printed %1.pdf").arg(QTest::currentDataTag()));
    int offered = 0;
    // Takes the place of the print dialog and sends the output to a PDF file, so no real printer
    // is needed. The file is set up even when the answer is to cancel, so printing despite the
    // refusal would leave a file behind.
    dialog.printSetup = [&](QPrinter& printer, int pageCount, QWidget*) {
      offered = pageCount;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
      }
      return accepted;
    };
    // The click is handled before mouseClick returns, so the results can be checked at once.
    QTest::mouseClick(button(dialog, "BtImprimir"), Qt::LeftButton);
    QCOMPARE(offered, 3);  // the whole report was laid out before the dialog came up
    QCOMPARE(QFile::exists(path), printed > 0);
    if (printed) QCOMPARE(pdfPages(readAll(path)), printed);
  }

  void previewShowsThePagesAndNavigates_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("page");
    QTest::newRow("opens on the first") << QStringList{} << 1;
    QTest::newRow("next") << QStringList{"BtProxima"} << 2;
    QTest::newRow("next, next, previous")
        << QStringList{"BtProxima", "BtProxima", "BtAnterior"} << 2;
    QTest::newRow("last") << QStringList{"BtUltima"} << 5;
    // Moving past either end keeps the page where it is; it does not wrap around.
    QTest::newRow("last, then next stays") << QStringList{"BtUltima", "BtProxima"} << 5;
    QTest::newRow("last, first") << QStringList{"BtUltima", "BtPrimeira"} << 1;
    QTest::newRow("previous on the first stays") << QStringList{"BtAnterior"} << 1;
  }
  void previewShowsThePagesAndNavigates() {
    QFETCH(QStringList, clicks);
    QFETCH(int, page);
    Report r;
    makeReport(r, 5);
    PreviewDialog dialog(std::make_shared<PageModelBuilder>(r));
    QCOMPARE(dialog.windowTitle(), QString("Visualização da Impressão"));
    // The first page is shown before the rest is laid out.
    QCOMPARE(dialog.pageCount(), 1);
    QVERIFY(!dialog.isLaidOut());
    dialog.show();
    // The remaining pages are laid out while the event loop runs, so the test has to wait here.
    // Before that the label could not show the full count of 5, and BtUltima would have no fifth
    // page to go to.
    QTRY_VERIFY(dialog.isLaidOut());
    QCOMPARE(pageLabel(dialog), QString("Página 1 de 5"));
    for (const QString& name : clicks)
      QTest::mouseClick(button(dialog, qPrintable(name)), Qt::LeftButton);
    QCOMPARE(pageLabel(dialog), QString("Página %1 de 5").arg(page));
    // currentPage() counts from 0, the label from 1.
    QCOMPARE(dialog.currentPage(), page - 1);
    // At an end, both buttons leading further that way are disabled, and a disabled button ignores
    // the clicks sent by the rows that stay in place.
    QCOMPARE(button(dialog, "BtPrimeira")->isEnabled(), page > 1);
    QCOMPARE(button(dialog, "BtAnterior")->isEnabled(), page > 1);
    QCOMPARE(button(dialog, "BtProxima")->isEnabled(), page < 5);
    QCOMPARE(button(dialog, "BtUltima")->isEnabled(), page < 5);
  }

  void previewZoomsAndFitsThePage() {
    Report r;
    makeReport(r, 1);
    PreviewDialog dialog(std::make_shared<PageModelBuilder>(r));
    dialog.resize(900, 700);
    dialog.show();
    // The fit depends on the size of the scroll area's viewport, which is settled only once the
    // window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* area = dialog.findChild<QScrollArea*>("ScPagina");
    // The dialog opens fitted to the window, so this value is the reference for the fit button
    // below.
    const double fit = dialog.zoom();
    QVERIFY(area->widget()->width() <= area->viewport()->width());
    QVERIFY(area->widget()->height() <= area->viewport()->height());
    QTest::mouseClick(button(dialog, "BtZoomMais"), Qt::LeftButton);
    QVERIFY(dialog.zoom() > fit);
    // An upright page in a wide window is limited by its height, so a single step of zoom must
    // already exceed the viewport there.
    QVERIFY(area->widget()->height() > area->viewport()->height());
    QTest::mouseClick(button(dialog, "BtAjustar"), Qt::LeftButton);
    // Fitting again must give the first value, even if the enlarged page had brought up scroll
    // bars that narrowed the viewport.
    QCOMPARE(dialog.zoom(), fit);
    QTest::mouseClick(button(dialog, "BtZoomMenos"), Qt::LeftButton);
    QVERIFY(dialog.zoom() < fit);
  }

  void previewSavesAPdfUnderTheNameGiven_data() {
    QTest::addColumn<bool>("named");
    QTest::newRow("file name given") << true;
    QTest::newRow("no file name") << false;
  }
  void previewSavesAPdfUnderTheNameGiven() {
    QFETCH(bool, named);
    Report r;
    makeReport(r, 4);
    PreviewDialog dialog(std::make_shared<PageModelBuilder>(r));
    const QString path = dir_.filePath(QString("saved %1.pdf").arg(QTest::currentDataTag()));
    // An empty name stands for a file dialog that was cancelled, and then nothing may be written.
    dialog.pdfFileName = [&](QWidget*) { return named ? path : QString(); };
    QTest::mouseClick(button(dialog, "BtSalvarPdf"), Qt::LeftButton);
    QCOMPARE(QFile::exists(path), named);
    // The click comes right after construction, when a single page is laid out, so saving has to
    // finish the layout first to reach four pages.
    if (named) QCOMPARE(pdfPages(readAll(path)), 4);
  }
};

// The preview uses widgets, so this test needs the main that creates a full application object.
QTEST_MAIN(TstReportOutput)
#include "tst_report_output.moc"
