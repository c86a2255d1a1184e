// Saving the data folder into a ZIP archive and putting one back: the names, the archive's
// entries, the questions and results, and restores that change nothing unless they can finish.
#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>
#include <sys/stat.h>
#include <zlib.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <tuple>

#include "app/TFPrincipal.h"
#include "db/BackupLock.h"
#include "db/Database.h"
#include "registers/TDmClientes.h"
#include "support/TestDatabase.h"
#include "support/TestStation.h"
#include "ui/BackupArchive.h"
#include "ui/ListPanel.h"
#include "ui/RestoreArchive.h"
#include "ui/TFUtil.h"

using namespace testsupport;
using Button = DialogService::Button;

namespace {

const QString kSaved = "Cópia de segurança realizada com sucesso.";
const QString kRestored = "Cópia de segurança restaurada com sucesso.";
const QString kRestoreFailed = "Erro ao realizar a restauração da cópia de segurança.";
const QString kNothingChanged = "Nenhum arquivo da pasta de dados foi alterado.";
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

// The raw deflated bytes of an entry and the checksum of what they inflate to.
struct RawEntry {
  QByteArray bytes;
  quint32 crc = 0;
};

// `mebibytes` of zeros deflated: one mebibyte compressed with a full flush starts afresh, so
// its bytes repeat for every mebibyte and the stream costs no time to make.
RawEntry zerosDeflated(qint64 mebibytes) {
  const QByteArray zeros(1 << 20, '\0');
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  const auto deflated = [&z](const QByteArray& in, int flush) {
    QByteArray out(int(deflateBound(&z, uLong(in.size()))) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, flush);
    out.truncate(out.size() - qsizetype(z.avail_out));
    return out;
  };
  const QByteArray first = deflated(zeros, Z_FULL_FLUSH);
  const QByteArray again = deflated(zeros, Z_FULL_FLUSH);
  const QByteArray end = deflated({}, Z_FINISH);
  deflateEnd(&z);
  if (again != first) qFatal("a full flush did not start the stream afresh");
  RawEntry entry;
  entry.bytes.reserve(first.size() * mebibytes + end.size());
  const uLong crcOfOne = crc32(0, reinterpret_cast<const Bytef*>(zeros.constData()), 1 << 20);
  uLong crc = 0;
  for (qint64 i = 0; i < mebibytes; ++i) {
    entry.bytes += first;
    crc = crc32_combine64(crc, crcOfOne, 1 << 20);
  }
  entry.bytes += end;
  entry.crc = quint32(crc);
  return entry;
}

// An archive with a database first, then entries written as given (deflated, or stored when
// `stored`) under the size each declares, whatever they hold.
void makeRawArchive(const QString& zipPath, const QByteArray& database,
                    const QList<std::tuple<QString, qint64, RawEntry>>& entries,
                    bool stored = false) {
  QuaZip zip(zipPath);
  zip.setZip64Enabled(true);
  QVERIFY(zip.open(QuaZip::mdCreate));
  {
    QuaZipFile out(&zip);
    QVERIFY(out.open(QIODevice::WriteOnly, QuaZipNewInfo("base.gdb")));
    out.write(database);
    out.close();
  }
  for (const auto& [name, declared, raw] : entries) {
    QuaZipNewInfo info(name);
    info.uncompressedSize = ulong(declared);
    QuaZipFile out(&zip);
    QVERIFY(out.open(QIODevice::WriteOnly, info, nullptr, raw.crc, stored ? 0 : Z_DEFLATED,
                     stored ? 0 : Z_BEST_COMPRESSION, /*raw=*/true));
    QCOMPARE(out.write(raw.bytes), raw.bytes.size());
    out.close();
    QCOMPARE(out.getZipError(), ZIP_OK);
  }
  zip.close();
  QCOMPARE(zip.getZipError(), ZIP_OK);
}

// A station whose data folder holds its database and a few other files.
struct BackupStation : TestStation {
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
    // The save dialog leaves the question to the program: the user answers once.
    QVERIFY(s.dialogs.overwrites == QList{DialogService::Overwrite::CallerAsks});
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

