#pragma once

namespace Firebird {
class ITransaction;
}

namespace db {

class Database;

// A transaction on one Database, started at its first use and again after each commit.
class Transaction {
 public:
  enum class Mode {
    ReadCommittedRead,   // read only, read committed, rec_version, nowait
    ReadCommittedWrite,  // read write, read committed, rec_version, nowait
    ServerDefault,       // the server's default parameters (snapshot, wait)
  };

  Transaction(Database& db, Mode mode);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  Database& database() const { return db_; }
  Mode mode() const { return mode_; }
  bool inTransaction() const { return tr_ != nullptr; }

  // The running transaction, starting it (and connecting the database) when needed.
  Firebird::ITransaction* handle();

  // Both close the cursors opened in this transaction first; no-ops when not started.
  void commit();
  void rollback();

 private:
  friend class Database;
  void end(bool commit);
  void drop();  // forgets the handle after its attachment was lost

  Database& db_;
  Mode mode_;
  Firebird::ITransaction* tr_ = nullptr;
};

}  // namespace db
