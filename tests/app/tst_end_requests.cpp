// The desktop's request to end (SIGTERM, SIGINT) ends the program as "Sair" does: open
// windows close from the top as their close boxes close them (a new order's reservation is
// released), the main window saves what it saves on closing, the database stays attached
// until the program detaches it, and the real program ends within bounds.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <memory>

#include <ibase.h>
#include <signal.h>
#include <unistd.h>

#include "MainWindowDriver.h"
#include "app/AppObjects.h"
#include "app/EndRequests.h"
#include "app/TFPrincipal.h"
#include "db/Database.h"
#include "db/Query.h"
#include "orders/TFCad_Pedidos.h"
#include "registers/TDmClientes.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/Seeds.h"
#include "support/StationFixture.h"
#include "support/TestDatabase.h"
#include "ui/ListPanel.h"
#include "ui/NumberField.h"

using namespace testsupport;

namespace {

// What the Firebird client's own handling of the signal did: it asks every party whether it
// may shut the attachments down, and goes on to shut them only when none declines. Its
// handler, installed at this process's first attach, comes after the program's once the
// program has started, so it is not even asked.
std::atomic<bool> clientAsked{false};
std::atomic<bool> clientShutDown{false};

int noteAsked(const int reason, const int, void*) {
  if (reason == fb_shutrsn_signal) clientAsked = true;
  return 0;
}

int noteShutDown(const int reason, const int, void*) {
  if (reason == fb_shutrsn_signal) clientShutDown = true;
  return 0;
}

void watchClientShutdown() {
  static const bool watching = [] {
    ISC_STATUS_ARRAY status;
    fb_shutdown_callback(status, noteAsked, fb_shut_confirmation, nullptr);
    fb_shutdown_callback(status, noteShutDown, fb_shut_preproviders, nullptr);
    return true;
  }();
  Q_UNUSED(watching);
}

// What a new order holds in the database before it is confirmed: its reservation and items.
QString held(StationFixture& s) {
  return rowsOf(s.officeDatabase(),
                "select (select count(*) from temporario_pedidos), (select count(*) from "
                "items_pedidos) from rdb$database")
      .value(0);
}

// Opens a new order from the orders panel, types its header and one item, and runs `then`
// while the form is open.
bool whileTypingAnOrder(AppObjects& app, const std::function<void(TFCad_Pedidos*)>& then) {
  auto* insert = app.principal()->panel("FrPedidos")->findChild<QAbstractButton*>("BtInserir");
  if (!insert) return false;
  return whileModal<TFCad_Pedidos>([&] { insert->click(); },
                                   [&](TFCad_Pedidos* form) {
                                     child<LookupChooser>(form, "EdCliente")->setKey(1);
                                     child<LookupChooser>(form, "EdRepresentada")->setKey(1);
                                     child<LookupChooser>(form, "EdTransportadora")->setKey(1);
                                     child<LookupChooser>(form, "EdProduto")->setKey(1);
                                     child<NumberField>(form, "EdQuantidade")->setValue(4);
                                     click(form, "Btinsere_Produto");
                                     then(form);
                                   });
}

}  // namespace

class TstEndRequests : public QObject {
  Q_OBJECT

