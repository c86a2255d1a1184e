/*
 * Compares the index names recorded in the database with those of schema::indexStatements() and
 * executes the statement of each name not found, one write transaction per index, so a refused one
 * leaves the earlier ones committed.
 */
#include "db/IndexRepair.h"

#include <QSet>

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/Transaction.h"
#include "db/WriteScope.h"

namespace db {

namespace {

QSet<QString> presentIndexes(Database& database) {
  Transaction tr(database, Transaction::Mode::ReadCommittedRead);
  // Firebird's system names can come padded with blanks; untrimmed they would match nothing.
  Query q(tr, {"select trim(rdb$index_name) from rdb$indices"});
  q.open();
  QSet<QString> names;
  q.forEachRow([&] { names.insert(q.fetched(0).toString()); });
  q.close();
  tr.commit();
  return names;
}

}  // namespace

QStringList addMissingIndexes(Database& database) {
  const QSet<QString> present = presentIndexes(database);
  QStringList made;
  for (const auto& [name, statement] : schema::indexStatements()) {
    if (present.contains(name)) continue;
    Transaction tr(database, Transaction::Mode::ReadCommittedWrite);
    try {
      WriteScope scope(tr);
      database.executeImmediate(statement, tr);
      scope.commit();
      // Reached only once the commit has succeeded, so a refused index is not reported as made.
      made << name;
    } catch (const DbError& e) {
      if (e.kind() == DbError::Kind::Connection) throw;
    }
  }
  return made;
}

}  // namespace db
