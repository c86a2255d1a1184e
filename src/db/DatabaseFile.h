#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Database;

// The database file of a data folder and copies of it that stay whole while the database
// is in use.
namespace databasefile {

// The installation names the file base.gdb; older stations wrote Base.gdb. On a file system
// that tells case apart the folder's file is base.gdb, or Base.gdb when only that one exists.
inline const QString kName = QStringLiteral("base.gdb");
inline const QString kOldName = QStringLiteral("Base.gdb");
QString nameIn(const QString& folder);
QString pathIn(const QString& folder);

// Yes when `database` reaches its file through the Firebird server (other stations may be
// attached), no when it is the embedded engine of this program (no other process can be).
// Connects when needed.
bool throughServer(Database& database);

// How many attachments other than this one (and the engine's own) `database` has now.
int otherAttachments(Database& database);

// How many of `tables` (names in capitals, given by the program) `database` holds as tables
// of its own.
int tablesPresent(Database& database, const QStringList& tables);

// The engine's backup state of `database`: 0 for a normal database, otherwise it is (or was
// copied while) held in backup mode, its changes kept apart.
int backupState(Database& database);

// Copies the file `file` of `database` to `target` so that the copy is a whole database even
// while other stations write it. Through the server the file is frozen with the engine's
// backup lock (changes go to its delta file meanwhile), copied, released, and the copy is
// marked as a normal database again with `nbackup -F`; the connection stays open. With the
// embedded engine the connection is closed first, which releases the file. Throws DbError
// on failure, with `target` removed.
void copyConsistent(Database& database, const QString& file, const QString& target);

// Copies `from` to `to`, replacing it; false (and `to` absent) on failure.
bool copyFile(const QString& from, const QString& to);

// Puts `staged` in place of `target` in one step (both in one folder), keeping the
// permissions `target` had. False on failure, with `target` as it was.
bool replaceFile(const QString& staged, const QString& target);

}  // namespace databasefile
}  // namespace db