  // A backup that died under the engine's backup lock left it held, with every change going
  // to the delta file: the next backup ends it, says so in one line, and archives every change.
  void backupEndsAStalledBackupLock() {
    BackupStation s;
    s.run("alter database begin backup");
    s.run("insert into clientes (cod_cliente, nome) values (503, 'NO DELTA')");
    QVERIFY(QFile::exists(s.data + "base.gdb.delta"));
    const QString zip = s.home.filePath("copia.zip");
    s.dialogs.answers << zip;
    QCOMPARE(s.backup(), 2);
    QCOMPARE(s.dialogs.texts(), QStringList({db::backuplock::kEndedNotice, kSaved}));
    QCOMPARE(s.dialogs.shown[0].kind, DialogService::Kind::Information);
    QVERIFY(!QFile::exists(s.data + "base.gdb.delta"));
    QCOMPARE(s.scalar("select mon$backup_state from mon$database").toInt(), 0);
    const QString copy = s.home.filePath("base.gdb");
    {
      QuaZip archive(zip);
      QVERIFY(archive.open(QuaZip::mdUnzip) && archive.setCurrentFile("base.gdb"));
      QuaZipFile in(&archive);
      QVERIFY(in.open(QIODevice::ReadOnly));
      writeFile(copy, in.readAll());
    }
    QCOMPARE(testsupport::rowsOf(copy, "select nome from clientes where cod_cliente = 503"),
             QStringList{"NO DELTA"});
  }

  void failedBackupSaysWhy_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder that does not exist") << "no folder"
                                                  << "Não foi possível gravar o arquivo %1.";
    QTest::newRow("another station copying under the lock")
        << "copying"
        << "Outra estação está fazendo uma cópia de segurança agora; tente de novo daqui a "
           "alguns minutos.";
  }

  // A backup that fails says why after its error; a lock another station's copy holds is not
  // taken for a stalled one, and stays.
  void failedBackupSaysWhy() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    BackupStation s;
    const QString zip = s.home.filePath(kind == "no folder" ? "ausente/copia.zip" : "copia.zip");
    db::Database copier;
    copier.setDatabaseName(s.data + "base.gdb");
    std::optional<db::backuplock::CopyMark> mark;
    if (kind == "copying") {
      mark.emplace(copier);
      s.run("alter database begin backup");
    }
    s.dialogs.answers << zip;
    QCOMPARE(s.backup(), 1);
    QCOMPARE(s.dialogs.texts(), QStringList{"Erro ao realizar a cópia de segurança.\n" +
                                            (reason.contains("%1") ? reason.arg(zip) : reason)});
    QCOMPARE(s.dialogs.shown[0].kind, DialogService::Kind::Error);
    QVERIFY(!QFile::exists(zip));
    if (kind == "copying") {
      QCOMPARE(s.scalar("select mon$backup_state from mon$database").toInt(), 1);
      s.run("alter database end backup");
    }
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

