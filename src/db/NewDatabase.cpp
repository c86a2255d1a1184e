/*
 * Creates the database, then connects to it and runs the schema's definitions followed by its
 * starting rows, all through one transaction object.
 */
#include "db/NewDatabase.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "db/Transaction.h"

namespace db {

void createSchemaDatabase(const QString& name, const QString& user, const QString& password) {
  createDatabase(name, user, password);
  Database database;
  database.setDatabaseName(name);
  database.setUserName(user);
  database.setPassword(password);
  Transaction tr(database, Transaction::Mode::ReadCommittedWrite);
  // Data definitions must be committed before the rows that use them.
  for (const QString& statement : schema::definitionStatements()) {
    database.executeImmediate(statement, tr);
    tr.commit();
  }
  for (const QString& statement : schema::initialDataStatements())
    database.executeImmediate(statement, tr);
  // The starting rows share this one commit, while definitions committed earlier stay in place if
  // a row fails.
  tr.commit();
  database.close();
}

}  // namespace db
