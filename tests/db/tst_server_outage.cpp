// A server that goes away while the program runs (its data modules, then its client panel
// and form), and one that never answers.
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest/QtTest>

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

  // A station with its client panel and a client form open. A client is saved; the next is
  // typed with a code at a company (written, not committed) when the server restarts. Its
  // confirmation says the connection was lost and keeps the form as typed, without the code
  // that was lost; confirming again connects and saves the client. The panel then lists both
  // clients, and after another restart the next filter asked of it simply works.
  void restartWhileTheClientWindowsAreOpen() {
    using namespace testsupport;
    if (!server_.available) QFAIL(qPrintable(server_.error));
    if (!QFile::exists(qEnvironmentVariable("ORDALO_FB_SERVER_STATE") + "/pid"))
      QSKIP("the server on 127.0.0.1:3050 was not started by the test command: not restarting it");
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

    QString failure, codesBefore, codesAfter, kept;
    QStringList afterLoss;
    bool open = false;
    QVERIFY(whileModal<TFCad_Clientes>([&] { click(panel.get(), "BtInserir"); },
                                       [&](TFCad_Clientes* form) {
                                         fillValidClient(form, "SALVO");
                                         click(form, "Btconfirma");
                                         fillValidClient(form, "PENDENTE");
                                         addCompanyCode(form, 1, "555");
                                         codesBefore = text(form, "LbTotal");
                                         failure = restartServer();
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
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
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

    failure = restartServer();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    dialogs.clear();
    auto* filter = child<QLineEdit>(panel.get(), "EdNome");
    QTest::keyClicks(filter, "SAL");
    QTest::keyClick(filter, Qt::Key_Return);
    QCOMPARE(dialogs.texts(), QStringList{});
    QCOMPARE(listed(*panel, "nome"), QStringList{"SALVO"});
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

int main(int argc, char** argv) {
  // The program's own application object: an error of a click reaches the user as it does
  // in the program.
  OrdaloApplication app(argc, argv);
  QTEST_SET_MAIN_SOURCE_PATH
  TstServerOutage test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_server_outage.moc"
