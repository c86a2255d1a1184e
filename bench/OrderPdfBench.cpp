// The order as a PDF: the PDF of an order of 1,000 items (its filled HTML laid out on pages and
// written) beside the HTML of the same order (query, filling, file), and the PDF of 100 items
// against 1,000, which should grow no faster than the items.
#include <QDir>
#include <QFile>
#include <QWidget>

#include "BenchStation.h"
#include "DocumentStation.h"
#include "orders/OrderDocument.h"
#include "orders/OrderPages.h"
#include "print/ReportOutput.h"

namespace {

constexpr int kRuns = 3;

QString latin1(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return QString::fromLatin1(file.readAll());
}

}  // namespace

namespace bench {

void orderPdf(Table& table, const QString& templatePath) {
  DocumentStation dir(templatePath);
  OrderStation& st = dir.station();
  dir.addOrder(100, 100);
  dir.addOrder(1000, 1000);

  QWidget host;
  host.resize(800, 600);
  host.show();
  OrderDocument document(st.orders, &host);
  // The PDF's own part: the filled HTML laid out on pages and written.
  const auto pdfOf = [&](int code) {
    const QString html = latin1(document.gera_HTM_pedido(code, "1"));
    const QString out = dir.filePath(QString("pedidos/bench_%1.pdf").arg(code));
    return best(kRuns, [&] {
      if (!print::saveAsPdf(orders::orderPages(html), out))
        qFatal("cannot write %s", qPrintable(out));
    });
  };
  const double html1000 = best(kRuns, [&] { document.writeHtmlOnly(1000, "1"); });
  const double pdf1000 = pdfOf(1000);
  const double pdf100 = pdfOf(100);
  table.add({"order PDF (program) beside its HTML (reference), 1000 items", duration(pdf1000),
             duration(html1000), QString("%1x").arg(pdf1000 / html1000, 0, 'f', 1), "", ""});

  // Linear: ten times the items, about ten times the time.
  table.addAtMost("order PDF, 1000 items (program) against 100 (reference)", pdf1000, pdf100, 15);
}

}  // namespace bench
