// Two stations on one database through the Firebird server on loopback.
#include <QElapsedTimer>
#include <QtTest/QtTest>

#include "db/DbError.h"
#include "db/Query.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmClientes.h"
#include "support/TestDatabase.h"

namespace {

struct Station {
  db::WorkingDatabase* wdb = new db::WorkingDatabase;
  TDmClientes clientes;
  TDmCategorias categorias{*wdb};
  Station(const QString& name, const QString& password)
      : clientes(wdb, [=] {
          return QStringList{name, "micro=1", "/", password};
        }) {}
};

}  // namespace

class TstStationsServer : public QObject {
  Q_OBJECT

  testsupport::Server server_ = testsupport::Server::fromEnvironment();
  std::unique_ptr<QTemporaryDir> dir_;
  QString name_;

 private slots:
  void init() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    dir_ = std::make_unique<QTemporaryDir>();
    name_ = server_.createDatabase(*dir_);
  }

  void updateOfARowAnotherStationHoldsFailsAtOnce() {
    Station a(name_, server_.password), b(name_, server_.password);
    const int key = a.categorias.Insere_Altera_Categoria(false, true, {{"nome", "A"}}, 0, false);
    a.categorias.Insere_Altera_Categoria(false, false, {{"nome", "A1"}}, key,
                                         true);  // not committed
    try {
      b.categorias.Insere_Altera_Categoria(false, true, {{"nome", "B1"}}, key, true);
      QFAIL("the second station overwrote a row the first one holds");
    } catch (const db::DbError& e) {
      QCOMPARE(e.kind(), db::DbError::Kind::Conflict);
    }
    // Readers are not blocked and see the last committed version.
    b.categorias.Atualiza_Lista_Categorias(" where cod_categoria<>-10", "order by nome");
    QCOMPARE(b.categorias.Qy_lista.asString("nome"), QString("A"));
    a.wdb->Trans_Up.commit();
    b.categorias.Insere_Altera_Categoria(false, true, {{"nome", "B1"}}, key, true);
    a.categorias.Atualiza_Lista_Categorias(" where cod_categoria<>-10", "order by nome");
    QCOMPARE(a.categorias.Qy_lista.asString("nome"), QString("B1"));
  }

  void twoStationsInsertingAtOnceEachGetTheirOwnKey() {
    Station a(name_, server_.password), b(name_, server_.password);
    // Both inserts are in flight before either commits.
    const int ka = a.categorias.Insere_Altera_Categoria(false, false, {{"nome", "DE A"}}, 0, false);
    const int kb = b.categorias.Insere_Altera_Categoria(false, false, {{"nome", "DE B"}}, 0, false);
    QVERIFY(ka != kb);
    a.wdb->Trans_Up.commit();
    b.wdb->Trans_Up.commit();
    db::Query q(a.wdb->Trans, {"select nome from categorias where cod_categoria = :k"});
    q.setParam("k", ka);
    q.open();
    QCOMPARE(q.asString("nome"), QString("DE A"));
    q.setParam("k", kb);
    q.open();
    QCOMPARE(q.asString("nome"), QString("DE B"));
  }

  // The client code typed at one station and saved meanwhile by another: said in Portuguese,
  // nothing written.
  void clientCodeTakenByAnotherStation() {
    Station a(name_, server_.password), b(name_, server_.password);
    b.clientes.Insere_Altera_Cliente(false, true, {{"nome", "DA ESTACAO B"}}, 123, false);
    try {
      a.clientes.Insere_Altera_Cliente(false, true, {{"nome", "DA ESTACAO A"}}, 123, false);
      QFAIL("the taken code was written");
    } catch (const db::DbError& e) {
      QCOMPARE(e.kind(), db::DbError::Kind::DuplicateKey);
      QCOMPARE(e.text(),
               QString::fromUtf8("O código de cliente 123 já está em uso por outra estação."));
    }
    a.wdb->Trans_Up.rollback();
    db::Query q(a.wdb->Trans, {"select nome from clientes"});
    q.open();
    q.fetchAll();
    QCOMPARE(q.rowCount(), 1);
    QCOMPARE(q.asString("nome"), QString("DA ESTACAO B"));
  }

  void wrongPasswordIsAConnectionError() {
    Station a(name_, "errada");
    try {
      a.categorias.Get_Max();
      QFAIL("a wrong password connected");
    } catch (const db::DbError& e) {
      QCOMPARE(e.kind(), db::DbError::Kind::Connection);
    }
  }
};

QTEST_GUILESS_MAIN(TstStationsServer)
#include "tst_stations_server.moc"
