/*
 * Ends a unit of writes: a throwing commit leaves committed_ false, so the destructor still rolls
 * back.
 */
#include "db/WriteScope.h"

#include "db/Transaction.h"

namespace db {

WriteScope::~WriteScope() {
  if (committed_) return;
  try {
    tr_.rollback();
  } catch (...) {
  }
}

void WriteScope::commit() {
  tr_.commit();
  committed_ = true;
}

}  // namespace db
