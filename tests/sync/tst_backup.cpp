// Saving the data folder into a ZIP archive and putting one back: the names, the archive's
// entries, the questions and results, and restores that change nothing unless they can finish.
#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QtTest/QtTest>

#include "app/TFPrincipal.h"
#include "db/Database.h"
#include "registers/TDmClientes.h"
#include "support/RegisterStation.h"
#include "ui/BackupArchive.h"
#include "ui/ListPanel.h"
#include "ui/TFUtil.h"

using namespace testsupport;
using Button = DialogService::Button;

namespace {

const QString kSaved = "Cópia de segurança realizada com sucesso.";
const QString kRestored = "Cópia de segurança restaurada com sucesso.";
const QString kRestoreFailed = "Erro ao realizar a restauração da cópia de segurança.";
const QString kOverwrite =
    "Esta operação irá sobrescrever todos os dados existentes no sistema. Você realmente "
    "deseja realizar esta operação?";

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

ino_t inodeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The entries of an archive in order: name and method (0 stored, 8 deflated).
QList<std::pair<QString, int>> entriesOf(const QString& zipPath) {
  QList<std::pair<QString, int>> out;
  QuaZip zip(zipPath);
  if (!zip.open(QuaZip::mdUnzip)) return out;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    QuaZipFileInfo64 info;
    zip.getCurrentFileInfo(&info);
    out.append({info.name, info.method});
  }
  return out;
}

// An archive with the given entries, all deflated.
void makeArchive(const QString& zipPath, const QList<std::pair<QString, QByteArray>>& entries) {
  QuaZip zip(zipPath);
  QVERIFY(zip.open(QuaZip::mdCreate));
  for (const auto& [name, bytes] : entries) {
    QuaZipFile out(&zip);
    QVERIFY(out.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
    out.write(bytes);
    out.close();
  }
  zip.close();
}

// A station whose data folder holds its database and a few other files.
struct BackupStation : RegisterStation {
  QString data;
  QTemporaryDir home;  // where the archives go
  BackupStation() {
    data = folder().officeFolder() + "/";
    writeFile(data + "etiquetas.ini", "10\n20\n");
    writeFile(data + "logo.PNG", QByteArray(300, 'p'));
    writeFile(data + "leia-me.txt", QByteArray(2000, 'x'));
    writeFile(data + ".oculto", "hidden");
    QDir(data).mkpath("pedidos");
    writeFile(data + "pedidos/padrao.htm", "<html></html>");
    setApplicationTitle("Ordalo 2013");
  }
  db::Database& db() { return app().clientes()->workingDatabase().Db; }
  int backup(const QDate& day = QDate(2014, 3, 5)) {
    return TFUtil::Faz_Backup(db(), data, false, day);
  }
  int restore() { return TFUtil::Restaurar_Backup(db(), data); }
  QString clients() {
    return strings(column("select nome from clientes order by cod_cliente")).join(',');
  }
  static QStringList strings(const QVariantList& values) {
    QStringList out;
    for (const QVariant& v : values) out << v.toString();
    return out;
  }
};

}  // namespace

class TstBackup : public QObject {
  Q_OBJECT

