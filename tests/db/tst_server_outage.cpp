// A server that goes away while the program runs (its data modules, then its client panel
// and form), one that never answers, one that stops answering in the middle of a session, and
// the server's refusals as the user reads them.
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/AppObjects.h"
#include "app/OrdaloApplication.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmVendedores.h"
#include "registers/TFCad_Clientes.h"
#include "registers/TFrClientes.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/ServerStation.h"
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

// A TCP proxy on loopback to the server, in a thread of its own: the test's thread waits in
// the client library while a call goes through it. Told to stop forwarding, it keeps what
// arrives and sends nothing on, as a server (or the network to it) that stopped answering;
// connections are still accepted, as the machine's system does.
class Proxy : public QObject {
 public:
  Proxy() {
    moveToThread(&thread_);
    thread_.start();
    QMetaObject::invokeMethod(
        this, [this] { listen(); }, Qt::BlockingQueuedConnection);
  }
  ~Proxy() override {
    QMetaObject::invokeMethod(
        this, [this] { qDeleteAll(children()); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }
  int port() const { return port_; }
  void setForwarding(bool on) {
    forwarding_ = on;
    if (on) QMetaObject::invokeMethod(this, [this] { flush(); });
  }

 private:
  void listen() {
    auto* server = new QTcpServer(this);
    server->listen(QHostAddress::LocalHost);
    port_ = server->serverPort();
    connect(server, &QTcpServer::newConnection, this, [this, server] {
      while (QTcpSocket* client = server->nextPendingConnection()) {
        client->setParent(this);
        auto* upstream = new QTcpSocket(this);
        upstream->connectToHost(QHostAddress::LocalHost, 3050);
        pairs_.append(std::pair(QPointer(client), QPointer(upstream)));
        for (QTcpSocket* from : {client, upstream}) {
          QTcpSocket* to = from == client ? upstream : client;
          connect(from, &QTcpSocket::readyRead, this, [this] { flush(); });
          connect(from, &QTcpSocket::disconnected, to, &QTcpSocket::disconnectFromHost);
        }
      }
    });
  }
  void flush() {
    if (!forwarding_) return;
    for (const auto& [client, upstream] : pairs_) {
      if (!client || !upstream || !client->isOpen() || !upstream->isOpen()) continue;
      if (client->bytesAvailable() > 0) upstream->write(client->readAll());
      if (upstream->bytesAvailable() > 0) client->write(upstream->readAll());
    }
  }

  QThread thread_;
  std::atomic<bool> forwarding_{true};
  std::atomic<int> port_{0};
  QList<std::pair<QPointer<QTcpSocket>, QPointer<QTcpSocket>>> pairs_;
};

struct ServerStation {
  db::WorkingDatabase* wdb = new db::WorkingDatabase;
  TDmClientes clientes;
  TDmCategorias categorias{*wdb};
  // `more`: the configuration's optional lines after the password.
  ServerStation(const QString& name, const QString& password, const QStringList& more = {})
      : clientes(wdb, [=] {
          return QStringList{name, "micro=1", "/", password} + more;
        }) {}
  int count() {
    db::Query q(wdb->Trans, {"select count(*) from categorias"});
    q.open();
    return q.value(0, 0).toInt();
  }
};

template <class F>
db::DbError errorOf(F&& f) {
  try {
    f();
  } catch (const db::DbError& e) {
    return e;
  }
  return db::DbError(db::DbError::Kind::Other, "no error");
}

// Runs the server script of the test command: its exit code (-1 when it did not end), with
// its output.
int serverScript(const QString& command, QString& output) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start("bash", {qEnvironmentVariable("ORDALO_SOURCE_DIR") + "/scripts/firebird-server.sh",
                   command, qEnvironmentVariable("ORDALO_FB_SERVER_STATE")});
  const bool ended = p.waitForFinished(200000) && p.exitStatus() == QProcess::NormalExit;
  output = QString::fromLocal8Bit(p.readAll());
  return ended ? p.exitCode() : -1;
}

// The script's exit code for a server that is not this run's alone to restart: one it did not
// start, or one the tests of another build folder use at the same time.
constexpr int kNotOurs = 3;

// Why the server may not be restarted by this run; empty when it may.
QString notRestartable() {
  QString out;
  return serverScript("owned", out) == kNotOurs ? out.trimmed() : QString();
}

// The outcome of restarting the server: no failure when done, else the script's output;
// `shared` when it was left alone, another run having started to use it meanwhile.
struct Restart {
  QString failure;
  bool shared = false;
};

}  // namespace

class TstServerOutage : public QObject {
  Q_OBJECT

  testsupport::Server server_ = testsupport::Server::fromEnvironment();

  // Stops and starts the server that the test command started.
  static Restart restartServer() {
    QString out;
    const int code = serverScript("restart", out);
    if (code == 0) return {};
    return {out.isEmpty() ? "failed" : out, code == kNotOurs};
  }

