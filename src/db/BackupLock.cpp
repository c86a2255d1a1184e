/*
 * Ends a backup lock left by a copy that died, while leaving alone one still in use. A copying
 * station marks its own attachment with a session variable through CopyMark. endStalled reads the
 * lock state and the number of other marked attachments together, and ends the lock only when it
 * is held and nobody else bears the mark.
 */
#include "db/BackupLock.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace db::backuplock {

namespace {

// MON$BACKUP_STATE: 0 normal, 1 locked (stalled), 2 merging the delta.
constexpr int kLocked = 1;

// A session variable of the copying attachment, seen by others in MON$CONTEXT_VARIABLES.
const QString kMark = QStringLiteral("ORDALO_COPIA");

void setMark(Database& database, bool on) {
  Transaction tr(database, Transaction::Mode::ReadCommittedWrite);
  {
    // Selecting from rdb$database, which has one row, runs the function once; a null value removes
    // the variable. USER_SESSION belongs to the attachment, so the mark outlasts this transaction.
    Query q(tr, {QStringLiteral("select rdb$set_context('USER_SESSION', '%1', %2) from "
                                "rdb$database")
                     .arg(kMark, on ? QStringLiteral("'1'") : QStringLiteral("null"))});
    q.open();
    q.close();
  }
  tr.commit();
}

struct State {
  int backup = 0;
  int copiers = 0;  // other attachments marked as copying
};

State readState(Database& database) {
  // Firebird keeps its monitoring tables as they were first read in a transaction, so each call
  // opens a new one to see the present state.
  Transaction tr(database, Transaction::Mode::ReadCommittedRead);
  State state;
  {
    Query q(tr, {QStringLiteral("select d.mon$backup_state, (select count(*) from "
                                "mon$context_variables v where v.mon$variable_name = '%1' and "
                                "v.mon$attachment_id <> current_connection) from mon$database d")
                     .arg(kMark)});
    q.open();
    state.backup = q.value(0, 0).toInt();
    state.copiers = q.value(0, 1).toInt();
    q.close();
  }
  tr.commit();
  return state;
}

}  // namespace

CopyMark::CopyMark(Database& database) : database_(database) { setMark(database_, true); }

CopyMark::~CopyMark() {
  try {
    if (database_.isConnected()) setMark(database_, false);
  } catch (const DbError&) {
    // The mark ends with the attachment anyway.
  }
}

Found endStalled(Database& database) {
  const State before = readState(database);
  // State 2 ends here as well: a merge already under way needs no "end backup".
  if (before.backup != kLocked) return Found::Nothing;
  if (before.copiers > 0) return Found::CopyRunning;
  try {
    Transaction tr(database, Transaction::Mode::ReadCommittedWrite);
    database.executeImmediate(QStringLiteral("alter database end backup"), tr);
    tr.commit();
  } catch (const DbError& e) {
    // Another station starting at the same moment may have ended it first.
    if (readState(database).backup != kLocked) return Found::Ended;
    // The lock is still held, so the failure is real. Kind and codes are kept for callers that
    // tell errors apart.
    throw DbError(e.kind(),
                  QStringLiteral("Não foi possível encerrar o modo de cópia de segurança em que "
                                 "a base de dados ficou presa.\n") +
                      e.text(),
                  e.codes());
  }
  return Found::Ended;
}

}  // namespace db::backuplock
