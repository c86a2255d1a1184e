/*
 * Times pieces of work, turns the timings into rows of text with a ratio and a verdict, and wires
 * up the data modules that benchmarks run on. Milliseconds from best() go to addAtMost() or
 * addAtLeast(), which hand a finished Row to add(). That echoes the row at once and keeps it,
 * while print() sizes its columns from the rows kept so far and so belongs after the last add().
 */
#include "BenchStation.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "db/WorkingDatabase.h"

namespace bench {

double best(int runs, const std::function<void()>& work) {
  // Larger than any real timing, so the first run replaces it. With `runs` at zero or below,
  // `work` is not called and this value comes back.
  double t = 1e300;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer clock;
    clock.start();
    work();
    t = std::min(t, clock.nsecsElapsed() / 1e6);
  }
  return t;
}

QString duration(double ms) {
  if (ms >= 10000) return QString("%1 s").arg(ms / 1000, 0, 'f', 1);
  if (ms >= 1000) return QString("%1 s").arg(ms / 1000, 0, 'f', 2);
  // Keeps about three digits in view: 5.678 gives "5.68 ms", 56.78 gives "56.8 ms" and 567.8 gives
  // "568 ms".
  return QString("%1 ms").arg(ms, 0, 'f', ms >= 100 ? 0 : ms >= 10 ? 1 : 2);
}

void Table::add(const Row& row) {
  rows_ << row;
  // As it goes, so that a long run shows where it is.
  std::printf("  %s: %s", qPrintable(row.measure), qPrintable(row.program));
  if (!row.reference.isEmpty()) std::printf(" vs %s", qPrintable(row.reference));
  if (!row.ratio.isEmpty()) std::printf(" (%s)", qPrintable(row.ratio));
  std::printf("\n");
  std::fflush(stdout);
}

void Table::addAtMost(const QString& measure, double programMs, double referenceMs, double atMost) {
  const double ratio = programMs / referenceMs;
  // The verdict takes the unrounded ratio: 1.204 against a goal of 1.2 prints as 1.20x and is
  // still "NO".
  add({measure, duration(programMs), duration(referenceMs), QString("%1x").arg(ratio, 0, 'f', 2),
       QString("<= %1x").arg(atMost, 0, 'f', 1), ratio <= atMost ? "yes" : "NO"});
}

void Table::addAtLeast(const QString& measure, double programMs, double referenceMs,
                       double atLeast) {
  const double ratio = referenceMs / programMs;
  add({measure, duration(programMs), duration(referenceMs),
       QString("%1x").arg(ratio, 0, 'f', ratio >= 100 ? 0 : 1),
       QString(">= %1x").arg(atLeast, 0, 'f', 0), ratio >= atLeast ? "yes" : "NO"});
}

void Table::print() const {
  const QStringList heads{"measure", "program", "reference", "ratio", "goal", "met"};
  QList<qsizetype> widths;
  for (const QString& h : heads) widths << h.size();
  const auto cells = [](const Row& r) {
    return QStringList{r.measure, r.program, r.reference, r.ratio, r.goal, r.met};
  };
  for (const Row& r : rows_) {
    const QStringList c = cells(r);
    for (int i = 0; i < c.size(); ++i) widths[i] = std::max(widths[i], c[i].size());
  }
  const auto line = [&widths](const QStringList& c) {
    QStringList padded;
    for (int i = 0; i < c.size(); ++i)
      padded << (i == 0 ? c[i].leftJustified(widths[i]) : c[i].rightJustified(widths[i]));
    std::printf("| %s |\n", qPrintable(padded.join(" | ")));
  };
  line(heads);
  QStringList rule;
  // The joint "-|-" is as wide as the " | " between cells, which keeps the rule in line with the
  // columns.
  for (const qsizetype w : widths) rule << QString(w, '-');
  std::printf("|-%s-|\n", qPrintable(rule.join("-|-")));
  for (const Row& r : rows_) line(cells(r));
  std::fflush(stdout);
}

namespace {

Station stationOne(const QString& dataFolder) {
  Station s;
  s.micro = QLatin1Char('1');
  s.dataFolder = dataFolder;
  return s;
}

}  // namespace

// Members are built in the order the struct declares them: `clientes` takes the new
// WorkingDatabase, `wdb` then refers to the one it holds, and the modules initialised in the
// header bind to `wdb`. Declaring `clientes` after `wdb` would call workingDatabase() on an object
// not built yet.
OrderStation::OrderStation(const QString& path, const QString& dataFolder)
    : station(stationOne(dataFolder)),
      clientes(new db::WorkingDatabase, [path] { return QStringList{path}; }),
      wdb(clientes.workingDatabase()),
      pedidos(wdb, [] { return QStringList(); }) {}

}  // namespace bench
