// Lays out the full and reduced client listings of 20,000 clients: the first page (what the
// preview shows at once) and the whole report, with the rows fetched from a freshly opened
// list and again over rows already fetched (layout alone).
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "SyntheticData.h"
#include "db/NewDatabase.h"
#include "print/PageModelBuilder.h"
#include "registers/TDmClientes.h"
#include "reports/TQrClientes.h"
#include "reports/TQrClientes_Reduzida.h"

namespace {

constexpr int kClients = 20000;
constexpr int kSellers = 40;
constexpr int kRuns = 3;

struct Timing {
  double firstPage = 1e300;  // ms
  double whole = 1e300;      // ms
  int pages = 0;
};

// Best of kRuns layouts of the report over the client list; `reopen` reopens the list before
// each run, so that the layout also fetches every row.
template <class Listing>
Timing measure(TDmClientes& dm, bool reopen) {
  Timing t;
  for (int run = 0; run < kRuns; ++run) {
    if (reopen) dm.Atualiza_Lista_Clientes(QString(), "order by c.nome");
    QElapsedTimer clock;
    clock.start();
    Listing qr;
    qr.report().setQuery(dm.Qy_lista);
    print::PageModelBuilder builder(qr.report());
    builder.layoutNextPage();
    const double first = clock.nsecsElapsed() / 1e6;
    const print::PageModel& model = builder.finish();
    const double whole = clock.nsecsElapsed() / 1e6;
    t.firstPage = std::min(t.firstPage, first);
    t.whole = std::min(t.whole, whole);
    t.pages = model.pageCount();
    if (dm.Qy_lista.rowCount() != kClients) qFatal("the listing did not print every client");
  }
  return t;
}

void report(const char* name, const char* rows, const Timing& t) {
  std::printf("%-22s %-16s first page %8.2f ms   whole %9.2f ms   %5d pages   %6.2f us/row\n", name,
              rows, t.firstPage, t.whole, t.pages, t.whole * 1000.0 / kClients);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  QTemporaryDir dir;
  const QString path = dir.filePath("base.gdb");
  db::createSchemaDatabase(path, "SYSDBA", "masterkey");
  TDmClientes dm(new db::WorkingDatabase, [path] { return QStringList{path}; });

  QElapsedTimer clock;
  clock.start();
  bench::addClients(dm.workingDatabase(), kClients, kSellers);
  std::printf("generated %d clients over %d sellers in %.0f ms\n", kClients, kSellers,
              clock.nsecsElapsed() / 1e6);

  report("TQrClientes", "fetching rows", measure<TQrClientes>(dm, true));
  report("TQrClientes", "rows in memory", measure<TQrClientes>(dm, false));
  report("TQrClientes_Reduzida", "fetching rows", measure<TQrClientes_Reduzida>(dm, true));
  report("TQrClientes_Reduzida", "rows in memory", measure<TQrClientes_Reduzida>(dm, false));
  return 0;
}