  // Restored over a database a dead copy left under the backup lock: the changes it piled up
  // beside it are that database's alone and go with it.
  void restoreOverAStalledDatabase() {
    BackupStation s;
    s.run("insert into clientes (cod_cliente, nome) values (501, 'ANTES')");
    const QString zip = s.home.filePath("copia.zip");
    s.dialogs.answers << zip;
    QCOMPARE(s.backup(), 2);
    s.run("alter database begin backup");
    s.run("insert into clientes (cod_cliente, nome) values (502, 'DEPOIS')");
    QVERIFY(QFile::exists(s.data + "base.gdb.delta"));
    s.dialogs.clear();
    s.dialogs.answers << zip << Button::Yes;
    QCOMPARE(s.restore(), 2);
    QCOMPARE(s.dialogs.texts(), QStringList({kOverwrite, kRestored}));
    QVERIFY(!QFile::exists(s.data + "base.gdb.delta"));
    QCOMPARE(s.scalar("select mon$backup_state from mon$database").toInt(), 0);
    QCOMPARE(s.clients(), QString("ANTES"));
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
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a ZIP file") << "garbage"
                                    << "O arquivo não pôde ser lido como um arquivo ZIP.";
    QTest::newRow("an entry that fails its checksum")
        << "crc"
        << "O conteúdo de \"nota.txt\" está danificado no arquivo ZIP.";
    QTest::newRow("an entry that climbs out of the folder")
        << "dotdot"
        << "O arquivo contém um nome não permitido, \"../fora.txt\": aponta para fora da pasta "
           "de dados.";
    QTest::newRow("an entry inside a folder")
        << "folder"
        << "O arquivo contém pastas, e só arquivos soltos podem ser restaurados: "
           "\"pedidos/padrao.htm\".";
    QTest::newRow("a folder entry")
        << "folder entry"
        << "O arquivo contém pastas, e só arquivos soltos podem ser restaurados: \"modelos/\".";
    QTest::newRow("no database inside") << "no database"
                                        << "O arquivo não contém a base de dados (base.gdb).";
    QTest::newRow("two databases")
        << "two databases"
        << "O arquivo contém mais de uma base de dados: base.gdb, Base.gdb.";
    // The orders folder's name: replacing it would take the order templates away.
    QTest::newRow("a file named as the orders folder")
        << "pedidos"
        << "O arquivo contém um nome não permitido, \"pedidos\": é o nome da pasta de pedidos.";
    QTest::newRow("a file named as another folder of the data folder")
        << "folder name"
        << "O arquivo contém um nome não permitido, \"modelos\": é o nome de uma pasta da pasta "
           "de dados.";
    QTest::newRow("a hidden file")
        << "hidden"
        << "O arquivo contém um nome não permitido, \".restauracao.trava\": arquivos ocultos "
           "não fazem parte de uma cópia.";
    QTest::newRow("a database file that is not a database")
        << "not a database"
        << "A base de dados da cópia não abre: o conteúdo está danificado ou não é uma base de "
           "dados.\n";
    QTest::newRow("a database of another program")
        << "foreign database"
        << "A base de dados da cópia não é uma base de dados do Ordalo: faltam tabelas do "
           "programa.";
    // Sixteen gigabytes of zeros compressed into some sixteen megabytes, stated truthfully.
    QTest::newRow("an entry larger than any database")
        << "huge"
        << "O arquivo contém \"zeros.bin\" com 16,0 GB, mais do que uma base de dados do Ordalo "
           "pode ter (o limite é 16,0 GB); o arquivo está danificado ou não é uma cópia de "
           "segurança.";
    QTest::newRow("an entry holding more than it declares")
        << "bomb"
        << "O conteúdo de \"zeros.bin\" está danificado no arquivo ZIP.";
    QTest::newRow("more than the free space")
        << "no space"
        << "Não há espaço livre suficiente na pasta de dados: a restauração precisa de";
  }

