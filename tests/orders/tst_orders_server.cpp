// Stations confirming orders at the same moment on one database through the Firebird server:
// real order codes never repeat, whichever station takes them, and every order keeps its own
// items. Two stations as threads of this program, then four as programs of their own.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <map>
#include <thread>

#include "app/AppObjects.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "orders/TDmPedidos.h"
#include "registers/TDmClientes.h"
#include "support/ServerStation.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

// A station of the served database that types and confirms orders.
struct OrderStation : ServerStation {
  using ServerStation::ServerStation;

  TDmPedidos& pedidos() { return *app->pedidos(); }
  QString micro() const { return QString(app->station().micro); }

  // A new order with one item under a fresh temporary code, as the form leaves it.
  int typeOrder() {
    // The micro goes with the code from here on: confirm() must be given the temporary code
    // together with the same micro, since items are matched by both columns.
    const int temp = pedidos().get_cod_temp(micro());
    db::WorkingDatabase& wdb = pedidos().workingDatabase();
    db::Query item(wdb.Trans_Up, {"insert into items_pedidos (cod_pedido, micro, cod_produto, "
                                  "quantidade, preco) values (:c, :m, 1, 1, 10)"});
    item.setParam("c", temp);
    item.setParam("m", micro());
    item.execute();
    item.close();
    // The item is committed before the code is returned, so confirm() starts from stored rows and
    // a refused confirmation can't take the typed item away with it.
    wdb.Trans_Up.commit();
    return temp;
  }
  // Turns the temporary code into a real one and returns the real one; the first confirmation on a
  // new database gives 1. A DbError from the data module passes straight to the caller, which is
  // how the tests see a refusal.
  int confirm(int temp) {
    OrderHeader h;
    h.cod_cliente = 1;
    h.cod_representada = 1;
    h.cod_transportadora = 1;
    return pedidos().Insere_Pedido(h, temp, micro(), true);
  }
  // Reads the first field of each row as text, in the order the query gives, so a whole result can
  // be compared with one string list. No rows give an empty list.
  QStringList column(const QString& sql) {
    db::Query q(pedidos().workingDatabase().Trans, {sql});
    q.open();
    // The loop below runs up to rowCount(), so the whole result is fetched first.
    q.fetchAll();
    QStringList values;
    for (int row = 0; row < q.rowCount(); ++row) values << q.value(row, 0).toString();
    q.close();
    return values;
  }
};

}  // namespace

// Each test builds its own database and stations, so codes start again from 1 in each and no test
// depends on another having run.
class TstOrdersServer : public QObject {
  Q_OBJECT

  Server server_ = Server::fromEnvironment();

 private slots:
  // While one station holds the counter between its insert and its commit, the other
  // fails at once; after a bounded number of attempts it gives up with nothing written,
  // and confirming again takes the next code.
  void heldCounterMakesTheOtherWait() {
    // QFAIL also returns from the test, so nothing below runs without a server, and the run counts
    // as failed rather than skipped.
    if (!server_.available) QFAIL(qPrintable(server_.error));
    // Declared before the stations because locals are destroyed in reverse order: both stations
    // are gone before the folder is removed.
    QTemporaryDir folder;
    const QString database = server_.createDatabase(folder);
    OrderStation a(database, server_.password, "1");
    OrderStation b(database, server_.password, "2");
    const int tempA = a.typeOrder();
    const int tempB = b.typeOrder();
    QVERIFY(tempA != tempB);
    int attempts = 0;
    // Takes the place of the wait between two attempts: it only notes the attempt number, so the
    // retries follow each other without delay.
    b.pedidos().pause = [&](int attempt) { attempts = attempt; };
    bool refused = false;
    // The hook runs inside A's confirm, on the same thread, with A's transaction still open. B's
    // whole confirmation therefore falls into that gap each time, without threads or timing. B
    // must not block on A here: A can't commit until the hook returns, so a waiting lock would
    // never end.
    a.pedidos().beforeCommit = [&] {
      try {
        b.confirm(tempB);
      } catch (const db::DbError& e) {
        // Another kind of database error leaves the flag false, and so does a confirmation that
        // succeeds; both make the check below fail.
        refused = e.kind() == db::DbError::Kind::Conflict;
      }
    };
    QCOMPARE(a.confirm(tempA), 1);
    // The hook is removed once the conflict has been staged, so that a later confirm of A would
    // not start another one of B.
    a.pedidos().beforeCommit = nullptr;
    QVERIFY(refused);
    // The last number passed to pause is one below the limit: there is no pause after the final
    // attempt, which ends in the exception.
    QCOMPARE(attempts, TDmPedidos::kCodeAttempts - 1);
    // Code and micro are joined with a hyphen, so "1-1" is code 1 of station 1. A second entry
    // would mean that B's refused attempt had left an order behind.
    QCOMPARE(b.column("select cod_pedido || '-' || micro from pedidos order by 1"),
             QStringList{"1-1"});
    // The same temporary code is used again, which works only if the refusal left it and its item
    // in place. Getting 2 shows that the failed attempts used up no number.
    QCOMPARE(b.confirm(tempB), 2);
    // The subquery counts items by code and micro, so "2-2:1" reads as code 2, station 2, one
    // item.
    QCOMPARE(b.column("select cod_pedido || '-' || micro || ':' || "
                      "(select count(*) from items_pedidos i where i.cod_pedido = p.cod_pedido "
                      "and i.micro = p.micro) from pedidos p order by 1"),
             (QStringList{"1-1:1", "2-2:1"}));
    // The counter in opcoes holds the last code given out, not the next one.
    QCOMPARE(b.column("select cod_pedido from opcoes"), QStringList{"2"});
    QCOMPARE(b.column("select count(*) from temporario_pedidos"), QStringList{"0"});
  }