 private slots:
  // Runs first, before this process attaches any database, as in the program: the Firebird
  // client puts its handler in front of the program's at the first attach, and the program
  // takes the signals back once it has started.
  void anOpenOrderFormIsClosedAsItsCloseBoxWould() {
    watchClientShutdown();
    EndRequests ends;
    StationFixture s;
    writeStation(s);
    runSql(s.officeDatabase(), seed::orderDesk());
    ScriptedDialogs dialogs;
    std::unique_ptr<AppObjects> app = startProgram(s);
    QVERIFY(app);
    ends.setMainWindow(app->principal());
    QSignalSpy received(&ends, &EndRequests::received);
    QString whileOpen;
    const bool typed = whileTypingAnOrder(*app, [&](TFCad_Pedidos* form) {
      whileOpen = held(s);
      ::kill(::getpid(), SIGTERM);
      QTRY_VERIFY_WITH_TIMEOUT(!form->isVisible(), 10000);
    });
    QVERIFY(typed);
    QCOMPARE(whileOpen, QString("1|1"));
    QTRY_VERIFY_WITH_TIMEOUT(!app->principal()->isVisible(), 10000);
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0][0].toInt(), SIGTERM);
    QVERIFY(ends.requested());
    // Released as closing the form releases it, through the attachment still in place.
    QCOMPARE(held(s), QString("0|0"));
    // The client's handler had no part in it (were it called, it would ask at once), and the
    // program's attachment still works: a shut one would fail here.
    QVERIFY(!QTest::qWaitFor([] { return clientAsked || clientShutDown; }, 1000));
    db::Query stillAttached(app->clientes()->workingDatabase().Trans,
                            {"select count(*) from pedidos"});
    stillAttached.open();
    QCOMPARE(stillAttached.value(0, 0).toInt(), 0);
    stillAttached.close();
    // The main window closed as "Sair" closes it: its layouts and place were saved.
    for (const char* file : {"colunas_Pedidos.ini", "ordalo_janela.ini"})
      QVERIFY2(QFile::exists(QDir(s.executableFolder()).filePath(file)), file);
    QVERIFY(dialogs.shown.isEmpty());
  }

  // A question open over the order form answers as its close box does (No: the item stays),
  // then the form closes and releases the order, then the main window.
  void aQuestionOverTheFormIsClosedFirst() {
    StationFixture s;
    writeStation(s);
    runSql(s.officeDatabase(), seed::orderDesk());
    std::unique_ptr<AppObjects> app = startProgram(s);
    QVERIFY(app);
    EndRequests ends;
    ends.setMainWindow(app->principal());
    QString afterQuestion;
    bool asked = false;
    const bool typed = whileTypingAnOrder(*app, [&](TFCad_Pedidos* form) {
      QTimer::singleShot(0, [&] {
        // The real question box of the item deletion is open now (were it not, the request
        // would close the form instead, and the test ends all the same).
        asked = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        ::raise(SIGINT);
      });
      selectRow(child<ListGrid>(form, "DBGrid1"), 0);
      click(form, "BtExclui_produto");
      afterQuestion = held(s);
      QTRY_VERIFY_WITH_TIMEOUT(!form->isVisible(), 10000);
    });
    QVERIFY(typed);
    QVERIFY(asked);
    QCOMPARE(afterQuestion, QString("1|1"));  // answered No: the item was not deleted
    QTRY_VERIFY_WITH_TIMEOUT(!app->principal()->isVisible(), 10000);
    QCOMPARE(held(s), QString("0|0"));
  }

  // While the client's handler still comes first (the program starting), its shutdown of
  // every attachment is declined: the program ends in its own way.
  void theClientsShutdownIsDeclined() {
    watchClientShutdown();
    StationFixture s;
    writeStation(s);
    ScriptedDialogs dialogs;
    std::unique_ptr<AppObjects> app = startProgram(s);
    QVERIFY(app);
    {
      EndRequests ends;
      // What the client's handler runs on its own thread.
      QVERIFY(fb_shutdown(0, fb_shutrsn_signal) != 0);
      QVERIFY(clientAsked);
      QVERIFY(!clientShutDown);
    }
    db::Query stillAttached(app->clientes()->workingDatabase().Trans,
                            {"select count(*) from rdb$database"});
    stillAttached.open();
    QCOMPARE(stillAttached.value(0, 0).toInt(), 1);
    stillAttached.close();
  }

  void theProgramEnds_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
  }

  // The real program, started on a station and asked to end once its window shows, ends
  // within bounds with success, having saved what "Sair" saves; its database opens afterwards.
  void theProgramEnds() {
    QFETCH(int, signal);
    StationFixture s;
    writeStation(s);
    const QString folder = s.executableFolder();
    QVERIFY(!placeProgram(QStringLiteral(ORDALO_PATH), folder).isEmpty());
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const char* place : {"XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
      env.insert(place, s.root() + "/xdg");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QDir(folder).filePath("ordalo"), {});
    QVERIFY(program.waitForStarted(10000));
    // Shown: the last grid's built-in layout is written as the window first shows.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(folder).filePath("colunas_Vendedores_padrao.ini")),
                             60000);
    QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signal), 0);
    const bool ended = program.waitForFinished(30000);
    if (!ended) program.kill();
    QVERIFY(ended);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    for (const char* file : {"colunas_Pedidos.ini", "ordalo_janela.ini"})
      QVERIFY2(QFile::exists(QDir(folder).filePath(file)), file);
    QCOMPARE(rowsOf(s.officeDatabase(), "select count(*) from rdb$database"), QStringList{"1"});
  }
};

QTEST_MAIN(TstEndRequests)
#include "tst_end_requests.moc"
