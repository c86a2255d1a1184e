// The client listing of every client (20,000 in the run): the first page, what the preview
// shows at once, then the whole report laid out and written to a PDF file as the preview's
// PDF button writes it, with the rows fetched from a freshly opened list.
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>

#include "BenchStation.h"
#include "print/PageModelBuilder.h"
#include "print/ReportOutput.h"
#include "reports/ListingLayout.h"
#include "reports/TQrClientes.h"

namespace bench {

void clientListing(Table& table, const QString& path, const QString& pdfPath) {
  constexpr int kRuns = 2;
  OrderStation st(path);
  TDmClientes& dm = st.clientes;
  double firstPage = 1e300;
  double layout = 1e300;
  double whole = 1e300;
  int pages = 0;
  int clients = 0;
  for (int run = 0; run < kRuns; ++run) {
    clients = dm.Atualiza_Lista_Clientes(QString(), "order by c.nome");
    QElapsedTimer clock;
    clock.start();
    TQrClientes qr;
    qr.report().setRows(listing::streamedRowsOf(dm));
    print::PageModelBuilder builder(qr.report());
    builder.layoutNextPage();
    firstPage = std::min(firstPage, clock.nsecsElapsed() / 1e6);
    const print::PageModel& model = builder.finish();
    layout = std::min(layout, clock.nsecsElapsed() / 1e6);
    if (!print::saveAsPdf(model, pdfPath, "Clientes"))
      qFatal("cannot write %s", qPrintable(pdfPath));
    whole = std::min(whole, clock.nsecsElapsed() / 1e6);
    pages = model.pageCount();
  }
  table.add({QString("client listing, %1 clients: first page").arg(clients), duration(firstPage),
             "", "", "", ""});
  table.add({QString("client listing, %1 clients: laid out whole").arg(clients), duration(layout),
             "", "", "", ""});
  table.add({QString("client listing, %1 clients: laid out and written to PDF (%2 pages, %3 MB)")
                 .arg(clients)
                 .arg(pages)
                 .arg(QFileInfo(pdfPath).size() / 1e6, 0, 'f', 1),
             duration(whole), "", "", "", ""});
}

}  // namespace bench