  // An archive that cannot be put in place whole is refused, with its reason, before anything
  // is replaced.
  void refusedArchives() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    BackupStation s;
    s.run("insert into clientes (cod_cliente, nome) values (502, 'DEPOIS')");
    QDir(s.data).mkpath("modelos");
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
    } else if (kind == "folder entry") {
      makeArchive(zip, {{"base.gdb", database}, {"modelos/", ""}});
    } else if (kind == "no database") {
      makeArchive(zip, {{"etiquetas.ini", "1\n"}});
    } else if (kind == "two databases") {
      makeArchive(zip, {{"base.gdb", database}, {"Base.gdb", database}});
    } else if (kind == "pedidos") {
      makeArchive(zip, {{"base.gdb", database}, {"pedidos", "not a folder"}});
    } else if (kind == "folder name") {
      makeArchive(zip, {{"base.gdb", database}, {"modelos", "not a folder"}});
    } else if (kind == "hidden") {
      makeArchive(zip, {{"base.gdb", database}, {".restauracao.trava", "1"}});
    } else if (kind == "not a database") {
      makeArchive(zip, {{"base.gdb", QByteArray(64 * 1024, 'G')}});
    } else if (kind == "foreign database") {
      QTemporaryDir other;
      db::createDatabase(other.filePath("outra.gdb"), "SYSDBA", "masterkey");
      makeArchive(zip, {{"base.gdb", bytesOf(other.filePath("outra.gdb"))}});
    } else if (kind == "huge") {
      const qint64 mebibytes = (backup::kMaxEntryBytes >> 20) + 1;
      makeRawArchive(zip, database, {{"zeros.bin", mebibytes << 20, zerosDeflated(mebibytes)}});
    } else if (kind == "bomb") {
      // Declares one mebibyte; holds eight, and their checksum. Reading stops at the declared
      // size, where the checksum cannot match.
      makeRawArchive(zip, database, {{"zeros.bin", qint64(1) << 20, zerosDeflated(8)}});
    } else {
      // Each declares as much as an entry may hold; together more than the disk has free.
      const qint64 parts = QStorageInfo(s.data).bytesAvailable() / backup::kMaxEntryBytes + 2;
      QList<std::tuple<QString, qint64, RawEntry>> entries;
      for (qint64 i = 0; i < parts; ++i)
        entries.append({QString("parte%1.bin").arg(i), backup::kMaxEntryBytes, {"x", 0}});
      makeRawArchive(zip, database, entries, /*stored=*/true);
    }
    const QByteArray labelsBefore = bytesOf(s.data + "etiquetas.ini");
    const ino_t databaseBefore = inodeOf(s.data + "base.gdb");
    const QStringList filesBefore = QDir(s.data).entryList(QDir::AllEntries | QDir::Hidden);
    s.dialogs.answers << zip << Button::Yes;
    QCOMPARE(s.restore(), 1);
    QCOMPARE(s.dialogs.texts().size(), 2);
    QCOMPARE(s.dialogs.texts()[0], kOverwrite);
    const QString shown = s.dialogs.texts()[1];
    QVERIFY2(shown.startsWith(kRestoreFailed + "\n" + reason), qPrintable(shown));
    QVERIFY2(shown.endsWith("\n" + kNothingChanged), qPrintable(shown));
    QCOMPARE(s.dialogs.shown[1].kind, DialogService::Kind::Error);
    // The same file, not a replacement (its header changes with every attachment).
    QCOMPARE(inodeOf(s.data + "base.gdb"), databaseBefore);
    QCOMPARE(bytesOf(s.data + "etiquetas.ini"), labelsBefore);
    QCOMPARE(bytesOf(s.data + "pedidos/padrao.htm"), QByteArray("<html></html>"));
    QVERIFY(QFileInfo(s.data + "modelos").isDir());
    QVERIFY(!QFile::exists(s.folder().root() + "/fora.txt"));
    QVERIFY(!QFile::exists(QFileInfo(s.data).dir().filePath("fora.txt")));
    // Nothing left behind: no staging folder, no lock.
    QCOMPARE(QDir(s.data).entryList(QDir::AllEntries | QDir::Hidden), filesBefore);
    QVERIFY(s.clients().contains("DEPOIS"));
  }

  // The database went in, then it did not open through the program's own connection: every
  // file is put back as it was, and the user reads that nothing was restored.
  void restoreUndoneWhenTheRestoredDatabaseDoesNotOpen() {
    BackupStation s;
    const QString zip = s.home.filePath("copia.zip");
    s.db().close();
    makeArchive(zip, {{"base.gdb", bytesOf(s.data + "base.gdb")},
                      {"etiquetas.ini", "restaurado"},
                      {"novo.txt", "novo"}});
    const ino_t databaseBefore = inodeOf(s.data + "base.gdb");
    const QByteArray labelsBefore = bytesOf(s.data + "etiquetas.ini");
    // The connection reaches the database once (the check for other stations), then the server
    // stops answering for it.
    db::Database working;
    int connections = 0;
    const QString missing = s.folder().missingDatabase();
    working.beforeConnect = [&](db::Database& d) {
      d.setDatabaseName(connections++ == 0 ? s.data + "base.gdb" : missing);
    };
    s.dialogs.clear();
    s.dialogs.answers << zip << Button::Yes;
    QCOMPARE(TFUtil::Restaurar_Backup(working, s.data), 1);
    QCOMPARE(connections, 2);
    const QString shown = s.dialogs.texts().value(1);
    QVERIFY2(shown.startsWith(kRestoreFailed + "\nA base de dados restaurada não abriu pela "
                                               "conexão do programa.\n"),
             qPrintable(shown));
    QVERIFY2(shown.endsWith("\nOs arquivos anteriores foram devolvidos ao lugar; nada mudou."),
             qPrintable(shown));
    QCOMPARE(inodeOf(s.data + "base.gdb"), databaseBefore);
    QCOMPARE(bytesOf(s.data + "etiquetas.ini"), labelsBefore);
    QVERIFY(!QFile::exists(s.data + "novo.txt"));
    QCOMPARE(QDir(s.data).entryList({".restauracao*"}, QDir::AllEntries | QDir::Hidden),
             QStringList());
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
