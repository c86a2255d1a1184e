#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
}

// Databases made by earlier versions lack columns and indexes added since. They are added while the
// program starts, so that no screen has to ask first.
namespace db::schema {

// Adds to `table` those of `columns` it lacks, declared as a new database declares them, in a
// transaction of its own. Another station may add them at the same moment; then they are there
// all the same. Returns the columns still missing (a database that refuses the change); a lost
// connection is thrown.
QStringList addMissingColumns(Database& database, const QString& table, const QStringList& columns);

// Every column and index added after the first databases were made, added where missing.
// Returns the "table.column" names still missing.
QStringList upgrade(Database& database);

}  // namespace db::schema
