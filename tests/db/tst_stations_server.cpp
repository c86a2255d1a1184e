// Two stations on one database through the Firebird server on loopback: their data modules,
// and a row held by one station while the other saves it through its windows.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include "app/OrdaloApplication.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmClientes.h"
#include "registers/TDmVendedores.h"
#include "registers/TFCad_Clientes.h"
#include "registers/TFrClientes.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/ServerStation.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

const QString kHeld = QString::fromUtf8(
    "Este registro está sendo alterado em outra estação. A alteração não foi gravada; tente "
    "novamente quando a outra estação terminar.");

// Runs a statement in `wdb`'s write transaction; committed unless told.
void run(db::WorkingDatabase& wdb, const QString& sql, bool commit = true) {
  db::Query q(wdb.Trans_Up, {sql});
  q.execute();
  q.close();
  if (commit) wdb.Trans_Up.commit();
}

struct ModuleStation {
  db::WorkingDatabase* wdb = new db::WorkingDatabase;
  TDmClientes clientes;
  TDmCategorias categorias{*wdb};
  ModuleStation(const QString& name, const QString& password)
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
    ModuleStation a(name_, server_.password), b(name_, server_.password);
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
    QCOMPARE(b.categorias.currentRow().value("nome").toString(), QString("A"));
    a.wdb->Trans_Up.commit();
    b.categorias.Insere_Altera_Categoria(false, true, {{"nome", "B1"}}, key, true);
    a.categorias.Atualiza_Lista_Categorias(" where cod_categoria<>-10", "order by nome");
    QCOMPARE(a.categorias.currentRow().value("nome").toString(), QString("B1"));
  }

  void twoStationsInsertingAtOnceEachGetTheirOwnKey() {
    ModuleStation a(name_, server_.password), b(name_, server_.password);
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
    ModuleStation a(name_, server_.password), b(name_, server_.password);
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
    ModuleStation a(name_, "errada");
    try {
      a.categorias.Get_Max();
      QFAIL("a wrong password connected");
    } catch (const db::DbError& e) {
      QCOMPARE(e.kind(), db::DbError::Kind::Connection);
    }
  }

  // Station B has changed a client and not committed. Station A alters the same client in its
  // client form: the save is refused at once with a message in Portuguese, the form keeps
  // what was typed, the stored row stays as it was; once B lets go, saving again writes it.
  void rowHeldByAnotherStationThroughTheClientForm() {
    ScriptedDialogs dialogs;
    ServerStation a(name_, server_.password, "1");
    ServerStation b(name_, server_.password, "2");
    db::WorkingDatabase& wa = a.app->clientes()->workingDatabase();
    db::WorkingDatabase& wb = b.app->clientes()->workingDatabase();
    run(wa, "insert into vendedores (nome) values ('VENDEDOR')");
    run(wa,
        "insert into clientes (cod_cliente, nome, tipo, cod_vendedor, cidade, status) "
        "values (1, "
        "'ORIGINAL', 'A', 1, 'CANOAS', 'ATIVO')");
    a.app->vendedores()->Abre_Vendedores();
    run(wb, "update clientes set nome = 'DE B' where cod_cliente = 1", false);

    auto panel = makePanel<TFrClientes>(*a.app, "FrClientes");
    QVERIFY(panel);
    selectRow(panel->grid(), 0);
    dialogs.clear();
    qint64 refusedIn = -1;
    QStringList refusal;
    QString kept, stored;
    bool open = false, closed = false;
    QVERIFY(whileModal<TFCad_Clientes>([&] { click(panel.get(), "BtAlterar"); },
                                       [&](TFCad_Clientes* form) {
                                         type(form, "EdNome", "NOVO NOME");
                                         QElapsedTimer timer;
                                         timer.start();
                                         click(form, "Btconfirma");
                                         refusedIn = timer.elapsed();
                                         refusal = dialogs.texts();
                                         open = form->isVisible();
                                         kept = text(form, "EdNome");
                                         db::Query now(wa.Trans, {"select nome from clientes"});
                                         now.open();
                                         stored = now.value(0, 0).toString();
                                         now.close();
                                         wb.Trans_Up.rollback();
                                         click(form, "Btconfirma");
                                         closed = !form->isVisible();
                                       }));
    QCOMPARE(refusal.size(), 1);
    QVERIFY2(refusal[0].startsWith(kHeld), qPrintable(refusal[0]));
    // Refused by the lock at once, not after a wait for the other station.
    QVERIFY2(refusedIn < 10000, qPrintable(QString::number(refusedIn)));
    QVERIFY(open);
    QCOMPARE(kept, QString("NOVO NOME"));
    QCOMPARE(stored, QString("ORIGINAL"));
    QVERIFY(closed);
    QCOMPARE(dialogs.texts(), refusal);
    db::Query q(wb.Trans, {"select nome || ':' || cidade from clientes"});
    q.open();
    QCOMPARE(q.value(0, 0).toString(), QString("NOVO NOME:CANOAS"));
    q.close();
    // The panel goes on: it lists the saved name.
    QCOMPARE(listed(*panel, "nome"), QStringList{"NOVO NOME"});
  }
};

int main(int argc, char** argv) {
  // The program's own application object: an error of a click reaches the user as it does
  // in the program.
  OrdaloApplication app(argc, argv);
  QTEST_SET_MAIN_SOURCE_PATH
  TstStationsServer test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_stations_server.moc"
