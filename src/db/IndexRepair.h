#pragma once

#include <QStringList>

namespace db {

class Database;

// A database made by an older program lacks indexes that the lists and lookups of this one
// rely on to stay quick: each one missing is made, in a transaction of its own. An index the
// database refuses (its table in use by another station, a table it does not have) is left
// for the next start; a lost connection is thrown. Returns the names of the indexes made.
QStringList addMissingIndexes(Database& database);

}  // namespace db
