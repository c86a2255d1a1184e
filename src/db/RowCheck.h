#pragma once

#include <QStringList>

#include "db/DataModule.h"
#include "db/DbError.h"

namespace db {

class Transaction;

// A save found that another station changed (or deleted) its row after it was loaded here:
// nothing was written. `current()` is the row as it stands now, every column of its table.
class RowChanged : public DbError {
 public:
  RowChanged(bool deleted, Values current);

  bool deleted() const { return deleted_; }
  const Values& current() const { return current_; }

 private:
  bool deleted_;
  Values current_;
};

// A save that must not undo another station's change compares the values its form was
// loaded with to the row as stored now, and then writes only while the row is still the
// version it compared: the engine's record version (rdb$record_version, the transaction that
// wrote the row) guards the moment between the two.
namespace rowcheck {

// The parameter of the guarded update that holds the version checkUnchanged returned.
inline const QString kVersionParam = QStringLiteral("versao_lida");

// Reads the row of `table` whose columns hold `key` as `tr` sees it now, and throws
// RowChanged unless every column of that table given in `loaded` still holds the value
// given (the key excepted). Returns the row's record version.
qint64 checkUnchanged(Transaction& tr, const QString& table, const Values& key,
                      const Values& loaded);

// The lines of an update of one row (its condition on the last line) that change the row
// only while its record version is still kVersionParam, returning `keyColumn`: null when
// nothing was changed.
QStringList guardedLines(const QStringList& update, const QString& keyColumn);

// The RowChanged of the row with `key` as `tr` sees it now: after a guarded update that
// changed nothing, another station got there in between.
RowChanged changedRow(Transaction& tr, const QString& table, const Values& key);

}  // namespace rowcheck

}  // namespace db
