#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

#include "db/FirebirdApi.h"

namespace db {

class OutputMessage;
class Statement;
class Transaction;

// Runs a statement in a transaction: prepares it (again only when its text changed), binds
// the parameters' values by name, and starts it. A connection lost meanwhile (a restarted
// server) costs one more try on a new connection when no write was pending.
class Execution {
 public:
  explicit Execution(Transaction& tr);
  ~Execution();
  Execution(const Execution&) = delete;
  Execution& operator=(const Execution&) = delete;

  // Values keep across runs until changed or cleared; names are case-insensitive.
  void setParam(const QString& name, const QVariant& value);
  QVariant param(const QString& name) const { return params_.value(name.toUpper()); }
  void clearParams() { params_.clear(); }

  // What a run started: the open rows of a select (none when its value cannot match any
  // row), or the row of a RETURNING.
  struct Started {
    fb::Handle<Firebird::IResultSet> rows;
    bool returned = false;  // a row, left in output()
  };
  Started run(const Statement& statement);
  // The output row of the statement last run; its rows are fetched into it.
  OutputMessage& output() const { return *output_; }

  // Releases the prepared statement.
  void freeStatement();
  // Forgets it after its connection was lost, without asking the server.
  void dropStatement();

 private:
  void prepare(const Statement& statement);
  Started start();

  Transaction& tr_;
  QHash<QString, QVariant> params_;
  fb::Handle<Firebird::IStatement> prepared_;
  QString preparedSql_;
  QStringList paramNames_;
  unsigned type_ = 0;
  std::unique_ptr<OutputMessage> output_;
};

}  // namespace db
