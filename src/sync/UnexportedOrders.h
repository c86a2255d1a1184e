#pragma once

namespace db {
class Database;
}

// How many orders of the notebook's database a refresh would lose: those still marked as not
// exported ('N') whose key the office database does not hold. An order exported and not yet
// refreshed away keeps its 'N' on the notebook, but the office has it, so it is not lost.
// Throws DbError when the notebook's database cannot be read. When the office database
// cannot be read, every order marked 'N' counts.
int unexportedOrders(db::Database& notebook, db::Database& office);
