#pragma once

#include <QString>

namespace db {

class Database;

// The engine's backup lock ("alter database begin backup"): while it is held the database
// file stays as it was and every change goes to the delta file beside it, until "end backup"
// merges them. A copy that dies between the two leaves the lock held for good, with the delta
// growing and every later copy failing.
namespace backuplock {

// Marks the attachment of `database` as one taking a copy under the lock, while this object
// lives: other stations then leave that lock alone. The mark goes with the attachment too.
class CopyMark {
 public:
  explicit CopyMark(Database& database);
  ~CopyMark();
  CopyMark(const CopyMark&) = delete;
  CopyMark& operator=(const CopyMark&) = delete;

 private:
  Database& database_;
};

enum class Found {
  Nothing,      // the database is not locked
  Ended,        // a lock no copy held any more was ended and its delta merged
  CopyRunning,  // another station is taking a copy under its lock now: left alone
};

// What the user reads when a stalled lock was ended.
inline const QString kEndedNotice = QStringLiteral(
    "Uma cópia de segurança interrompida havia deixado a base de dados em modo de cópia; esse "
    "modo foi encerrado e as alterações feitas desde então foram gravadas na base.");

// Ends a backup lock that no running copy holds. Connects when needed. Throws DbError when the
// state cannot be read, or (with a Portuguese sentence first) when the lock cannot be ended.
Found endStalled(Database& database);

}  // namespace backuplock
}  // namespace db
