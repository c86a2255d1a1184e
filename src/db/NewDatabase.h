#pragma once

#include <QString>

namespace db {

// Creates the database file `name` (a local path or host:path) with the whole schema and
// its initial rows. Fails with DbError when the file exists or cannot be made.
void createSchemaDatabase(const QString& name, const QString& user, const QString& password);

}  // namespace db