 private slots:
  void restartedServerIsReconnected() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    if (const QString why = notRestartable(); !why.isEmpty()) QSKIP(qPrintable(why));
    QTemporaryDir dir;
    const QString name = server_.createDatabase(dir);
    ServerStation s(name, server_.password);
    s.categorias.Insere_Altera_Categoria(false, true, {{"nome", "SALVA"}}, 0, false);
    // Written, not committed: lost with the server, and never reported as saved.
    s.categorias.Insere_Altera_Categoria(false, false, {{"nome", "PENDENTE"}}, 0, false);
    QCOMPARE(s.count(), 1);

    Restart restart = restartServer();
    if (restart.shared) QSKIP(qPrintable(restart.failure));
    QVERIFY2(restart.failure.isEmpty(), qPrintable(restart.failure));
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
    QCOMPARE(s.categorias.currentRow().value("nome").toString(), QString("SALVA"));

    // With nothing pending, the first action after a restart simply works.
    restart = restartServer();
    if (restart.shared) QSKIP(qPrintable(restart.failure));
    QVERIFY2(restart.failure.isEmpty(), qPrintable(restart.failure));
    s.categorias.Insere_Altera_Categoria(false, true, {{"nome", "NOVA"}}, 0, false);
    QCOMPARE(s.count(), 2);
  }

  // A station with its client panel and a client form open. A client is saved; the next is
  // typed with a code at a company (written, not committed) when the server restarts. Its
  // confirmation says the connection was lost and keeps the form as typed, without the code
  // that was lost; confirming again connects and saves the client. The panel then lists both
  // clients, and after another restart the next filter asked of it simply works.
  void restartWhileTheClientWindowsAreOpen() {
    using namespace testsupport;
    if (!server_.available) QFAIL(qPrintable(server_.error));
    if (const QString why = notRestartable(); !why.isEmpty()) QSKIP(qPrintable(why));
    QTemporaryDir dir;
    const QString name = server_.createDatabase(dir);
    ScriptedDialogs dialogs;
    testsupport::ServerStation s(name, server_.password, "1");
    db::WorkingDatabase& wdb = s.app->clientes()->workingDatabase();
    for (const char* sql : {"insert into vendedores (nome) values ('VENDEDOR')",
                            "insert into representadas (nome) values ('ALFA')"}) {
      db::Query q(wdb.Trans_Up, {sql});
      q.execute();
      q.close();
    }
    wdb.Trans_Up.commit();
    s.app->vendedores()->Abre_Vendedores();
    s.app->representadas()->reopenLookups();
    auto panel = makePanel<TFrClientes>(*s.app, "FrClientes");
    QVERIFY(panel);
    dialogs.clear();

    Restart restart;
    QString codesBefore, codesAfter, kept;
    QStringList afterLoss;
    bool open = false;
    QVERIFY(whileModal<TFCad_Clientes>([&] { click(panel.get(), "BtInserir"); },
                                       [&](TFCad_Clientes* form) {
                                         fillValidClient(form, "SALVO");
                                         click(form, "Btconfirma");
                                         fillValidClient(form, "PENDENTE");
                                         addCompanyCode(form, 1, "555");
                                         codesBefore = text(form, "LbTotal");
                                         restart = restartServer();
                                         if (!restart.failure.isEmpty()) return;
                                         click(form, "Btconfirma");
                                         afterLoss = dialogs.texts();
                                         open = form->isVisible();
                                         kept = text(form, "EdNome");
                                         // Read again once the error is over.
                                         [[maybe_unused]] const bool relisted = QTest::qWaitFor(
                                             [&] { return text(form, "LbTotal") == "0"; }, 5000);
                                         codesAfter = text(form, "LbTotal");
                                         click(form, "Btconfirma");
                                       }));
    if (restart.shared) QSKIP(qPrintable(restart.failure));
    QVERIFY2(restart.failure.isEmpty(), qPrintable(restart.failure));
    QCOMPARE(codesBefore, QString("1"));
    QCOMPARE(afterLoss.size(), 2);
    QCOMPARE(afterLoss[0], QString("Cliente cadastrado com sucesso."));
    QVERIFY2(afterLoss[1].startsWith(kLost), qPrintable(afterLoss[1]));
    QVERIFY(open);
    QCOMPARE(kept, QString("PENDENTE"));
    // The code at the company was never committed: the form no longer shows it.
    QCOMPARE(codesAfter, QString("0"));
    QCOMPARE(dialogs.texts(), afterLoss + QStringList{"Cliente cadastrado com sucesso."});
    QCOMPARE(listed(*panel, "nome"), (QStringList{"SALVO", "PENDENTE"}));
    {
      db::Query q(wdb.Trans, {"select count(*) from representadas_clientes"});
      q.open();
      QCOMPARE(q.value(0, 0).toInt(), 0);
    }

    restart = restartServer();
    if (restart.shared) QSKIP(qPrintable(restart.failure));
    QVERIFY2(restart.failure.isEmpty(), qPrintable(restart.failure));
    dialogs.clear();
    auto* filter = child<QLineEdit>(panel.get(), "EdNome");
    QTest::keyClicks(filter, "SAL");
    QTest::keyClick(filter, Qt::Key_Return);
    QCOMPARE(dialogs.texts(), QStringList{});
    QCOMPARE(listed(*panel, "nome"), QStringList{"SALVO"});
  }

  // The server (here, behind a proxy) stops answering in the middle of a session. A call
  // returns after the bound saying so in Portuguese, and the connection is dropped; while the
  // server still does not answer, connecting again gives up too; once it answers again, the
  // next action connects and works, with what was committed and without what was not.
  void serverThatStopsAnsweringIsLeft() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    QTemporaryDir dir;
    const QString name = server_.createDatabase(dir);
    Proxy proxy;
    QVERIFY(proxy.port() > 0);
    const QString viaProxy =
        QString("127.0.0.1/%1:%2").arg(proxy.port()).arg(name.mid(name.indexOf(':') + 1));
    // Two seconds to connect and two to answer keep the test short.
    ServerStation s(viaProxy, server_.password, {"2", "2"});
    s.categorias.Insere_Altera_Categoria(false, true, {{"nome", "SALVA"}}, 0, false);
    QCOMPARE(s.count(), 1);
    const QString silent =
        QString::fromUtf8("O servidor do banco de dados não respondeu em 2 segundos");
    const auto list = [&] {
      return s.categorias.Atualiza_Lista_Categorias(" where cod_categoria<>-10", "order by nome");
    };

    // With nothing pending the call is not made again at once: that would only double the wait.
    proxy.setForwarding(false);
    db::DbError e = errorOf([&] { s.count(); });
    QCOMPARE(e.kind(), db::DbError::Kind::Connection);
    QVERIFY2(e.text().startsWith(silent), qPrintable(e.text()));
    QVERIFY(!s.wdb->Db.isConnected());

    e = errorOf([&] { s.count(); });
    QCOMPARE(e.kind(), db::DbError::Kind::Connection);
    QVERIFY2(e.text().startsWith(
                 QString::fromUtf8("Não foi possível comunicar com o servidor do banco de dados.")),
             qPrintable(e.text()));

    proxy.setForwarding(true);
    QCOMPARE(s.count(), 1);

    s.categorias.Insere_Altera_Categoria(false, false, {{"nome", "PENDENTE"}}, 0, false);
    proxy.setForwarding(false);
    e = errorOf(list);
    QVERIFY2(e.text().startsWith(silent), qPrintable(e.text()));
    proxy.setForwarding(true);
    QCOMPARE(list(), 1);
    QCOMPARE(s.categorias.currentRow().value("nome").toString(), QString("SALVA"));
  }

  // What the server refuses, as the user reads it: a Portuguese sentence, then the engine's
  // text.
  void serverRefusalsInPortuguese_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("wrong password")
        << "password"
        << QString::fromUtf8("O servidor do banco de dados recusou o usuário ou a senha.");
    QTest::newRow("a file the server has open, opened without it")
        << "embedded"
        << QString::fromUtf8("O arquivo do banco de dados já está aberto por outro programa");
  }
  void serverRefusalsInPortuguese() {
    QFETCH(QString, how);
    QFETCH(QString, sentence);
    if (!server_.available) QFAIL(qPrintable(server_.error));
    QTemporaryDir dir;
    const QString name = server_.createDatabase(dir);
    db::Database served;
    served.setDatabaseName(name);
    served.setPassword(server_.password);
    served.open();
    db::Database other;
    other.setDatabaseName(how == "password" ? name : name.mid(name.indexOf(':') + 1));
    other.setPassword("errada");
    const db::DbError e = errorOf([&] { other.open(); });
    QCOMPARE(e.kind(), db::DbError::Kind::Connection);
    QVERIFY2(e.text().startsWith(sentence), qPrintable(e.text()));
    QVERIFY2(e.text().endsWith("\n\n" + e.engineText()), qPrintable(e.text()));
    QVERIFY(!e.engineText().isEmpty());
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

  void answerTimeoutComesFromTheConfiguration_data() {
    QTest::addColumn<QString>("line6");
    QTest::addColumn<int>("seconds");
    QTest::newRow("absent") << QString() << 60;
    QTest::newRow("given") << "90" << 90;
    QTest::newRow("not a number") << "x" << 60;
    QTest::newRow("negative") << "-5" << 60;
  }
  void answerTimeoutComesFromTheConfiguration() {
    QFETCH(QString, line6);
    QFETCH(int, seconds);
    db::WorkingDatabase* wdb = new db::WorkingDatabase;
    TDmClientes clientes(wdb, [=] {
      QStringList lines{"/nada/base.gdb", "micro=1", "/", "", ""};
      if (!line6.isNull()) lines << line6;
      return lines;
    });
    try {
      wdb->Db.open();
    } catch (const db::DbError&) {
      // No such database; only the settings it was tried with matter here.
    }
    QCOMPARE(wdb->Db.answerTimeout(), seconds);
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

int main(int argc, char** argv) {
  // The program's own application object: an error of a click reaches the user as it does
  // in the program.
  OrdaloApplication app(argc, argv);
  QTEST_SET_MAIN_SOURCE_PATH
  TstServerOutage test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_server_outage.moc"
