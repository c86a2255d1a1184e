// Copies of a database that the Firebird server keeps writing for another station: the
// backup archive and the notebook refresh give databases that pass a full validation, the
// archive restored holds exactly what was committed when it was taken, an export repeated
// copies nothing twice, and a restore is refused while another station is attached.
#include <quazip.h>
#include <quazipfile.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

#include <sys/stat.h>

#include "app/TFPrincipal.h"
#include "db/BackupLock.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "orders/TDmPedidos.h"
#include "registers/TDmClientes.h"
#include "support/ScriptedDialogs.h"
#include "support/Seeds.h"
#include "support/ServerStation.h"
#include "support/TestDatabase.h"
#include "sync/NotebookRefresh.h"
#include "sync/TFExportar.h"
#include "ui/TFUtil.h"

using namespace testsupport;
using Button = DialogService::Button;

namespace {

constexpr int kFirstWritten = 100000;

// Another station writing through the server until stopped: client n and seller n in one
// commit, n counting up from 100000, so any copy shows whether it holds a committed state (the
// pairs 100000 to 100000+k-1, whole) or a gap or half a transaction.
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
        db::Query seller(t, {"insert into vendedores (cod_vendedor, nome) values (:c, :n)"});
        for (int code = kFirstWritten; !stop_; ++code) {
          try {
            q.setParam("c", code);
            q.setParam("n", QString("CLIENTE %1 ").arg(code).repeated(3));
            q.execute();
            q.close();
            seller.setParam("c", code);
            seller.setParam("n", QString("VENDEDOR %1").arg(code));
            seller.execute();
            seller.close();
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

// Every row of every table of the program, each as one text, sorted: two databases with equal
// lists hold the same data.
QStringList everyRow(const QString& database, const QString& password) {
  QStringList rows;
  const QStringList tables = rowsOf(database,
                                    "select lower(trim(rdb$relation_name)) from rdb$relations "
                                    "where coalesce(rdb$system_flag, 0) = 0 "
                                    "and rdb$view_blr is null",
                                    password);
  for (const QString& table : tables)
    for (const QString& row : rowsOf(database, "select * from " + table, password))
      rows << table + '|' + row;
  rows.sort();
  return rows;
}

// What the writer had committed in a database: the number of pairs k, or -1 when the rows are
// not exactly the pairs kFirstWritten .. kFirstWritten+k-1.
int committedPairs(const QString& database, const QString& password) {
  const QStringList counts = rowsOf(
      database,
      QString("select (select count(*) from clientes where cod_cliente >= %1), "
              "(select count(*) from vendedores where cod_vendedor >= %1), "
              "(select coalesce(max(cod_cliente), %1 - 1) from clientes where cod_cliente >= %1), "
              "(select count(*) from clientes c where c.cod_cliente >= %1 and not exists "
              "(select 1 from vendedores v where v.cod_vendedor = c.cod_cliente)) "
              "from rdb$database")
          .arg(kFirstWritten),
      password);
  const QStringList f = counts.value(0).split('|');
  if (f.size() != 4) return -1;
  const int clients = f[0].toInt();
  const bool whole =
      f[1].toInt() == clients && f[2].toInt() == kFirstWritten + clients - 1 && f[3].toInt() == 0;
  return whole ? clients : -1;
}

// Runs one export in a shown window, as its timer starts it; the window's count line.
QString exportOnce(AppObjects& app) {
  TFExportar window(*app.pedidos());
  window.show();
  auto* ok = window.findChild<QPushButton*>("Btconfirma");
  if (!ok) return {};
  [&] { QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), 60000); }();
  return window.findChild<QLabel*>("LbExportados")->text();
}

// An office database and a notebook's, both served, and a station folder whose config.ini
// opens the office as station 1 and nconfig.ini the notebook as station 7.
struct OfficeAndNotebook {
  QTemporaryDir officeFolder, notebookFolder, station;
  QString office, notebook;

