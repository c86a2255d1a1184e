// Start-up and memory, each in a fresh process: this executable run again with "--child".
// The program's side goes through the program's own start-up (splash, application objects,
// main window shown, which opens the orders list); the reference is a bare main window and
// one attachment to the same database. Each child prints the system's monotonic clock when it
// is ready, and the parent counts from just before it started the child.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "BenchStation.h"
#include "app/AppObjects.h"
#include "app/OrdaloApplication.h"
#include "app/SplashWindow.h"
#include "app/TFPrincipal.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "orders/TFrPedidos.h"
#include "ui/DateField.h"
#include "ui/ListGrid.h"
#include "ui/QueryTableModel.h"

namespace {

constexpr int kRuns = 3;

qint64 monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Resident memory of this process, in kB.
qint64 residentKb() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

// The child's output, after it ended well.
QStringList runChild(const QStringList& args, qint64& startedNs) {
  QProcess p;
  p.setProgram(QCoreApplication::applicationFilePath());
  p.setArguments(QStringList{"--child"} + args);
  startedNs = monotonicNs();
  p.start();
  // What the child says on its error channel (the platform's notices) shows only on failure.
  if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    qFatal("the child %s failed:\n%s", qPrintable(args.join(' ')),
           p.readAllStandardError().constData());
  return QString::fromLatin1(p.readAllStandardOutput()).trimmed().split(' ');
}

// Milliseconds from starting the child to each of the moments it printed ("ready <ns>..."),
// the last one first.
QList<double> readyAfter(const QStringList& args) {
  qint64 started = 0;
  const QStringList out = runChild(args, started);
  if (out.value(0) != "ready") qFatal("the child %s did not get ready", qPrintable(args.join(' ')));
  QList<double> ms;
  for (int i = 1; i < out.size(); ++i) ms << (out[i].toLongLong() - started) / 1e6;
  return ms;
}

// `moments` the clock readings taken on the way, printed after the ready one.
void ready(const QList<qint64>& moments = {}) {
  std::printf("ready %lld", static_cast<long long>(monotonicNs()));
  for (const qint64 t : moments) std::printf(" %lld", static_cast<long long>(t));
  std::printf("\n");
  std::fflush(stdout);
}

// The program's start-up as its main() runs it, up to the main window shown with the orders
// list; null when it failed.
// `created` is when the application objects were made, before the main window showed.
std::unique_ptr<AppObjects> startProgram(const QString& folder, SplashWindow& splash,
                                         qint64& created) {
  splash.show();
  QCoreApplication::processEvents();
  auto objects = std::make_unique<AppObjects>(folder, folder + "/trace.txt");
  objects->setSplash(&splash);
  if (!objects->create()) return nullptr;
  created = monotonicNs();
  objects->principal()->show();
  QCoreApplication::processEvents();
  auto* orders = qobject_cast<TFrPedidos*>(objects->principal()->panel("FrPedidos"));
  if (!orders || !orders->isVisible()) qFatal("the orders list is not shown");
  return objects;
}

int programChild(int argc, char** argv, const QString& folder, bool memory) {
  OrdaloApplication app(argc, argv);
  const qint64 application = monotonicNs();
  SplashWindow splash(folder);
  qint64 created = 0;
  const std::unique_ptr<AppObjects> objects = startProgram(folder, splash, created);
  if (!objects) return 1;
  if (!memory) {
    ready({application, created});
    return 0;
  }
  const qint64 idle = residentKb();
  // Where the idle memory lies, for a look by hand: ORDALO_BENCH_SMAPS=<file>.
  if (const QString to = qEnvironmentVariable("ORDALO_BENCH_SMAPS"); !to.isEmpty())
    QFile::copy("/proc/self/smaps", to);
  // Every order listed; then every row fetched, as when the user scrolls to the end.
  auto* orders = qobject_cast<TFrPedidos*>(objects->principal()->panel("FrPedidos"));
  orders->findChild<DateField*>("EdData1")->clear();
  orders->findChild<DateField*>("EdData2")->clear();
  orders->Atualiza_Pedidos();
  QCoreApplication::processEvents();
  const qint64 opened = residentKb();
  QueryTableModel* model = orders->grid()->queryModel();
  while (model->canFetchMore({})) model->fetchMore({});
  orders->grid()->scrollToBottom();
  QCoreApplication::processEvents();
  std::printf("memory %lld %lld %lld %d\n", static_cast<long long>(idle),
              static_cast<long long>(opened), static_cast<long long>(residentKb()),
              model->rowCount());
  return 0;
}

// The orders list's own statement with every order listed, as the panel composes it.
const QString kWholeOrderList =
    "select c.nome as Cliente, r.nome as Representada, p.cod_pedido, p.micro, p.ordem, "
    "p.cod_cliente, p.cod_transportadora, p.cod_representada, p.cod_vendedor, p.condicao, "
    "p.faturamento, p.comentario, p.Data, p.Data_Fatura, r.email, p.exportado, p.num_grupo, "
    "p.num_pedido_grupo, p.num_pedido_representada "
    "from pedidos p, clientes c, representadas r "
    "where p.cod_cliente = c.cod_cliente and p.cod_representada = r.cod_representada "
    "order by c.nome, r.nome, p.data, p.cod_pedido";

// The engine's share of the list's memory: the list's statement opened bare, its first row
// read, then every row read and dropped. Prints idle, opened and read-through figures.
int bareListChild(int argc, char** argv, const QString& database) {
  QCoreApplication app(argc, argv);
  db::Database attachment;
  attachment.setDatabaseName(database);
  attachment.open();
  db::Transaction tr(attachment, db::Transaction::Mode::ReadCommittedRead);
  const qint64 idle = residentKb();
  db::Query q(tr, {kWholeOrderList});
  q.open();
  const qint64 opened = residentKb();
  int rows = 0;
  q.forEachRow([&] { ++rows; });
  std::printf("memory %lld %lld %lld %d\n", static_cast<long long>(idle),
              static_cast<long long>(opened), static_cast<long long>(residentKb()), rows);
  return 0;
}

// The statements the orders panel runs on opening: this month's orders in its order, and
// their count.
QStringList monthListStatements() {
  const QDate today = QDate::currentDate();
  const QString from = QDate(today.year(), today.month(), 1).toString(Qt::ISODate);
  const QString to = today.addDays(1).toString(Qt::ISODate);
  const QString month = QString(" and p.data >= '%1' and p.data < '%2' ").arg(from, to);
  QString list = kWholeOrderList;
  list.insert(list.indexOf(" order by"), month);
  return {list,
          "select count(p.cod_pedido) from pedidos p, clientes c, representadas r "
          "where p.cod_cliente = c.cod_cliente and p.cod_representada = r.cod_representada" +
              month};
}

// `memory`: prints the resident memory then, the floor under the program's idle figure.
// `list`: also runs the orders panel's opening statements bare and reads the rows a screen
// shows, the engine's part of the program's start-up.
int bareChild(int argc, char** argv, const QString& database, bool memory, bool list = false) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(900, 600);
  window.show();
  db::Database attachment;
  attachment.setDatabaseName(database);
  attachment.open();
  if (list) {
    db::Transaction tr(attachment, db::Transaction::Mode::ReadCommittedRead);
    const QStringList statements = monthListStatements();
    db::Query rows(tr, {statements[0]});
    rows.open();
    rows.fetchMore(40);
    db::Query count(tr, {statements[1]});
    count.open();
  }
  QCoreApplication::processEvents();
  if (memory) {
    std::printf("memory %lld\n", static_cast<long long>(residentKb()));
    return 0;
  }
  ready();
  return 0;
}

}  // namespace

