#pragma once

namespace db {

class Transaction;

// The start-up's test that the working database answers: it reads the greatest client code
// through `read`. Throws DbError when it cannot.
void checkDatabaseAnswers(Transaction& read);

}  // namespace db
