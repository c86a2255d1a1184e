#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

// The ZIP archives of a data folder: what goes in, how each file is stored, and reading one
// back into a folder only after every entry has been checked.
namespace backup {

// Files already packed or not worth packing go into the archive as they are.
bool storedUncompressed(const QString& fileName);

// "Backup_" + title + "_" + date as dd_mm_yyyy + ".zip".
QString proposedName(const QString& title, const QDate& date);

// The plain files directly in `folder`, by name: no sub-folders, hidden files, links or
// special files.
QStringList plainFiles(const QString& folder);

struct Entry {
  QString path;  // the file on disk
  QString name;  // its name in the archive
};

// Writes `entries` into a new archive that then takes the place of `zipPath` in one step; a
// file that cannot be read is left out. Returns how many were stored; 0 when nothing could
// be written, and `zipPath` is then as it was.
int writeArchive(const QString& zipPath, const QList<Entry>& entries);

// Archives the data folder into `zipPath`: first a whole copy of its database file (taken
// through `database`, which is left closed), then, unless `databaseOnly`, every other plain
// file of the folder. Returns how many files were stored (0: failed). Throws DbError when
// the database could not be copied.
int saveDataFolder(db::Database& database, const QString& dataFolder, const QString& zipPath,
                   bool databaseOnly);

struct Extraction {
  QStringList names;  // archive order
  QString error;      // empty when every entry was extracted and checked
  bool ok() const { return error.isEmpty(); }
};

// Extracts every entry of `zipPath` into the empty folder `folder`. The archive is refused
// when it cannot be read, an entry's contents do not match its checksum, an entry name holds
// a folder or "..", a name repeats, or it holds no database file.
Extraction extractChecked(const QString& zipPath, const QString& folder);

// True when `name` is the database file's name in either spelling.
bool isDatabaseName(const QString& name);

}  // namespace backup
