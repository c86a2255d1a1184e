// Copies of a database that the Firebird server keeps writing for another station: the
// backup archive and the notebook refresh give databases that pass a full validation, and a
// restore is refused while another station is attached.
#include <quazip.h>
#include <quazipfile.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest/QtTest>
#include <atomic>
#include <thread>

#include "SyncStation.h"
#include "app/TFPrincipal.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "orders/TDmPedidos.h"
#include "registers/TDmClientes.h"
#include "support/ServerStation.h"
#include "support/TestDatabase.h"
#include "sync/NotebookRefresh.h"
#include "ui/TFUtil.h"

using namespace testsupport;
using Button = DialogService::Button;

namespace {

// Another station writing clients through the server, one commit each, until stopped.
class Writer {
 public:
  Writer(const QString& database, const QString& password) {
    thread_ = std::thread([this, database, password] {
      db::Database d;
      d.setDatabaseName(database);
      d.setPassword(password);
      {
        db::Transaction t(d, db::Transaction::Mode::ReadCommittedWrite);
        db::Query q(t, {"insert into clientes (cod_cliente, nome) values (:c, :n)"});
        for (int code = 100000; !stop_; ++code) {
          try {
            q.setParam("c", code);
            q.setParam("n", QString("CLIENTE %1 ").arg(code).repeated(3));
            q.execute();
            q.close();
            t.commit();
            ++written_;
          } catch (const db::DbError& e) {
            error_ = e.text();
            break;
          }
        }
      }
      d.close();
    });
    while (written_ < 20 && error_.isEmpty()) QThread::msleep(5);
  }
  ~Writer() { stop(); }
  int stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return written_;
  }
  int written() const { return written_; }
  QString error() const { return error_; }

 private:
  std::thread thread_;
  std::atomic<bool> stop_ = false;
  std::atomic<int> written_ = 0;
  QString error_;
};

// gfix's full validation of a database; empty when it found nothing wrong.
QString validationErrors(const QStringList& target) {
  QProcess gfix;
  gfix.setProcessChannelMode(QProcess::MergedChannels);
  gfix.start("gfix", QStringList{"-v", "-full"} + target);
  if (!gfix.waitForFinished(120000)) return "gfix did not end";
  const QString out = QString::fromLocal8Bit(gfix.readAll()).trimmed();
  if (gfix.exitCode() != 0) return QString("gfix exit %1: %2").arg(gfix.exitCode()).arg(out);
  return out;
}

QString extract(const QString& zipPath, const QString& name, const QString& to) {
  QuaZip zip(zipPath);
  if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name)) return {};
  QuaZipFile in(&zip);
  QFile out(to);
  if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return {};
  out.write(in.readAll());
  return to;
}

QString pathOf(const QString& connection) { return connection.section(':', 1); }

}  // namespace

class TstSyncServer : public QObject {
  Q_OBJECT

  Server server_ = Server::fromEnvironment();

 private slots:
  void backupWhileAnotherStationWrites() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    QTemporaryDir folder;
    const QString database = server_.createDatabase(folder);
    ServerStation station(database, server_.password, "2");
    ScriptedDialogs dialogs;
    db::Database& db = station.app->clientes()->workingDatabase().Db;
    Writer writer(database, server_.password);
    QTemporaryDir home;
    const QString zip = home.filePath("copia.zip");
    dialogs.answers << zip;
    QCOMPARE(TFUtil::Faz_Backup(db, folder.path() + "/", false, QDate(2014, 3, 5)), 2);
    const int during = writer.written();
    writer.stop();
    QVERIFY2(writer.error().isEmpty(), qPrintable(writer.error()));
    QVERIFY(during > 20);
    QCOMPARE(dialogs.texts(), QStringList{"Cópia de segurança realizada com sucesso."});
    const QString copy = extract(zip, "base.gdb", home.filePath("base.gdb"));
    QVERIFY(!copy.isEmpty());
    QCOMPARE(validationErrors({copy, "-user", "SYSDBA"}), QString());
    // The backup lock was released: the server's file holds every row written meanwhile.
    QVERIFY(!QFile::exists(pathOf(database) + ".delta"));
    QVERIFY(
        rowsOf(copy, "select count(*) from clientes where cod_cliente >= 100000").value(0).toInt() >
        0);
  }

  void refreshWhileAnotherStationWrites() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    QTemporaryDir officeFolder, notebookFolder, station;
    const QString office = server_.createDatabase(officeFolder);
    const QString notebook = server_.createDatabase(notebookFolder);
    const QString exe = station.path();
    writeLines(exe, "config.ini", {office, "micro=1", officeFolder.path() + "/", server_.password});
    writeLines(exe, "nconfig.ini",
               {notebook, "micro=7", notebookFolder.path() + "/", server_.password});
    ScriptedDialogs dialogs;
    AppObjects app(exe, station.filePath("ordalo_log2.txt"));
    QVERIFY(app.create());
    QCOMPARE(app.station().mode, StationMode::Server);
    runSql(notebook, {orderInsert(1, "7")}, server_.password);
    Writer writer(office, server_.password);
    dialogs.clear();
    dialogs.answers << Button::Yes;
    NotebookRefresh refresh(app.clientes()->workingDatabase().Db, app.pedidos()->Db_Exportar,
                            officeFolder.path() + "/", notebookFolder.path() + "/");
    QCOMPARE(refresh.run(), NotebookRefresh::Result::Done);
    writer.stop();
    QVERIFY2(writer.error().isEmpty(), qPrintable(writer.error()));
    QCOMPARE(validationErrors({notebook, "-user", "SYSDBA", "-password", server_.password}),
             QString());
    QVERIFY(rowsOf(notebook, "select cod_pedido from pedidos", server_.password).isEmpty());
    QVERIFY(rowsOf(notebook, "select count(*) from clientes where cod_cliente >= 100000",
                   server_.password)
                .value(0)
                .toInt() > 0);
  }

  // Replacing the file under another station would corrupt it: the restore is refused and
  // the database stays as it is.
  void restoreRefusedWhileAnotherStationIsAttached() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    QTemporaryDir folder;
    const QString database = server_.createDatabase(folder);
    ServerStation a(database, server_.password, "1");
    ServerStation b(database, server_.password, "2");
    ScriptedDialogs dialogs;
    db::Database& db = b.app->clientes()->workingDatabase().Db;
    QTemporaryDir home;
    const QString zip = home.filePath("copia.zip");
    dialogs.answers << zip;
    QCOMPARE(TFUtil::Faz_Backup(db, folder.path() + "/", false, QDate(2014, 3, 5)), 2);
    runSql(database, {"insert into clientes (cod_cliente, nome) values (9, 'DEPOIS')"},
           server_.password);
    // Station a is attached (its lists are open).
    QVERIFY(a.app->clientes()->workingDatabase().Db.isConnected());
    dialogs.clear();
    dialogs.answers << zip << Button::Yes;
    QCOMPARE(TFUtil::Restaurar_Backup(db, folder.path() + "/"), 1);
    QCOMPARE(dialogs.texts().value(1),
             QString("A cópia de segurança não pode ser restaurada enquanto outras estações "
                     "estão usando a base de dados. Feche o Ordalo nas outras estações e tente "
                     "novamente."));
    QCOMPARE(rowsOf(database, "select nome from clientes where cod_cliente = 9", server_.password),
             QStringList{"DEPOIS"});
  }
};

QTEST_MAIN(TstSyncServer)
#include "tst_sync_server.moc"
