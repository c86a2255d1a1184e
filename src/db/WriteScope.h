#pragma once

namespace db {

class Transaction;

// One unit of writes on a transaction: unless commit() is reached, the end of the scope
// rolls the transaction back, so that an error anywhere inside leaves no half write. A
// rollback that fails (the connection is gone, which ends the transaction anyway) does not
// hide the error that is under way.
class WriteScope {
 public:
  explicit WriteScope(Transaction& tr) : tr_(tr) {}
  ~WriteScope();
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;

  Transaction& transaction() const { return tr_; }
  // Commits what was written; the scope then ends without a rollback.
  void commit();

 private:
  Transaction& tr_;
  bool committed_ = false;
};

}  // namespace db
