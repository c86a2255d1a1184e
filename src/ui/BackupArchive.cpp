/*
 * Packs a data folder into a ZIP archive that replaces the target only once it is complete.
 * saveDataFolder gathers the entries, beginning with a copy of the database made in a temporary
 * folder, and hands them to writeArchive. That function stores them one by one in a partial file
 * and swaps it in after the archive has closed without error.
 */
#include "ui/BackupArchive.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "db/Database.h"
#include "db/DatabaseFile.h"

namespace backup {

namespace {

constexpr qint64 kChunk = 1 << 16;

const QSet<QString>& storedSuffixes() {
  static const QSet<QString> suffixes{
      "gif", "png", "z",    "zip", "zoo", "arc", "lzh",  "arj", "taz", "tgz", "lha", "rar", "ace",
      "cab", "gz",  "gzip", "jar", "exe", "jpg", "jpeg", "7zp", "mp3", "wmv", "wma", "dvr", "avi"};
  return suffixes;
}

// Copies in pieces of 64 KiB, so a large file is not held in memory whole. An empty read can mean
// the end or an error; the state of the source tells which.
bool pump(QIODevice& from, QIODevice& to) {
  QByteArray buffer;
  for (;;) {
    buffer = from.read(kChunk);
    if (buffer.isEmpty()) return from.atEnd() || from.bytesAvailable() == 0;
    if (to.write(buffer) != buffer.size()) return false;
  }
}

// Stores one file; false when it could not be read. `writeFailed` tells a broken archive.
bool storeFile(QuaZip& zip, const Entry& entry, bool& writeFailed) {
  QFile in(entry.path);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QuaZipFile out(&zip);
  // Method 0 keeps the bytes as they are: FOTO.JPG has the suffix jpg and is stored, while a .txt
  // file is deflated.
  const int method = storedUncompressed(entry.name) ? 0 : Z_DEFLATED;
  if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.name, entry.path), nullptr, 0, method,
                method == 0 ? 0 : Z_DEFAULT_COMPRESSION)) {
    writeFailed = true;
    return false;
  }
  const bool copied = pump(in, out);
  out.close();
  // A copy that stops midway spoils the whole archive, because part of the entry is already
  // written; only a file that did not open is skipped.
  if (out.getZipError() != ZIP_OK || !copied) writeFailed = true;
  return !writeFailed;
}

}  // namespace

bool storedUncompressed(const QString& fileName) {
  return storedSuffixes().contains(QFileInfo(fileName).suffix().toLower());
}

QString proposedName(const QString& title, const QDate& date) {
  return QStringLiteral("Backup_") + title + '_' + date.toString(QStringLiteral("dd_MM_yyyy")) +
         QStringLiteral(".zip");
}

QStringList plainFiles(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
}

bool isDatabaseName(const QString& name) {
  return name.compare(db::databasefile::kName, Qt::CaseInsensitive) == 0;
}

int writeArchive(const QString& zipPath, const QList<Entry>& entries) {
  const QFileInfo target(zipPath);
  // Lies in the target's own folder, and its destructor removes it on each early return.
  QTemporaryFile partial(target.absoluteDir().filePath(QStringLiteral(".") + target.fileName() +
                                                       QStringLiteral(".XXXXXX")));
  if (!partial.open()) return 0;
  partial.close();
  int stored = 0;
  bool writeFailed = false;
  {
    QuaZip zip(partial.fileName());
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate)) return 0;
    for (const Entry& entry : entries) {
      if (storeFile(zip, entry, writeFailed)) ++stored;
      if (writeFailed) break;
    }
    // Closing writes the ZIP's central directory, so the archive can still fail here after every
    // entry went in.
    zip.close();
    if (zip.getZipError() != ZIP_OK) writeFailed = true;
  }
  if (writeFailed || stored == 0) return 0;
  if (!db::databasefile::replaceFile(partial.fileName(), target.absoluteFilePath())) return 0;
  return stored;
}

int saveDataFolder(db::Database& database, const QString& dataFolder, const QString& zipPath,
                   bool databaseOnly) {
  // Must live until writeArchive returns, since the database entry is read from inside it.
  QTemporaryDir work;
  if (!work.isValid()) return 0;
  QList<Entry> entries;
  const QString dbName = db::databasefile::nameIn(dataFolder);
  const QString dbFile = QDir(dataFolder).filePath(dbName);
  if (QFileInfo(dbFile).isFile()) {
    const QString copy = work.filePath(dbName);
    db::databasefile::copyConsistent(database, dbFile, copy);
    entries.append({copy, dbName});
  }
  database.close();
  if (!databaseOnly) {
    const QString archive = QFileInfo(zipPath).absoluteFilePath();
    for (const QString& name : plainFiles(dataFolder)) {
      const QString path = QDir(dataFolder).absoluteFilePath(name);
      // The database is already in as a copy, and an archive being replaced in this same folder
      // must not be packed into its successor.
      if (name == dbName || path == archive) continue;
      entries.append({path, name});
    }
  }
  return writeArchive(zipPath, entries);
}

}  // namespace backup
