// What start-up mends or points out before the station works: a configuration file that shows
// the database password to every user, the staging folder of a restore that died, and the
// engine's backup lock left held by a copy that died.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QtTest/QTest>

#include "app/AppObjects.h"
#include "app/TFPrincipal.h"
#include "db/BackupLock.h"
#include "db/Database.h"
#include "db/DatabaseFile.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/ScriptedDialogs.h"
#include "support/StationFixture.h"
#include "support/TestDatabase.h"
#include "ui/DataFolderRestore.h"

using testsupport::ScriptedDialogs;
using testsupport::StationFixture;

namespace {

mode_t modeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

void setMode(const QString& path, mode_t mode) {
  QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

int backupState(const QString& database) {
  return testsupport::rowsOf(database, "select mon$backup_state from mon$database")
      .value(0)
      .toInt();
}

}  // namespace

class TestStartupRepairs : public QObject {
  Q_OBJECT

 private slots:
  void passwordFileMadePrivate_data();
  void passwordFileMadePrivate();
  void passwordFileThatCannotBeMadePrivate();
  void abandonedRestoreStagingRemoved();
  void stalledBackupLockEnded();
  void backupLockOfARunningCopyLeftAlone();
  void missingIndexesMade_data();
  void missingIndexesMade();
};

void TestStartupRepairs::passwordFileMadePrivate_data() {
  QTest::addColumn<bool>("officeOpens");
  QTest::addColumn<bool>("configPassword");
  QTest::addColumn<bool>("notebookPassword");
  QTest::addColumn<int>("configMode");
  QTest::addColumn<int>("notebookMode");
  QTest::newRow("plain, password in config.ini") << true << true << false << 0600 << 0;
  QTest::newRow("plain, no password") << true << false << false << 0644 << 0;
  QTest::newRow("server-connected, password in nconfig.ini")
      << true << false << true << 0644 << 0600;
  QTest::newRow("notebook, passwords in both") << false << true << true << 0600 << 0600;
  QTest::newRow("notebook, no password") << false << false << false << 0644 << 0644;
}

// A configuration file that holds the password is left readable by its owner alone, quietly;
// one without a password is left as it is.
void TestStartupRepairs::passwordFileMadePrivate() {
  QFETCH(bool, officeOpens);
  QFETCH(bool, configPassword);
  QFETCH(bool, notebookPassword);
  QFETCH(int, configMode);
  QFETCH(int, notebookMode);
  StationFixture s;
  QStringList config{officeOpens ? s.officeDatabase() : s.missingDatabase(), "micro=1",
                     s.officeFolder() + "/"};
  if (configPassword) config << "masterkey";
  s.write("config.ini", config);
  const QString configPath = s.executableFolder() + "/config.ini";
  const QString notebookPath = s.executableFolder() + "/nconfig.ini";
  setMode(configPath, 0644);
  if (notebookMode != 0) {
    QStringList notebook{s.notebookDatabase(), "micro=7", s.notebookFolder() + "/"};
    if (notebookPassword) notebook << "masterkey";
    s.write("nconfig.ini", notebook);
    setMode(notebookPath, 0644);
  }
  ScriptedDialogs dialogs;
  auto objects = s.objects();
  QVERIFY(objects->create());
  QCOMPARE(dialogs.texts(), QStringList());
  QCOMPARE(int(modeOf(configPath)), configMode);
  if (notebookMode != 0) QCOMPARE(int(modeOf(notebookPath)), notebookMode);
}

// A file whose mode cannot change (here made immutable) stays readable; the user reads why it
// should not, in one line, and the station starts all the same.
void TestStartupRepairs::passwordFileThatCannotBeMadePrivate() {
  StationFixture s;
  s.write("config.ini", {s.officeDatabase(), "micro=1", s.officeFolder() + "/", "masterkey"});
  const QString configPath = s.executableFolder() + "/config.ini";
  setMode(configPath, 0644);
  if (geteuid() != 0 || QProcess::execute("chattr", {"+i", configPath}) != 0)
    QSKIP("only the superuser can make a file whose mode cannot change (chattr +i)");
  const auto mutableAgain = qScopeGuard([&] { QProcess::execute("chattr", {"-i", configPath}); });
  ScriptedDialogs dialogs;
  auto objects = s.objects();
  QVERIFY(objects->create());
  QCOMPARE(dialogs.texts(),
           QStringList{"O arquivo config.ini guarda a senha da base de dados e pode ser lido por "
                       "outros usuários deste computador; ele deveria ser legível só pelo seu "
                       "usuário (chmod 600 config.ini)."});
  QCOMPARE(dialogs.shown[0].kind, DialogService::Kind::Warning);
  QCOMPARE(int(modeOf(configPath)), 0644);
  QCOMPARE(objects->station().mode, StationMode::Plain);
}

// A restore killed while extracting leaves its hidden staging folder in the data folder: the
// next start removes it, unless a restore running now holds the data folder's lock.
void TestStartupRepairs::abandonedRestoreStagingRemoved() {
  StationFixture s;
  s.write("config.ini", {s.officeDatabase(), "micro=1", s.officeFolder() + "/"});
  const QDir data(s.officeFolder());
  const QString abandoned = data.filePath(".restauracao-Ab12Cd");
  writeBytes(abandoned + "/novos/base.gdb", QByteArray(1 << 20, 'z'));
  writeBytes(data.filePath("restauracao-visivel/nota.txt"), "kept");
  // A link under the prefix is not a staging folder: neither it nor what it points at goes.
  writeBytes(s.root() + "/alheia/nota.txt", "kept");
  QVERIFY(QFile::link(s.root() + "/alheia", data.filePath(".restauracao-link")));
  {
    // While another program's restore runs, its staging folder is its own.
    QLockFile running(data.filePath(backup::kRestoreLock));
    QVERIFY(running.tryLock(0));
    ScriptedDialogs dialogs;
    auto objects = s.objects();
    QVERIFY(objects->create());
    QVERIFY(QFileInfo::exists(abandoned + "/novos/base.gdb"));
  }
  ScriptedDialogs dialogs;
  auto objects = s.objects();
  QVERIFY(objects->create());
  QCOMPARE(dialogs.texts(), QStringList());
  QVERIFY(!QFileInfo::exists(abandoned));
  QVERIFY(!QFileInfo::exists(data.filePath(backup::kRestoreLock)));
  QVERIFY(QFileInfo::exists(data.filePath("restauracao-visivel/nota.txt")));
  QVERIFY(QFileInfo(data.filePath(".restauracao-link")).isSymLink());
  QVERIFY(QFileInfo::exists(s.root() + "/alheia/nota.txt"));
  QVERIFY(QFileInfo::exists(data.filePath("base.gdb")));
}

// A copy that died between "begin backup" and "end backup" left the lock held, with changes in
// the delta file: start-up ends it, merging them, and tells the user in one line.
void TestStartupRepairs::stalledBackupLockEnded() {
  StationFixture s;
  const QString database = s.officeDatabase();
  s.write("config.ini", {database, "micro=1", s.officeFolder() + "/"});
  testsupport::runSql(database, {"alter database begin backup"});
  testsupport::runSql(database,
                      {"insert into clientes (cod_cliente, nome) values (7, 'NO DELTA')"});
  QCOMPARE(backupState(database), 1);
  QVERIFY(QFileInfo::exists(database + ".delta"));
  ScriptedDialogs dialogs;
  auto objects = s.objects();
  QVERIFY(objects->create());
  QCOMPARE(dialogs.texts(), QStringList{db::backuplock::kEndedNotice});
  QCOMPARE(dialogs.shown[0].kind, DialogService::Kind::Information);
  objects.reset();
  QCOMPARE(backupState(database), 0);
  QVERIFY(!QFileInfo::exists(database + ".delta"));
  QCOMPARE(testsupport::rowsOf(database, "select nome from clientes where cod_cliente = 7"),
           QStringList{"NO DELTA"});
}

// A station copying the database under the lock right now marks its attachment: a station
// starting meanwhile leaves that lock alone, and says nothing.
void TestStartupRepairs::backupLockOfARunningCopyLeftAlone() {
  StationFixture s;
  const QString database = s.officeDatabase();
  s.write("config.ini", {database, "micro=1", s.officeFolder() + "/"});
  db::Database copier;
  copier.setDatabaseName(database);
  {
    const db::backuplock::CopyMark mark(copier);
    testsupport::runSql(database, {"alter database begin backup"});
    ScriptedDialogs dialogs;
    auto objects = s.objects();
    QVERIFY(objects->create());
    QCOMPARE(dialogs.texts(), QStringList());
    objects.reset();
    QCOMPARE(backupState(database), 1);
    testsupport::runSql(database, {"alter database end backup"});
  }
  copier.close();
  QCOMPARE(backupState(database), 0);
}

int runStartupRepairsTests(int argc, char** argv) {
  TestStartupRepairs t;
  return QTest::qExec(&t, argc, argv);
}

void TestStartupRepairs::missingIndexesMade_data() {
  QTest::addColumn<QStringList>("dropped");
  QTest::newRow("the clients' names in capitals") << QStringList{"ix_clientes_upper_nome"};
  QTest::newRow("the clients' greatest code") << QStringList{"ix_clientes_cod_desc"};
  QTest::newRow("several") << QStringList{"ix_clientes_nome", "ix_clientes_upper_nome",
                                          "ix_clientes_cod_desc", "ix_pedidos_data",
                                          "ix_agenda_data"};
}

// A database made before the lookups searched by name, or before the lists had their
// indexes, has them all once the main window has shown, as a new database has.
void TestStartupRepairs::missingIndexesMade() {
  QFETCH(QStringList, dropped);
  StationFixture s;
  s.write("config.ini", {s.officeDatabase(), "micro=1", s.officeFolder() + "/"});
  const QString names =
      "select trim(rdb$index_name) from rdb$indices where rdb$system_flag = 0 "
      "and rdb$index_name starting with 'IX_' order by 1";
  const QStringList all = testsupport::rowsOf(s.officeDatabase(), names);
  QVERIFY(all.contains("IX_CLIENTES_UPPER_NOME"));
  QVERIFY(all.contains("IX_CLIENTES_COD_DESC"));
  QStringList drops;
  for (const QString& index : dropped) drops << "drop index " + index;
  testsupport::runSql(s.officeDatabase(), drops);
  QCOMPARE(testsupport::rowsOf(s.officeDatabase(), names).size(), all.size() - dropped.size());
  ScriptedDialogs dialogs;
  {
    auto objects = s.objects();
    QVERIFY(objects->create());
    objects->principal()->show();
    QCOMPARE(dialogs.texts(), QStringList());
  }
  QCOMPARE(testsupport::rowsOf(s.officeDatabase(), names), all);
}

#include "tst_StartupRepairs.moc"
