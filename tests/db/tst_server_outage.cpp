// A server that goes away while the program runs, and one that never answers.
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest/QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/AppObjects.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmClientes.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

namespace {

const QString kLost = QString::fromUtf8(
    "A conexão com o banco de dados foi perdida (o servidor pode ter sido reiniciado). A operação "
    "não foi concluída e o que ela ainda não tinha gravado foi descartado. A próxima ação conecta "
    "de novo.");

// A port on loopback that accepts connections (the system does, into the backlog) and
// never answers.
struct FrozenPort {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  FrozenPort() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(fd, 8) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return;
    port = ntohs(a.sin_port);
  }
  ~FrozenPort() {
    if (fd >= 0) close(fd);
  }
};

struct ServerStation {
  db::WorkingDatabase* wdb = new db::WorkingDatabase;
  TDmClientes clientes;
  TDmCategorias categorias{*wdb};
  ServerStation(const QString& name, const QString& password)
      : clientes(wdb, [=] {
          return QStringList{name, "micro=1", "/", password};
        }) {}
  int count() {
    db::Query q(wdb->Trans, {"select count(*) from categorias"});
    q.open();
    return q.value(0, 0).toInt();
  }
};

// Runs the server script of the test command; false with its output when it fails.
bool serverScript(const QString& command, QString& output) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start("bash", {qEnvironmentVariable("ORDALO_SOURCE_DIR") + "/scripts/firebird-server.sh",
                   command, qEnvironmentVariable("ORDALO_FB_SERVER_STATE")});
  const bool ok =
      p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  output = QString::fromLocal8Bit(p.readAll());
  return ok;
}

}  // namespace

class TstServerOutage : public QObject {
  Q_OBJECT

  testsupport::Server server_ = testsupport::Server::fromEnvironment();

  // Stops and starts the server that the test command started; its output when it fails.
  static QString restartServer() {
    QString out;
    if (!serverScript("stop", out) || !serverScript("start", out))
      return out.isEmpty() ? "failed" : out;
    return {};
  }

 private slots:
  void restartedServerIsReconnected() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    if (!QFile::exists(qEnvironmentVariable("ORDALO_FB_SERVER_STATE") + "/pid"))
      QSKIP("the server on 127.0.0.1:3050 was not started by the test command: not restarting it");
    QTemporaryDir dir;
    const QString name = server_.createDatabase(dir);
    ServerStation s(name, server_.password);
    s.categorias.Insere_Altera_Categoria(false, true, {{"nome", "SALVA"}}, 0, false);
    // Written, not committed: lost with the server, and never reported as saved.
    s.categorias.Insere_Altera_Categoria(false, false, {{"nome", "PENDENTE"}}, 0, false);
    QCOMPARE(s.count(), 1);

    QString failure = restartServer();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    try {
      s.categorias.Atualiza_Lista_Categorias(" where cod_categoria<>-10", "order by nome");
      QFAIL("a lost connection with a write pending went unnoticed");
    } catch (const db::DbError& e) {
      QCOMPARE(e.kind(), db::DbError::Kind::Connection);
      QVERIFY2(e.text().startsWith(kLost), qPrintable(e.text()));
    }
    QVERIFY(!s.wdb->Db.isConnected());
    // The next action connects again and finds only what was committed.
    QCOMPARE(s.categorias.Atualiza_Lista_Categorias(" where cod_categoria<>-10", "order by nome"),
             1);
    QCOMPARE(s.categorias.Qy_lista.asString("nome"), QString("SALVA"));

    // With nothing pending, the first action after a restart simply works.
    failure = restartServer();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    s.categorias.Insere_Altera_Categoria(false, true, {{"nome", "NOVA"}}, 0, false);
    QCOMPARE(s.count(), 2);
  }

  void frozenServerFailsStartUp() {
    FrozenPort frozen;
    QVERIFY(frozen.port > 0);
    QTemporaryDir dir;
    const QString exe = dir.path() + "/estacao";
    QDir(dir.path()).mkpath("estacao");
    const QString database = QString("127.0.0.1/%1:%2/base.gdb").arg(frozen.port).arg(dir.path());
    testsupport::writeLines(exe, "config.ini",
                            {database, "micro=1", dir.path() + "/", "masterkey", "2"});

    testsupport::ScriptedDialogs dialogs;
    QElapsedTimer timer;
    timer.start();
    AppObjects app(exe, dir.path() + "/ordalo_log2.txt");
    QVERIFY(!app.create());
    // A generous bound: without the timeout the wait was minutes.
    QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(dialogs.texts(), QStringList{"Erro ao carregar base de dados."});
  }

  void connectTimeoutComesFromTheConfiguration_data() {
    QTest::addColumn<QString>("line5");
    QTest::addColumn<int>("seconds");
    QTest::newRow("absent") << QString() << 10;
    QTest::newRow("given") << "25" << 25;
    QTest::newRow("not a number") << "x" << 10;
    QTest::newRow("zero") << "0" << 10;
  }
  void connectTimeoutComesFromTheConfiguration() {
    QFETCH(QString, line5);
    QFETCH(int, seconds);
    db::WorkingDatabase* wdb = new db::WorkingDatabase;
    TDmClientes clientes(wdb, [=] {
      QStringList lines{"/nada/base.gdb", "micro=1", "/", ""};
      if (!line5.isNull()) lines << line5;
      return lines;
    });
    try {
      wdb->Db.open();
    } catch (const db::DbError&) {
      // No such database; only the settings it was tried with matter here.
    }
    QCOMPARE(wdb->Db.connectTimeout(), seconds);
  }
};

QTEST_MAIN(TstServerOutage)
#include "tst_server_outage.moc"