  // Both stations confirm orders as fast as they can at the same time.
  void concurrentConfirmationsNeverShareACode() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    QTemporaryDir folder;
    const QString database = server_.createDatabase(folder);
    OrderStation a(database, server_.password, "1");
    OrderStation b(database, server_.password, "2");
    constexpr int kOrders = 15;
    // Both threads may add to it, hence atomic. A station stops at its first exception, so this
    // counts stations that gave up, not orders.
    std::atomic<int> failures{0};
    // Exceptions are caught inside the thread function because one that leaves it would end the
    // whole program through std::terminate.
    const auto work = [&](OrderStation* s) {
      try {
        for (int i = 0; i < kOrders; ++i) s->confirm(s->typeOrder());
      } catch (const std::exception&) {
        ++failures;
      }
    };
    std::thread first(work, &a);
    std::thread second(work, &b);
    // Both joins come before the first QCOMPARE: a failed check returns at once, and destroying a
    // thread that is still joinable ends the program.
    first.join();
    second.join();
    QCOMPARE(failures.load(), 0);
    const QStringList codes = a.column("select cod_pedido from pedidos order by cod_pedido");
    QStringList expected;
    for (int code = 1; code <= 2 * kOrders; ++code) expected << QString::number(code);
    // Comparing with the full run 1 to 30 finds repeats and gaps alike.
    QCOMPARE(codes, expected);
    QCOMPARE(a.column("select count(*) from items_pedidos where cod_pedido < 0"), QStringList{"0"});
    QCOMPARE(a.column("select cod_pedido from opcoes"), QStringList{QString::number(2 * kOrders)});
  }

  // Four stations, each its own program, type and confirm their orders in the order form at
  // the same time. Every order arrives once, under a code of its own, with exactly the items
  // typed for it; no temporary code or item under one stays behind; the counter ends at the
  // number of orders.
  void fourStationProcessesConfirmAtOnce() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    constexpr int kStations = 4;
    constexpr int kOrders = 200;
    constexpr int kItems = 2;
    QTemporaryDir folder;
    const QString database = server_.createDatabase(folder);
    QStringList seed{"insert into representadas (cod_representada, nome) values (1, 'ALFA')",
                     "insert into transportadoras (cod_transportadora, nome) values (1, 'TRANS')",
                     "insert into produtos (cod_produto, cod_representada, codigo, descricao, "
                     "preco, preco_varejo) values (1, 1, 'P1', 'PARAFUSO', 10, 12)",
                     "insert into produtos (cod_produto, cod_representada, codigo, descricao, "
                     "preco, preco_varejo) values (2, 1, 'P2', 'PORCA', 20, 25)"};
    // Station m gets a client with its own number. arg() replaces both %1 markers, so 3 gives code
    // 3 and 'CLIENTE 3'.
    for (int m = 1; m <= kStations; ++m)
      seed << QString(
                  "insert into clientes (cod_cliente, nome, tipo) values (%1, 'CLIENTE %1', "
                  "'A')")
                  .arg(m);
    runSql(database, seed, server_.password);

    // Only the path is handed out here. The file is created once all stations have reported ready,
    // and its appearance is the common start signal.
    const QString startFile = folder.filePath("inicio");
    // QProcess can't be copied or moved, hence the pointers. Its destructor kills a program still
    // running, so a failed check leaves no station behind.
    std::vector<std::unique_ptr<QProcess>> stations;
    for (int m = 1; m <= kStations; ++m) {
      auto p = std::make_unique<QProcess>();
      p->setProcessChannelMode(QProcess::MergedChannels);
      p->start(ORDER_STATION_PROGRAM,
               {database, server_.password, QString::number(m), QString::number(kOrders),
                QString::number(kItems), startFile});
      stations.push_back(std::move(p));
    }
    QStringList output(kStations);
    for (int m = 0; m < kStations; ++m) {
      QProcess& p = *stations[m];
      QElapsedTimer waited;
      waited.start();
      // Output is added up because the word may arrive in pieces. The loop also ends after 120
      // seconds or when the program has stopped, and the check below then shows what it printed.
      while (!output[m].contains("pronta") && waited.elapsed() < 120000 &&
             p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(1000);
        output[m] += QString::fromUtf8(p.readAll());
      }
      QVERIFY2(output[m].contains("pronta"), qPrintable(output[m]));
    }
    QElapsedTimer timer;
    timer.start();
    {
      // The braces close the empty file at once; its existence is all that matters.
      QFile start(startFile);
      QVERIFY(start.open(QIODevice::WriteOnly));
    }
    for (int m = 0; m < kStations; ++m) {
      QProcess& p = *stations[m];
      // The 480 seconds are shared by all stations: if the first takes 300, the second has 180
      // left. Each still gets at least one second, even with the budget used up.
      const bool ended =
          p.waitForFinished(static_cast<int>(std::max<qint64>(1000, 480000 - timer.elapsed())));
      output[m] += QString::fromUtf8(p.readAll());
      if (!ended) p.kill();
      QVERIFY2(ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
               qPrintable(output[m]));
    }
    const double seconds = timer.elapsed() / 1000.0;
    for (int m = 0; m < kStations; ++m)
      QVERIFY2(output[m].contains(QString("confirmados %1 falhas 0").arg(kOrders)) &&
                   !output[m].contains("mensagem"),
               qPrintable(QString("estação %1:\n%2").arg(m + 1).arg(output[m])));

    // Each order by its tag, and where each typed item is.
    std::map<QString, QString> orderOfTag;  // tag -> code-micro
    int duplicates = 0;
    const QStringList orders = rowsOf(database,
                                      "select num_pedido_representada, cod_pedido, micro "
                                      "from pedidos",
                                      server_.password);
    for (const QString& row : orders) {
      const QStringList f = row.split('|');
      // emplace() keeps the first entry and reports false for a tag already present, so an order
      // stored twice is counted here.
      if (!orderOfTag.emplace(f[0], f[1] + '-' + f[2]).second) ++duplicates;
    }
    // Grouped by code without the micro: code 5 on station 1 and code 5 on station 2 count as a
    // repeat.
    const QStringList codes =
        rowsOf(database,
               "select cod_pedido, count(*) from pedidos group by cod_pedido having count(*) > 1",
               server_.password);
    duplicates += static_cast<int>(codes.size());
    std::map<QString, QStringList> placeOfItem;  // model -> code-micro of each copy
    const QStringList items =
        rowsOf(database, "select modelo, cod_pedido, micro from items_pedidos", server_.password);
    for (const QString& row : items) {
      const QStringList f = row.split('|');
      placeOfItem[f[0]] << f[1] + '-' + f[2];
    }
    int lost = 0, misplaced = 0;
    for (int m = 1; m <= kStations; ++m) {
      for (int i = 0; i < kOrders; ++i) {
        // The tag names station and order from zero, as in E3P17, and its items are E3P17I0 and
        // E3P17I1. The station program must write the same pattern.
        const QString tag = QString("E%1P%2").arg(m).arg(i);
        const auto order = orderOfTag.find(tag);
        // An order missing or stored under another station counts all its items as lost. The
        // hyphen makes the whole micro match, so "57-13" would not pass for station 3.
        if (order == orderOfTag.end() || !order->second.endsWith('-' + QString::number(m))) {
          lost += kItems;
          continue;
        }
        for (int k = 0; k < kItems; ++k) {
          // The place must be a list of exactly one entry. An item under another order and an item
          // stored twice both count as misplaced.
          const auto item = placeOfItem.find(QString("%1I%2").arg(tag).arg(k));
          if (item == placeOfItem.end())
            ++lost;
          else if (item->second != QStringList{order->second})
            ++misplaced;
        }
      }
    }
    // rdb$database is Firebird's one-row system table, used here to add three counts in one query.
    const int stray = rowsOf(database,
                             "select (select count(*) from items_pedidos where cod_pedido < 0) + "
                             "(select count(*) from pedidos where cod_pedido < 0) + "
                             "(select count(*) from temporario_pedidos) from rdb$database",
                             server_.password)
                          .value(0)
                          .toInt();
    const QStringList counter =
        rowsOf(database, "select min(cod_pedido), max(cod_pedido) from pedidos", server_.password);
    // Printed before the checks, since the first failed QCOMPARE would otherwise hide the other
    // figures.
    qInfo(
        "orders %lld, codes %s, items %lld, duplicates %d, lost %d, misplaced %d, stray %d, "
        "seconds %.1f",
        static_cast<long long>(orders.size()), qPrintable(counter.value(0).replace('|', "..")),
        static_cast<long long>(items.size()), duplicates, lost, misplaced, stray, seconds);

    constexpr int kAll = kStations * kOrders;
    QCOMPARE(orders.size(), kAll);
    QCOMPARE(duplicates, 0);
    // With 800 orders and no repeated code, a range from 1 to 800 leaves no room for a gap.
    QCOMPARE(counter, QStringList{QString("1|%1").arg(kAll)});
    QCOMPARE(items.size(), kAll * kItems);
    QCOMPARE(lost, 0);
    QCOMPARE(misplaced, 0);
    QCOMPARE(stray, 0);
    QCOMPARE(rowsOf(database, "select cod_pedido from opcoes", server_.password),
             QStringList{QString::number(kAll)});
  }
};

QTEST_MAIN(TstOrdersServer)
#include "tst_orders_server.moc"
