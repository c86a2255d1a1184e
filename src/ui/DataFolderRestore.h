#pragma once

#include <QString>

namespace db {
class Database;
}

// Puts a backup archive back into a data folder, all or nothing. The archive is extracted into
// a hidden staging folder inside the data folder; its database must open with the embedded
// engine and hold this program's tables; only then are the files put in place, the database
// first, each replaced file kept aside until every one is in and, when the working database
// opened before, it opens again on the restored file. Any failure puts every replaced file back.
namespace backup {

// Name prefix of the staging folders in the data folder.
inline const QString kStagingPrefix = QStringLiteral(".restauracao-");
// The lock a running restore holds in the data folder.
inline const QString kRestoreLock = QStringLiteral(".restauracao.trava");

struct RestoreOutcome {
  bool restored = false;
  // Why nothing was restored, in Portuguese; when even putting the previous files back
  // failed, it says so and where they wait.
  QString reason;
};

// Restores `zipPath` into `dataFolder`. `working` is the working database connection: it is
// closed before its file is replaced; `workingOpened` tells whether it opened before the
// restore, and then the restored file must open through it too.
RestoreOutcome restoreDataFolder(db::Database& working, bool workingOpened,
                                 const QString& dataFolder, const QString& zipPath);

// Removes the staging folders left in `dataFolder` by a restore that died, unless a restore
// is running there now.
void removeAbandonedStaging(const QString& dataFolder);

}  // namespace backup
