#include "ui/DataFolderRestore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLockFile>
#include <QTemporaryDir>
#include <cerrno>

#include "db/Database.h"
#include "db/DatabaseFile.h"
#include "db/DbError.h"
#include "ui/BackupArchive.h"
#include "ui/RestoreArchive.h"

namespace backup {

namespace {

// Inside the staging folder: the extracted files, and the files they replace.
const QString kNew = QStringLiteral("novos");
const QString kPrevious = QStringLiteral("anteriores");

const QString kNothingChanged = QStringLiteral("Nenhum arquivo da pasta de dados foi alterado.");
const QString kAllPutBack =
    QStringLiteral("Os arquivos anteriores foram devolvidos ao lugar; nada mudou.");

// A few tables that every database of this program has, and other databases do not.
const QStringList kTables{"CLIENTES", "PRODUTOS",      "REPRESENTADAS", "VENDEDORES",
                          "PEDIDOS",  "ITEMS_PEDIDOS", "OPCOES"};

RestoreOutcome refused(const QString& reason) { return {false, reason + '\n' + kNothingChanged}; }

void closeQuietly(db::Database& database) {
  try {
    database.close();
  } catch (const db::DbError&) {
  }
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// Why `database` is not a working database of this program; empty when it is. `notOpening`
// is the sentence for a database that does not open at all. Leaves `database` closed.
QString databaseRefusal(db::Database& database, const QString& notOpening) {
  try {
    const int tables = db::databasefile::tablesPresent(database, kTables);
    const int backupState = db::databasefile::backupState(database);
    database.close();
    if (tables != kTables.size())
      return QStringLiteral(
          "A base de dados da cópia não é uma base de dados do Ordalo: faltam "
          "tabelas do programa.");
    if (backupState != 0)
      return QStringLiteral(
          "A base de dados da cópia foi copiada em modo de cópia de segurança "
          "sem as alterações guardadas à parte, e está incompleta.");
    return {};
  } catch (const db::DbError& e) {
    closeQuietly(database);
    return notOpening + '\n' + e.text();
  }
}

// Puts staged files in place one by one, keeping each file it replaces, so that all of them
// can be put back.
class Placement {
 public:
  Placement(const QString& staged, const QString& kept) : staged_(staged), kept_(kept) {}

  // Puts the staged `name` at `target`; the reason when it could not, with `target` as it was.
  QString put(const QString& name, const QString& target) {
    const QByteArray from = encoded(QDir(staged_).filePath(name));
    const QByteArray to = encoded(target);
    const QString keptPath = QDir(kept_).filePath(name);
    const QByteArray keep = encoded(keptPath);
    struct stat old {};
    const bool hadOld = ::lstat(to.constData(), &old) == 0;
    bool moved = false;
    if (hadOld) {
      // A second name for the previous file keeps the target in place until the rename below
      // replaces it in one step; a file system without links gets it moved aside.
      if (::link(to.constData(), keep.constData()) != 0) {
        if (::rename(to.constData(), keep.constData()) != 0)
          return QStringLiteral("Não foi possível guardar o arquivo anterior \"%1\": %2")
              .arg(name, qt_error_string(errno));
        moved = true;
      }
      if (S_ISREG(old.st_mode)) {
        // Whoever could use the previous file (the Firebird server among them) can use this.
        ::chmod(from.constData(), old.st_mode & 07777);
        [[maybe_unused]] const int grouped = ::chown(from.constData(), uid_t(-1), old.st_gid);
      }
    }
    if (::rename(from.constData(), to.constData()) != 0) {
      const QString error = qt_error_string(errno);
      if (moved)
        done_.append({target, keptPath});  // undo() puts it back
      else if (hadOld)
        ::unlink(keep.constData());
      return QStringLiteral("Não foi possível colocar \"%1\" na pasta de dados: %2")
          .arg(name, error);
    }
    done_.append({target, hadOld ? keptPath : QString()});
    return {};
  }

  // Moves the file at `target`, when there is one, out of the way under `name`; false when it
  // stays.
  bool setAside(const QString& name, const QString& target) {
    struct stat old {};
    if (::lstat(encoded(target).constData(), &old) != 0) return true;
    const QString keptPath = QDir(kept_).filePath(name);
    if (::rename(encoded(target).constData(), encoded(keptPath).constData()) != 0) return false;
    done_.append({target, keptPath});
    return true;
  }

  // Puts back every file replaced so far, in reverse order; false when one could not be.
  bool undo() {
    bool whole = true;
    for (auto step = done_.crbegin(); step != done_.crend(); ++step) {
      const QByteArray target = encoded(step->target);
      const bool back = step->kept.isEmpty()
                            ? ::unlink(target.constData()) == 0 || errno == ENOENT
                            : ::rename(encoded(step->kept).constData(), target.constData()) == 0;
      whole = whole && back;
    }
    done_.clear();
    return whole;
  }

 private:
  struct Step {
    QString target;
    QString kept;  // empty when nothing stood at the target
  };
  QString staged_;
  QString kept_;
  QList<Step> done_;
};

void removeStagingFolders(const QDir& folder) {
  const QStringList names =
      folder.entryList({kStagingPrefix + '*'}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
  for (const QString& name : names) QDir(folder.filePath(name)).removeRecursively();
}

}  // namespace

RestoreOutcome restoreDataFolder(db::Database& working, bool workingOpened,
                                 const QString& dataFolder, const QString& zipPath) {
  const QDir folder(dataFolder);
  if (!QFileInfo(dataFolder).isDir())
    return refused(QStringLiteral("A pasta de dados não existe: %1").arg(dataFolder));
  QLockFile lock(folder.filePath(kRestoreLock));
  lock.setStaleLockTime(0);  // only a dead holder makes it stale, however long a restore runs
  if (!lock.tryLock(0))
    return refused(
        lock.error() == QLockFile::LockFailedError
            ? QStringLiteral("Outra restauração está em andamento nesta pasta de dados.")
            : QStringLiteral("Não foi possível gravar na pasta de dados %1.").arg(dataFolder));
  removeStagingFolders(folder);

  const ArchiveListing listing = inspect(zipPath, dataFolder);
  if (!listing.ok()) return refused(listing.refusal);
  if (const QString full = spaceRefusal(listing.entries, dataFolder); !full.isEmpty())
    return refused(full);

  // Beside the files it replaces, so that each goes in place by a rename.
  QTemporaryDir staging(folder.filePath(kStagingPrefix + QStringLiteral("XXXXXX")));
  const QDir stagingDir(staging.path());
  if (!staging.isValid() || !stagingDir.mkdir(kNew) || !stagingDir.mkdir(kPrevious))
    return refused(QStringLiteral("Não foi possível criar a pasta da restauração dentro da pasta "
                                  "de dados %1.")
                       .arg(dataFolder));
  const QString staged = stagingDir.filePath(kNew);
  if (const QString damaged = extractInto(zipPath, listing.entries, staged); !damaged.isEmpty())
    return refused(damaged);

  // The database first, under the name this folder uses.
  QStringList order;
  for (const ArchiveEntry& entry : listing.entries) order << entry.name;
  std::stable_partition(order.begin(), order.end(), isDatabaseName);
  {
    db::Database candidate;
    candidate.setDatabaseName(QDir(staged).filePath(order.first()));
    if (const QString bad = databaseRefusal(
            candidate, QStringLiteral("A base de dados da cópia não abre: o conteúdo está "
                                      "danificado ou não é uma base de dados."));
        !bad.isEmpty())
      return refused(bad);
  }

  closeQuietly(working);
  Placement placement(staged, stagingDir.filePath(kPrevious));
  QString failure;
  for (const QString& name : order) {
    const QString target =
        isDatabaseName(name) ? db::databasefile::pathIn(dataFolder) : folder.filePath(name);
    failure = placement.put(name, target);
    if (!failure.isEmpty()) break;
    // The changes a dead copy left beside the previous database belong to that one alone.
    const QString delta = target + QStringLiteral(".delta");
    if (isDatabaseName(name) && !placement.setAside(QFileInfo(delta).fileName(), delta)) {
      failure = QStringLiteral(
                    "Não foi possível tirar do lugar o arquivo %1 da base de dados "
                    "anterior: %2")
                    .arg(QFileInfo(delta).fileName(), qt_error_string(errno));
      break;
    }
  }
  if (failure.isEmpty() && workingOpened)
    failure = databaseRefusal(working, QStringLiteral("A base de dados restaurada não abriu pela "
                                                      "conexão do programa."));
  if (failure.isEmpty()) return {true, {}};

  closeQuietly(working);
  if (placement.undo()) return {false, failure + '\n' + kAllPutBack};
  // Out of the staging prefix, so that no later start removes them.
  const QString keptFolder =
      folder.filePath(QStringLiteral("arquivos-anteriores-") +
                      QDateTime::currentDateTime().toString(QStringLiteral("dd_MM_yyyy_hh_mm_ss")));
  staging.setAutoRemove(false);
  const QString where = QDir().rename(staging.path(), keptFolder)
                            ? QDir(keptFolder).filePath(kPrevious)
                            : stagingDir.filePath(kPrevious);
  return {false, failure + '\n' +
                     QStringLiteral("Nem todos os arquivos anteriores puderam ser devolvidos ao "
                                    "lugar; eles estão guardados em %1.")
                         .arg(QFileInfo(where).absoluteFilePath())};
}

void removeAbandonedStaging(const QString& dataFolder) {
  const QDir folder(dataFolder);
  QLockFile lock(folder.filePath(kRestoreLock));
  lock.setStaleLockTime(0);
  if (lock.tryLock(0)) removeStagingFolders(folder);
}

}  // namespace backup