  explicit OfficeAndNotebook(const Server& server)
      : office(server.createDatabase(officeFolder)),
        notebook(server.createDatabase(notebookFolder)) {
    writeLines(station.path(), "config.ini",
               {office, "micro=1", officeFolder.path() + "/", server.password});
    writeLines(station.path(), "nconfig.ini",
               {notebook, "micro=7", notebookFolder.path() + "/", server.password});
  }
};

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

  // The office station exports a notebook's orders twice, then takes the backup archive and
  // restores it, while another station keeps writing. The orders arrive once; the archive's
  // database passes a full validation and holds exactly the writer's commits up to some moment
  // between the start and the end of the backup; once restored, the served database passes
  // the validation too and holds the archive's rows, table by table.
  void exportBackupAndRestoreWhileAnotherStationWrites() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    OfficeAndNotebook s(server_);
    QTemporaryDir& officeFolder = s.officeFolder;
    const QString &office = s.office, &notebook = s.notebook;
    ScriptedDialogs dialogs;
    AppObjects app(s.station.path(), s.station.filePath("ordalo_log2.txt"));
    QVERIFY(app.create());
    runSql(notebook,
           {orderInsert(1, "7"), orderInsert(2, "7"), itemInsert(1, "7", 10, 12.5, 3),
            itemInsert(1, "7", 11, 1234.56, 1), itemInsert(2, "7", 12, 9.9, 10)},
           server_.password);
    Writer writer(office, server_.password);

    QCOMPARE(exportOnce(app), QString("Pedidos Exportados: 2"));
    QCOMPARE(exportOnce(app), QString("Pedidos Exportados: 0"));
    const QString exported =
        "select p.cod_pedido, p.micro, p.exportado, (select count(*) from items_pedidos i where "
        "i.cod_pedido = p.cod_pedido and i.micro = p.micro) from pedidos p order by 1";
    QCOMPARE(rowsOf(office, exported, server_.password), (QStringList{"1|7|S|2", "2|7|S|1"}));

    QTemporaryDir home;
    const QString zip = home.filePath("copia.zip");
    dialogs.clear();
    dialogs.answers << zip;
    db::Database& db = app.clientes()->workingDatabase().Db;
    const int before = writer.written();
    QCOMPARE(TFUtil::Faz_Backup(db, officeFolder.path() + "/", false, QDate(2014, 3, 5)), 2);
    const int after = writer.written();
    const int total = writer.stop();
    QVERIFY2(writer.error().isEmpty(), qPrintable(writer.error()));
    QCOMPARE(dialogs.texts(), QStringList{"Cópia de segurança realizada com sucesso."});

    const QString copy = extract(zip, "base.gdb", home.filePath("base.gdb"));
    QVERIFY(!copy.isEmpty());
    QCOMPARE(validationErrors({copy, "-user", "SYSDBA"}), QString());
    const int pairs = committedPairs(copy, "masterkey");
    QVERIFY2(pairs >= before && pairs <= after,
             qPrintable(QString("%1 pairs in the copy, %2 committed before the backup, %3 after")
                            .arg(pairs)
                            .arg(before)
                            .arg(after)));
    QVERIFY(pairs < total);  // the writer went on after the copy
    const QStringList archived = everyRow(copy, "masterkey");
    QVERIFY(archived.filter(QRegularExpression("^pedidos\\|")).size() == 2);

