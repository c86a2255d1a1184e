// The engine's errors as the user reads them: provoked on a real embedded database, each
// message begins with a Portuguese sentence saying what happened and what to do, and the
// engine's own text follows for the technician. Also what the error dialog at the event loop
// shows for an error no screen handled.
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <new>
#include <stdexcept>

#include "app/OrdaloApplication.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/WorkingDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using db::DbError;
using db::Query;

namespace {

const char* const kTooBig = "Um valor numérico ficou grande demais para o banco de dados.";

// A loopback port nothing listens on: bound for a moment to take it, then closed.
int closedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&a), len) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  if (fd >= 0) close(fd);
  return port;
}

template <class F>
DbError errorOf(F&& f) {
  try {
    f();
  } catch (const DbError& e) {
    return e;
  }
  return DbError(DbError::Kind::Other, QString());
}

// The Portuguese sentence first, then a blank line and the engine's own text.
void verifyMessage(const DbError& e, const QString& sentence) {
  QVERIFY2(e.text().startsWith(sentence), qPrintable(e.text()));
  QVERIFY2(!e.engineText().isEmpty(), qPrintable(e.text()));
  QVERIFY2(e.text().endsWith("\n\n" + e.engineText()), qPrintable(e.text()));
}

}  // namespace

class TstEngineErrors : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QString database_;
  std::unique_ptr<db::WorkingDatabase> wdb_;

 private slots:
  void init() {
    database_ = testsupport::freshDatabase(dir_.path());
    wdb_ = std::make_unique<db::WorkingDatabase>();
    wdb_->Db.setDatabaseName(database_);
  }
  void cleanup() { wdb_.reset(); }

  void statementErrors_data() {
    QTest::addColumn<QStringList>("setup");  // committed first
    QTest::addColumn<QString>("held");       // left uncommitted by another station
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("floating-point overflow")
        << QStringList() << QString() << "select 1e300 * 1e300 from rdb$database"
        << QString::fromUtf8(kTooBig);
    QTest::newRow("money beyond its column")
        << QStringList{"create table t (valor numeric(9,2))"} << QString()
        << "insert into t (valor) values (99999999)" << QString::fromUtf8(kTooBig);
    QTest::newRow("division by zero")
        << QStringList() << QString() << "select 1 / 0 from rdb$database"
        << QString::fromUtf8("Um cálculo do banco de dados dividiu por zero.");
    QTest::newRow("text longer than its column")
        << QStringList() << QString()
        << "insert into categorias (nome) values ('" + QString(71, 'A') + "')"
        << QString::fromUtf8("Um texto é mais longo do que o campo aceita.");
    QTest::newRow("text that is no number")
        << QStringList() << QString() << "select cast('doze' as integer) from rdb$database"
        << QString::fromUtf8("Um valor informado não pôde ser lido como número ou data.");
    QTest::newRow("an order code taken")
        << QStringList{"insert into pedidos (cod_pedido, micro) values (7, '1')"} << QString()
        << "insert into pedidos (cod_pedido, micro) values (7, '1')"
        << QString::fromUtf8(
               "Já existe um registro com este valor em um campo que não pode se "
               "repetir.");
    QTest::newRow("a required column left empty")
        << QStringList() << QString() << "insert into pedidos (cod_pedido) values (8)"
        << QString::fromUtf8(
               "Um campo obrigatório ficou sem valor ou recebeu um valor que não "
               "é aceito.");
    QTest::newRow("a reference to a row that is not there")
        << QStringList{"create table pai (id integer not null primary key)",
                       "create table filho (pai integer references pai (id))"}
        << QString() << "insert into filho (pai) values (5)"
        << QString::fromUtf8("Este registro está ligado a outros registros do banco de dados.");
    QTest::newRow("a value outside the rules")
        << QStringList{"create table faixa (v integer check (v > 0))"} << QString()
        << "insert into faixa (v) values (-1)"
        << QString::fromUtf8("Um valor não atende às regras do banco de dados.");
    QTest::newRow("a row being changed at another station")
        << QStringList{"insert into categorias (cod_categoria, nome) values (1, 'A')"}
        << "update categorias set nome = 'B' where cod_categoria = 1"
        << "update categorias set nome = 'C' where cod_categoria = 1"
        << QString::fromUtf8("Este registro está sendo alterado em outra estação.");
    // The change file of a backup lies on a device that is always full.
    QTest::newRow("full disk") << QStringList{"alter database add difference file '/dev/full'"}
                               << QString() << "alter database begin backup"
                               << QString::fromUtf8(
                                      "Não há espaço livre no disco do banco de "
                                      "dados.");
  }
  void statementErrors() {
    QFETCH(QStringList, setup);
    QFETCH(QString, held);
    QFETCH(QString, sql);
    QFETCH(QString, sentence);
    if (!setup.isEmpty()) testsupport::runSql(database_, setup);
    db::WorkingDatabase other;
    other.Db.setDatabaseName(database_);
    std::unique_ptr<Query> holding;
    if (!held.isEmpty()) {
      holding = std::make_unique<Query>(other.Trans_Up, QStringList{held});
      holding->execute();
    }
    Query q(wdb_->Trans_Up, {sql});
    const DbError e = errorOf([&] {
      q.execute();
      wdb_->Trans_Up.commit();  // some statements take effect only here
    });
    verifyMessage(e, sentence);
    // Nothing was lost with the error: the database still answers.
    wdb_->Trans_Up.rollback();
    Query count(wdb_->Trans, {"select count(*) from categorias"});
    count.open();
    QVERIFY(count.value(0, 0).isValid());
  }

  void connectionErrors_data() {
    QTest::addColumn<QString>("name");  // what the configuration names
    QTest::addColumn<QString>("sentence");
    QTest::newRow("a database file that is not there")
        << dir_.filePath("nada/base.gdb")
        << QString::fromUtf8("O arquivo do banco de dados não foi encontrado.");
    testsupport::writeLines(dir_.path(), "texto.gdb",
                            QStringList(2000, "isto não é um banco de dados"));
    QTest::newRow("a file that is no database")
        << dir_.filePath("texto.gdb")
        << QString::fromUtf8("O arquivo configurado não é um banco de dados válido.");
    QTest::newRow("no server on that port")
        << QString("127.0.0.1/%1:%2").arg(closedPort()).arg(dir_.filePath("base.gdb"))
        << QString::fromUtf8("Não foi possível comunicar com o servidor do banco de dados.");
  }
  void connectionErrors() {
    QFETCH(QString, name);
    QFETCH(QString, sentence);
    db::Database other;
    other.setDatabaseName(name);
    const DbError e = errorOf([&] { other.open(); });
    QCOMPARE(e.kind(), DbError::Kind::Connection);
    verifyMessage(e, sentence);
    QVERIFY(!other.isConnected());
  }

  // A click whose handler fails with nobody to catch the error: the error dialog shows the
  // Portuguese sentence first, and the program goes on.
  void uncaughtErrorsReachTheDialogInPortuguese_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("an engine error") << "engine" << QString::fromUtf8(kTooBig);
    QTest::newRow("no memory") << "memory"
                               << QString::fromUtf8("Faltou memória para concluir a operação.");
    QTest::newRow("any other error")
        << "other"
        << QString::fromUtf8("Ocorreu um erro inesperado e a operação foi interrompida.");
  }
  void uncaughtErrorsReachTheDialogInPortuguese() {
    QFETCH(QString, failure);
    QFETCH(QString, sentence);
    testsupport::ScriptedDialogs dialogs;
    QPushButton button("Calcular");
    connect(&button, &QPushButton::clicked, this, [&] {
      if (failure == "engine") {
        Query q(wdb_->Trans, {"select 1e300 * 1e300 from rdb$database"});
        q.open();
      } else if (failure == "memory") {
        throw std::bad_alloc();
      } else {
        throw std::out_of_range("no text element named LbTotal");
      }
    });
    button.show();
    // The release that threw counts as not handled.
    QTest::ignoreMessage(QtWarningMsg,
                         "Mouse event \"MouseRelease\" not accepted by receiving widget");
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].kind, DialogService::Kind::Error);
    QVERIFY2(dialogs.shown[0].text.startsWith(sentence), qPrintable(dialogs.shown[0].text));
    if (failure == "other")
      QVERIFY(dialogs.shown[0].text.endsWith("\n\nno text element named LbTotal"));
    // The program goes on: the database still answers.
    Query q(wdb_->Trans, {"select count(*) from categorias"});
    q.open();
    QCOMPARE(q.value(0, 0).toInt(), 0);
  }
};

int main(int argc, char** argv) {
  // The program's own application object: an error of a click reaches the user as it does in
  // the program.
  OrdaloApplication app(argc, argv);
  QTEST_SET_MAIN_SOURCE_PATH
  TstEngineErrors test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_engine_errors.moc"
