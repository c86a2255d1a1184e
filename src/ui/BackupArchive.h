#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

// The ZIP archives of a data folder: what goes in and how each file is stored (reading one
// back is RestoreArchive's).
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

// True when `name` is the database file's name in either spelling.
bool isDatabaseName(const QString& name);

}  // namespace backup