 private slots:
  void storedOrCompressedBySuffix_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stored");
    QTest::newRow("zip") << "antigo.zip" << true;
    QTest::newRow("upper-case JPG") << "foto.JPG" << true;
    QTest::newRow("7zp") << "a.7zp" << true;
    QTest::newRow("z") << "a.z" << true;
    QTest::newRow("gdb") << "base.gdb" << false;
    QTest::newRow("ini") << "etiquetas.ini" << false;
    QTest::newRow("no suffix") << "LEIAME" << false;
    QTest::newRow("ends in gz without the dot") << "a.tagz" << false;
  }
  void storedOrCompressedBySuffix() {
    QFETCH(QString, name);
    QFETCH(bool, stored);
    QCOMPARE(backup::storedUncompressed(name), stored);
  }

  // The proposed name, the save dialog, the archive's entries: the database first, then the
  // other plain files under their bare names, each stored or deflated by its suffix.
  void backupWritesTheDataFolder() {
    BackupStation s;
    const QString zip = s.home.filePath("copia.zip");
    s.dialogs.answers << QString(s.home.filePath("copia"));  // the extension comes by itself
    QCOMPARE(s.backup(), 2);
    QCOMPARE(s.dialogs.asked, QStringList{"Salvar Cópia de Segurança"});
    QCOMPARE(s.dialogs.folders,
             QStringList{QDir::home().filePath("Backup_Ordalo 2013_05_03_2014.zip")});
    QCOMPARE(s.dialogs.texts(), QStringList{kSaved});
    QCOMPARE(s.dialogs.shown[0].kind, DialogService::Kind::Information);
    const QList<std::pair<QString, int>> expected{
        {"base.gdb", 8}, {"etiquetas.ini", 8}, {"leia-me.txt", 8}, {"logo.PNG", 0}};
    QCOMPARE(entriesOf(zip), expected);
    QVERIFY(!s.db().isConnected());
  }

  void cancelledSaveDialog() {
    BackupStation s;
    s.dialogs.answers << QString();
    QCOMPARE(s.backup(), 0);
    QVERIFY(s.dialogs.texts().isEmpty());
  }

  // A second backup to the same name asks first; No keeps the old file, Yes replaces it.
  void replacingAnArchiveAsks() {
    BackupStation s;
    const QString zip = s.home.filePath("copia.zip");
    writeFile(zip, "old archive");
    const QString question =
        "Já existe um arquivo chamado \"copia.zip\". Deseja substituir o arquivo existente?";
    s.dialogs.answers << zip << Button::No;
    QCOMPARE(s.backup(), 0);
    QCOMPARE(s.dialogs.texts(), QStringList{question});
    QCOMPARE(s.dialogs.shown[0].kind, DialogService::Kind::Warning);
    QCOMPARE(s.dialogs.shown[0].buttons, DialogService::Buttons::YesNo);
    QCOMPARE(bytesOf(zip), QByteArray("old archive"));
    s.dialogs.clear();
    s.dialogs.answers << zip << Button::Yes;
    QCOMPARE(s.backup(), 2);
    QCOMPARE(s.dialogs.texts(), QStringList({question, kSaved}));
    QCOMPARE(entriesOf(zip).value(0).first, QString("base.gdb"));
  }

  // A backup put back over a changed installation: the database and the files are as saved.
  void restoreRoundTrip() {
    BackupStation s;
    s.run("insert into clientes (cod_cliente, nome) values (501, 'ANTES')");
    const QString zip = s.home.filePath("copia.zip");
    s.dialogs.answers << zip;
    QCOMPARE(s.backup(), 2);
    s.run("insert into clientes (cod_cliente, nome) values (502, 'DEPOIS')");
    writeFile(s.data + "etiquetas.ini", "changed");
    s.dialogs.clear();
    s.dialogs.answers << zip << Button::Yes;
    QCOMPARE(s.restore(), 2);
    QCOMPARE(s.dialogs.asked, QStringList{"Restaurar Cópia de Segurança"});
    QCOMPARE(s.dialogs.folders, QStringList{QDir::home().filePath("Backup_Ordalo 2013.zip")});
    QCOMPARE(s.dialogs.texts(), QStringList({kOverwrite, kRestored}));
    QCOMPARE(s.dialogs.shown[0].kind, DialogService::Kind::Warning);
    QVERIFY(s.clients().contains("ANTES"));
    QVERIFY(!s.clients().contains("DEPOIS"));
    QCOMPARE(bytesOf(s.data + "etiquetas.ini"), QByteArray("10\n20\n"));
    QCOMPARE(QDir(s.data).entryList({".restauracao-*"}, QDir::Dirs | QDir::Hidden), QStringList());
  }

  void restoreQuestionAnsweredNo() {
    BackupStation s;
    const QString zip = s.home.filePath("copia.zip");
    s.dialogs.answers << zip;
    QCOMPARE(s.backup(), 2);
    s.run("insert into clientes (cod_cliente, nome) values (502, 'DEPOIS')");
    s.dialogs.clear();
    s.dialogs.answers << zip << Button::No;
    QCOMPARE(s.restore(), 0);
    QVERIFY(s.clients().contains("DEPOIS"));
  }

  void restoreFromAMissingFile() {
    BackupStation s;
    const QByteArray before = bytesOf(s.data + "base.gdb");
    s.dialogs.answers << s.home.filePath("nao-existe.zip");
    QCOMPARE(s.restore(), 0);
    QCOMPARE(s.dialogs.texts(), QStringList{"Arquivo inexistente."});
    QCOMPARE(s.dialogs.shown[0].kind, DialogService::Kind::Error);
    QCOMPARE(bytesOf(s.data + "base.gdb"), before);
  }

  void refusedArchives_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a ZIP file") << "garbage";
    QTest::newRow("an entry that fails its checksum") << "crc";
    QTest::newRow("an entry that climbs out of the folder") << "dotdot";
    QTest::newRow("an entry inside a folder") << "folder";
    QTest::newRow("no database inside") << "no database";
  }

  // An archive that cannot be read whole, or whose names could write elsewhere, is refused
  // before anything is replaced.
  void refusedArchives() {
    QFETCH(QString, kind);
    BackupStation s;
    s.run("insert into clientes (cod_cliente, nome) values (502, 'DEPOIS')");
    const QString zip = s.home.filePath("ruim.zip");
    const QByteArray database = bytesOf(s.data + "base.gdb");
    const QByteArray marker = "CONTEUDO-QUE-SERA-ESTRAGADO";
    if (kind == "garbage") {
      writeFile(zip, "this is not an archive at all");
    } else if (kind == "crc") {
      // Stored, so that the text can be found and spoilt in the archive's bytes.
      QuaZip z(zip);
      QVERIFY(z.open(QuaZip::mdCreate));
      for (const auto& [name, bytes] :
           QList<std::pair<QString, QByteArray>>{{"base.gdb", database}, {"nota.txt", marker}}) {
        QuaZipFile out(&z);
        QVERIFY(out.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, 0, 0));
        out.write(bytes);
        out.close();
      }
      z.close();
      QByteArray bytes = bytesOf(zip);
      const qsizetype at = bytes.indexOf(marker);
      QVERIFY(at > 0);
      bytes[at] = 'X';
      writeFile(zip, bytes);
    } else if (kind == "dotdot") {
      makeArchive(zip, {{"base.gdb", database}, {"../fora.txt", "escaped"}});
    } else if (kind == "folder") {
      makeArchive(zip, {{"base.gdb", database}, {"pedidos/padrao.htm", "replaced"}});
    } else {
      makeArchive(zip, {{"etiquetas.ini", "1\n"}});
    }
    const QByteArray labelsBefore = bytesOf(s.data + "etiquetas.ini");
    const ino_t databaseBefore = inodeOf(s.data + "base.gdb");
    s.dialogs.answers << zip << Button::Yes;
    QCOMPARE(s.restore(), 1);
    QCOMPARE(s.dialogs.texts(), QStringList({kOverwrite, kRestoreFailed}));
    QCOMPARE(s.dialogs.shown[1].kind, DialogService::Kind::Error);
    // The same file, not a replacement (its header changes with every attachment).
    QCOMPARE(inodeOf(s.data + "base.gdb"), databaseBefore);
    QCOMPARE(bytesOf(s.data + "etiquetas.ini"), labelsBefore);
    QCOMPARE(bytesOf(s.data + "pedidos/padrao.htm"), QByteArray("<html></html>"));
    QVERIFY(!QFile::exists(s.folder().root() + "/fora.txt"));
    QVERIFY(!QFile::exists(QFileInfo(s.data).dir().filePath("fora.txt")));
    QCOMPARE(QDir(s.data).entryList({".restauracao-*"}, QDir::Dirs | QDir::Hidden), QStringList());
    QVERIFY(s.clients().contains("DEPOIS"));
  }

  // A data folder of an older station keeps its Base.gdb: the backup stores it and a restore
  // puts the database back under that name.
  void oldDatabaseName() {
    BackupStation s;
    const QString zip = s.home.filePath("copia.zip");
    s.db().close();
    QVERIFY(QFile::rename(s.data + "base.gdb", s.data + "Base.gdb"));
    db::Database old;
    old.setDatabaseName(s.data + "Base.gdb");
    s.dialogs.answers << zip;
    QCOMPARE(TFUtil::Faz_Backup(old, s.data, false, QDate(2014, 3, 5)), 2);
    QCOMPARE(entriesOf(zip).value(0).first, QString("Base.gdb"));
    s.dialogs.clear();
    s.dialogs.answers << zip << Button::Yes;
    QCOMPARE(TFUtil::Restaurar_Backup(old, s.data), 2);
    QVERIFY(QFile::exists(s.data + "Base.gdb"));
    QVERIFY(!QFile::exists(s.data + "base.gdb"));
  }

  // From the menu: after a backup the lists are open again and the orders panel shows.
  void fromTheMenu() {
    BackupStation s;
    s.app().principal()->Clientes1Click();
    s.dialogs.answers << s.home.filePath("menu.zip");
    auto* action = s.app().principal()->findChild<QAction*>("FazerCopia1");
    QVERIFY(action);
    action->trigger();
    QCOMPARE(s.dialogs.texts(), QStringList{kSaved});
    QVERIFY(!s.app().principal()->panel("FrPedidos")->isHidden());
    QVERIFY(s.db().isConnected());
  }
};

QTEST_MAIN(TstBackup)
#include "tst_backup.moc"
