// Two stations confirming orders at the same moment on one database through the Firebird
// server: real order codes never repeat, whichever station takes them.
#include <QDir>
#include <QtTest/QtTest>
#include <atomic>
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
    const int temp = pedidos().get_cod_temp();
    db::WorkingDatabase& wdb = pedidos().workingDatabase();
    db::Query item(wdb.Trans_Up, {"insert into items_pedidos (cod_pedido, micro, cod_produto, "
                                  "quantidade, preco) values (:c, :m, 1, 1, 10)"});
    item.setParam("c", temp);
    item.setParam("m", micro());
    item.execute();
    item.close();
    wdb.Trans_Up.commit();
    return temp;
  }
  int confirm(int temp) {
    OrderHeader h;
    h.cod_cliente = 1;
    h.cod_representada = 1;
    h.cod_transportadora = 1;
    return pedidos().Insere_Pedido(h, temp, micro(), true);
  }
  QStringList column(const QString& sql) {
    db::Query q(pedidos().workingDatabase().Trans, {sql});
    q.open();
    q.fetchAll();
    QStringList values;
    for (int row = 0; row < q.rowCount(); ++row) values << q.value(row, 0).toString();
    q.close();
    return values;
  }
};

}  // namespace

class TstOrdersServer : public QObject {
  Q_OBJECT

  Server server_ = Server::fromEnvironment();

 private slots:
  // While one station holds the counter between its insert and its commit, the other
  // fails at once; after a bounded number of attempts it gives up with nothing written,
  // and confirming again takes the next code.
  void heldCounterMakesTheOtherWait() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    QTemporaryDir folder;
    const QString database = server_.createDatabase(folder);
    OrderStation a(database, server_.password, "1");
    OrderStation b(database, server_.password, "2");
    const int tempA = a.typeOrder();
    const int tempB = b.typeOrder();
    QVERIFY(tempA != tempB);
    int attempts = 0;
    b.pedidos().pause = [&](int attempt) { attempts = attempt; };
    bool refused = false;
    a.pedidos().beforeCommit = [&] {
      try {
        b.confirm(tempB);
      } catch (const db::DbError& e) {
        refused = e.kind() == db::DbError::Kind::Conflict;
      }
    };
    QCOMPARE(a.confirm(tempA), 1);
    a.pedidos().beforeCommit = nullptr;
    QVERIFY(refused);
    QCOMPARE(attempts, TDmPedidos::kCodeAttempts - 1);
    QCOMPARE(b.column("select cod_pedido || '-' || micro from pedidos order by 1"),
             QStringList{"1-1"});
    QCOMPARE(b.confirm(tempB), 2);
    QCOMPARE(b.column("select cod_pedido || '-' || micro || ':' || "
                      "(select count(*) from items_pedidos i where i.cod_pedido = p.cod_pedido "
                      "and i.micro = p.micro) from pedidos p order by 1"),
             (QStringList{"1-1:1", "2-2:1"}));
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
    std::atomic<int> failures{0};
    const auto work = [&](OrderStation* s) {
      try {
        for (int i = 0; i < kOrders; ++i) s->confirm(s->typeOrder());
      } catch (const std::exception&) {
        ++failures;
      }
    };
    std::thread first(work, &a);
    std::thread second(work, &b);
    first.join();
    second.join();
    QCOMPARE(failures.load(), 0);
    const QStringList codes = a.column("select cod_pedido from pedidos order by cod_pedido");
    QStringList expected;
    for (int code = 1; code <= 2 * kOrders; ++code) expected << QString::number(code);
    QCOMPARE(codes, expected);
    QCOMPARE(a.column("select count(*) from items_pedidos where cod_pedido < 0"), QStringList{"0"});
    QCOMPARE(a.column("select cod_pedido from opcoes"), QStringList{QString::number(2 * kOrders)});
  }
};

QTEST_MAIN(TstOrdersServer)
#include "tst_orders_server.moc"