    dialogs.clear();
    dialogs.answers << zip << Button::Yes;
    QCOMPARE(TFUtil::Restaurar_Backup(db, officeFolder.path() + "/"), 2);
    QCOMPARE(dialogs.texts(),
             (QStringList{"Esta operação irá sobrescrever todos os dados existentes no sistema. "
                          "Você realmente deseja realizar esta operação?",
                          "Cópia de segurança restaurada com sucesso."}));
    QCOMPARE(validationErrors({office, "-user", "SYSDBA", "-password", server_.password}),
             QString());
    QCOMPARE(committedPairs(office, server_.password), pairs);
    QCOMPARE(everyRow(office, server_.password), archived);
    qInfo(
        "export 2 then 0 orders; writer commits: %d before the backup, %d in the archive, %d "
        "after it, %d in all; %lld rows restored equal",
        before, pairs, after, total, static_cast<long long>(archived.size()));
  }

  void refreshWhileAnotherStationWrites() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    OfficeAndNotebook s(server_);
    QTemporaryDir &officeFolder = s.officeFolder, &notebookFolder = s.notebookFolder;
    const QString &office = s.office, &notebook = s.notebook;
    ScriptedDialogs dialogs;
    AppObjects app(s.station.path(), s.station.filePath("ordalo_log2.txt"));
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

  // A station killed while copying left the served database under the engine's backup lock,
  // its changes piling up in the delta file: the next station to start ends the lock, merging
  // them, and says so in one line; the station after it finds nothing to say.
  void stalledBackupLockEndedAtStart() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    QTemporaryDir folder;
    const QString database = server_.createDatabase(folder);
    runSql(database, {"alter database begin backup"}, server_.password);
    runSql(database, {"insert into clientes (cod_cliente, nome) values (8, 'NO DELTA')"},
           server_.password);
    QVERIFY(QFile::exists(pathOf(database) + ".delta"));
    QTemporaryDir station;
    writeLines(station.path(), "config.ini",
               {database, "micro=1", folder.path() + "/", server_.password});
    for (const QStringList& said : {QStringList{db::backuplock::kEndedNotice}, QStringList()}) {
      ScriptedDialogs dialogs;
      AppObjects app(station.path(), station.filePath("ordalo_log2.txt"));
      QVERIFY(app.create());
      QCOMPARE(dialogs.texts(), said);
    }
    QCOMPARE(rowsOf(database, "select mon$backup_state from mon$database", server_.password),
             QStringList{"0"});
    QVERIFY(!QFile::exists(pathOf(database) + ".delta"));
    QCOMPARE(rowsOf(database, "select nome from clientes where cod_cliente = 8", server_.password),
             QStringList{"NO DELTA"});
  }

  // Through the server too the refresh counts the orders the notebook would lose (not those
  // the office holds already), and refuses a notebook folder that is the office's own: the
  // served database's file is not touched.
  void refreshCountsAndRefusesThroughTheServer() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    OfficeAndNotebook s(server_);
    const QString officeFolder = s.officeFolder.path() + "/";
    ScriptedDialogs dialogs;
    AppObjects app(s.station.path(), s.station.filePath("ordalo_log2.txt"));
    QVERIFY(app.create());
    runSql(s.notebook, {orderInsert(1, "7"), orderInsert(2, "7"), orderInsert(3, "7")},
           server_.password);
    runSql(s.office, {orderInsert(1, "7", "null", "S")}, server_.password);
    db::Database& office = app.clientes()->workingDatabase().Db;
    db::Database& notebook = app.pedidos()->Db_Exportar;
    dialogs.clear();
    dialogs.answers << Button::No;
    NotebookRefresh asked(office, notebook, officeFolder, s.notebookFolder.path() + "/");
    QCOMPARE(asked.run(), NotebookRefresh::Result::Cancelled);
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY2(dialogs.texts()[0].contains(
                 "2 pedidos deste notebook ainda não foram exportados e serão perdidos."),
             qPrintable(dialogs.texts()[0]));
    QCOMPARE(dialogs.shown[0].buttons, DialogService::Buttons::YesNoDefaultNo);

    dialogs.clear();
    const QByteArray served = QFile::encodeName(pathOf(s.office));
    struct stat before {};
    QCOMPARE(stat(served.constData(), &before), 0);
    NotebookRefresh same(office, notebook, officeFolder, officeFolder);
    QCOMPARE(same.run(), NotebookRefresh::Result::Refused);
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].kind, DialogService::Kind::Error);
    QVERIFY(office.isConnected());
    struct stat after {};
    QCOMPARE(stat(served.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);  // the same file, neither replaced nor removed
    QCOMPARE(rowsOf(s.office, "select cod_pedido, exportado from pedidos", server_.password),
             QStringList{"1|S"});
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