namespace bench {

void startup(Table& table, const QString& path, const QString& workFolder) {
  const QString folder = QDir(workFolder).filePath("station");
  QDir(folder).mkpath("dados");
  QFile config(folder + "/config.ini");
  if (!config.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(config.fileName()));
  QTextStream(&config) << path << "\nmicro=1\n" << folder << "/dados/\n";
  config.close();

  QList<double> program{1e300};
  double bare = 1e300;
  double bareWithList = 1e300;
  for (int run = 0; run < kRuns; ++run) {
    const QList<double> p = readyAfter({"program", folder});
    if (p[0] < program[0]) program = p;
    bare = std::min(bare, readyAfter({"bare", path})[0]);
    bareWithList = std::min(bareWithList, readyAfter({"bare-list", path})[0]);
  }
  table.addAtMost("start-up to the orders list (100k orders)", program[0], bare, 1.5);
  // The floor the engine sets: the same bare window and attachment, and the panel's statements
  // run bare on it.
  table.addAtMost("  against the bare window, attachment and the list's own statements", program[0],
                  bareWithList, 1.5);
  // Where the best start-up spent its time.
  table.add(
      {"  of which: process and application object", duration(program.value(1)), "", "", "", ""});
  table.add({"  of which: application objects and main window made",
             duration(program.value(2) - program.value(1)), "", "", "", ""});
  table.add({"  of which: main window shown with the orders list",
             duration(program[0] - program.value(2)), "", "", "", ""});

  qint64 started = 0;
  const QStringList out = runChild({"memory", folder}, started);
  if (out.value(0) != "memory") qFatal("the memory child said nothing");
  const qint64 idleKb = out.value(1).toLongLong();
  const QStringList floor = runChild({"bare-memory", path}, started);
  if (floor.value(0) != "memory") qFatal("the bare memory child said nothing");
  const double idleMb = idleKb / 1024.0;
  constexpr double kIdleAtMostMb = 80;
  table.add({"memory: idle after start-up (reference: a bare window and one attachment)",
             QString("%1 MB").arg(idleMb, 0, 'f', 1),
             QString("%1 MB").arg(floor.value(1).toLongLong() / 1024.0, 0, 'f', 1), "",
             QString("<= %1 MB").arg(kIdleAtMostMb), idleMb <= kIdleAtMostMb ? "yes" : "NO"});
  // The engine's part, the list's statement run bare in a process of its own: a sort of every
  // order held while the list is open is no memory of the program's.
  const QStringList bareList = runChild({"bare-list-memory", path}, started);
  if (bareList.value(0) != "memory") qFatal("the bare list child said nothing");
  const auto aboveMb = [](const QStringList& figures, int at) {
    return QString("+%1 MB").arg(
        (figures.value(at).toLongLong() - figures.value(1).toLongLong()) / 1024.0, 0, 'f', 1);
  };
  constexpr double kAtMostMb = 50;
  const auto row = [&](const QString& measure, int at) {
    const double above = (out.value(at).toLongLong() - idleKb) / 1024.0;
    table.add({measure, aboveMb(out, at), "bare statement " + aboveMb(bareList, at), "",
               QString("<= %1 MB").arg(kAtMostMb), above <= kAtMostMb ? "yes" : "NO"});
  };
  row(QString("memory: list of all %1 orders opened (above idle %2 MB)")
          .arg(out.value(4))
          .arg(idleMb, 0, 'f', 1),
      2);
  row(QString("memory: list of all %1 orders, every row fetched").arg(out.value(4)), 3);
}

int child(int argc, char** argv) {
  if (argc < 4) return 2;
  const QString kind = QString::fromLocal8Bit(argv[2]);
  const QString arg = QString::fromLocal8Bit(argv[3]);
  if (kind == "program") return programChild(argc, argv, arg, false);
  if (kind == "memory") return programChild(argc, argv, arg, true);
  if (kind == "bare") return bareChild(argc, argv, arg, false);
  if (kind == "bare-list") return bareChild(argc, argv, arg, false, true);
  if (kind == "bare-memory") return bareChild(argc, argv, arg, true);
  if (kind == "bare-list-memory") return bareListChild(argc, argv, arg);
  return 2;
}

}  // namespace bench
