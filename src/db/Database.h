#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "db/DbError.h"
#include "db/ServerWatch.h"

namespace Firebird {
class IAttachment;
}

namespace db {

class Transaction;
class Query;

// One attachment to a Firebird database in SQL dialect 1, character set ISO8859_1.
// It connects at its first use, asking `beforeConnect` for the database name just before,
// and can be closed and opened again later (backup and refresh need the file released).
class Database {
 public:
  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Called just before every connection; typically sets the database name.
  std::function<void(Database&)> beforeConnect;

  void setDatabaseName(const QString& name) { name_ = name; }
  const QString& databaseName() const { return name_; }
  void setUserName(const QString& user) { user_ = user; }
  void setPassword(const QString& password) { password_ = password; }
  // How long connecting waits for the server to answer, in seconds.
  static constexpr int kDefaultConnectTimeout = 10;
  void setConnectTimeout(int seconds) { connectTimeout_ = seconds; }
  int connectTimeout() const { return connectTimeout_; }
  // How long a call may wait for a server's answer once connected, in seconds. After that the
  // connection is closed, the call fails saying so, and the next use connects again.
  static constexpr int kDefaultAnswerTimeout = 60;
  void setAnswerTimeout(int seconds);
  int answerTimeout() const { return answerTimeout_; }
  // Yes for a connection string that names a server (host:path), not a file of this machine.
  static bool isRemote(const QString& name);

  // Marks, for as long as it lives, a call on the attachment that may wait on the server:
  // such a call gets no more than the answer timeout.
  class Call {
   public:
    explicit Call(Database& db) : db_(db) { db_.watch_.begin(); }
    ~Call() { db_.watch_.end(); }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

   private:
    Database& db_;
  };

  bool isConnected() const { return att_ != nullptr; }
  void open();
  // Ends every transaction (committing it), frees every statement and detaches.
  void close();

  // The attachment, connecting first when needed.
  Firebird::IAttachment* attachment();

  // Runs one statement outside any query object (data definition, maintenance).
  void executeImmediate(const QString& sql, Transaction& tr);

  // Called with every error of an operation on the attachment. A lost connection (the
  // server restarted or went away) or a server that did not answer in time drops the
  // attachment, its transactions and statements without asking the server, so the next use
  // connects again; the error returned then says so in Portuguese. Any other error comes back
  // unchanged.
  DbError failed(const DbError& error);
  // Called when a lost connection took writes not yet committed with it, after the attachment
  // was dropped: whatever shows those writes shows what is no longer there.
  std::function<void()> writesLost;
  // Yes while a transaction that may write has started and not ended.
  bool hasPendingWrites() const;

 private:
  friend class Transaction;
  friend class Query;
  void add(Transaction* t) { transactions_.push_back(t); }
  void remove(Transaction* t);
  void add(Query* q) { queries_.push_back(q); }
  void remove(Query* q);
  void closeCursorsOf(const Transaction* t);
  void dropAttachment();

  QString name_;
  QString user_ = QStringLiteral("SYSDBA");
  QString password_ = QStringLiteral("masterkey");
  int connectTimeout_ = kDefaultConnectTimeout;
  int answerTimeout_ = kDefaultAnswerTimeout;
  ServerWatch watch_;
  Firebird::IAttachment* att_ = nullptr;
  std::vector<Transaction*> transactions_;
  std::vector<Query*> queries_;
};

// Creates a new, empty dialect-1 database with ISO8859_1 as its default character set.
void createDatabase(const QString& name, const QString& user, const QString& password);

}  // namespace db
