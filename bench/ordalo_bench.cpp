// Every benchmark in one run, on the synthetic data of a representative (made once and kept
// in the cache folder), ending with the table of figures.
//   ordalo_bench [cacheFolder [part...]]
// Parts: startup, list, commissions, charts, document, pdf, listing, lookup; all of them when
// none is named. The document parts make their own small databases, so alone they need no
// synthetic data.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>

#include "BenchStation.h"
#include "SyntheticData.h"

namespace {

void say(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}

// A copy of `from` that the benchmark may change.
QString workCopy(const QString& from, const QTemporaryDir& dir, const QString& name) {
  const QString to = dir.filePath(name);
  if (!QFile::copy(from, to)) qFatal("cannot copy %s", qPrintable(from));
  QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
  return to;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return bench::child(argc, argv);
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  const QString cache = args.isEmpty() ? QDir::current().filePath("bench-data") : args[0];
  const QStringList parts = args.mid(1);
  const auto wanted = [&parts](const char* part) {
    return parts.isEmpty() || parts.contains(QLatin1String(part));
  };

  QElapsedTimer clock;
  clock.start();
  const bool synthetic = wanted("startup") || wanted("list") || wanted("commissions") ||
                         wanted("listing") || wanted("lookup");
  QString orders10k;
  QString orders100k;
  std::unique_ptr<QTemporaryDir> work;
  if (synthetic) {
    say("synthetic data: 20,000 clients, 20 companies of 500 products, 100,000 orders of 5 items "
        "over 4 stations and 24 months, series, advances");
    const bench::DataSet data = bench::dataSet(cache);
    std::printf("%s in %s (%.0f s)\n", data.generated ? "generated" : "reused",
                qPrintable(data.folder), data.seconds);
    // The work copies sit beside the cache, on the same disk.
    work = std::make_unique<QTemporaryDir>(QDir(cache).filePath("run-XXXXXX"));
    if (!work->isValid()) qFatal("cannot make a work folder under %s", qPrintable(cache));
    orders10k = workCopy(data.orders10k, *work, "orders10k.gdb");
    orders100k = workCopy(data.orders100k, *work, "orders100k.gdb");
  }

  bench::Table table;
  // The children attach the 100k database while this process has not yet.
  if (wanted("startup")) {
    say("start-up and memory (child processes)");
    bench::startup(table, orders100k, work->path());
  }
  if (wanted("list")) {
    say("order list, 10,000 orders");
    const double worst10k = bench::orderList(table, orders10k, 10000);
    say("order list, 100,000 orders");
    const double worst100k = bench::orderList(table, orders100k, 100000);
    // Flat: the list costs no more beside its statements with ten times the orders.
    table.add({"order list: worst ratio at 100k (program) and at 10k (reference)",
               QString("%1x").arg(worst100k, 0, 'f', 2), QString("%1x").arg(worst10k, 0, 'f', 2),
               QString("%1x").arg(worst100k / worst10k, 0, 'f', 2),
               "<= 1.2x at both, growth <= 1.1x",
               worst10k <= 1.2 && worst100k <= 1.2 && worst100k <= worst10k * 1.1 ? "yes" : "NO"});
  }
  if (wanted("commissions")) {
    say("commission reports, 10,000 orders");
    bench::commissions(table, orders10k, 10000);
  }
  if (wanted("charts")) {
    say("charts and clients without a purchase, 100,000 orders");
    bench::charts(table, orders100k);
  }
  if (wanted("document")) {
    say("order document, 1,000 items (the naive side takes minutes)");
    bench::orderDocument(table, ORDALO_ORDER_TEMPLATE);
  }
  if (wanted("pdf")) {
    say("order PDF, 100 and 1,000 items");
    bench::orderPdf(table, ORDALO_ORDER_TEMPLATE);
  }
  if (wanted("listing")) {
    say("client listing to PDF");
    bench::clientListing(table, orders10k, work->filePath("clientes.pdf"));
  }

  if (wanted("lookup")) {
    say("client lookup by first letters");
    bench::clientLookup(table, orders10k);
  }

  std::printf("\n");
  table.print();
  std::printf("\nwhole run %.0f s\n", clock.nsecsElapsed() / 1e9);
  return 0;
}
