#include "db/Execution.h"

#include "db/Database.h"
#include "db/InputMessage.h"
#include "db/Latin1.h"
#include "db/OutputMessage.h"
#include "db/Statement.h"
#include "db/Transaction.h"

namespace db {

using namespace Firebird;

namespace {

// Statements that store their parameters (an insert with RETURNING is a procedure call).
bool isWrite(unsigned type) {
  return type == isc_info_sql_stmt_insert || type == isc_info_sql_stmt_update ||
         type == isc_info_sql_stmt_exec_procedure;
}

bool isSelect(unsigned type) {
  return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
}

}  // namespace

Execution::Execution(Transaction& tr) : tr_(tr) {}

Execution::~Execution() { freeStatement(); }

void Execution::setParam(const QString& name, const QVariant& value) {
  params_.insert(name.toUpper(), value);
}

Execution::Started Execution::run(const Statement& statement) {
  Database& db = tr_.database();
  // With no write pending, a connection lost meanwhile costs nothing: the statement runs once
  // more on a new connection. Otherwise the loss is reported.
  bool retry = db.isConnected() && !db.hasPendingWrites();
  for (;;) {
    try {
      prepare(statement);
      return start();
    } catch (const DbError& e) {
      const DbError error = db.failed(e);
      // A server that did not answer is not asked again at once: that would double the wait.
      if (!retry || e.kind() != DbError::Kind::Connection || error.isNoAnswer() || db.isConnected())
        throw error;
      retry = false;  // once only
    }
  }
}

void Execution::prepare(const Statement& statement) {
  const QString sql = statement.text();
  if (prepared_ && preparedSql_ == sql) return;
  freeStatement();
  const Statement::Positional positional = Statement::positional(sql);
  const QByteArray text = latin1::sqlBytes(positional.text);
  ITransaction* tra = tr_.handle();
  IAttachment* att = tr_.database().attachment();
  Database::Call call(tr_.database());
  fb::guarded([&] {
    fb::Status st;
    prepared_.reset(
        att->prepare(&st, tra, 0, text.constData(), 1, IStatement::PREPARE_PREFETCH_METADATA));
    type_ = prepared_->getType(&st);
    output_ = std::make_unique<OutputMessage>(
        tr_, fb::Handle<IMessageMetadata>(prepared_->getOutputMetadata(&st)));
  });
  paramNames_ = positional.names;
  preparedSql_ = sql;
}

Execution::Started Execution::start() {
  InputMessage in(tr_, *prepared_.get(), isWrite(type_), paramNames_, params_);
  ITransaction* tra = tr_.handle();
  Database::Call call(tr_.database());
  Started started;
  fb::guarded([&] {
    fb::Status st;
    const bool hasOutput = output_->count() > 0;
    if (isSelect(type_)) {
      try {
        started.rows.reset(
            prepared_->openCursor(&st, tra, in.metadata(), in.data(), output_->metadata(), 0));
      } catch (const FbException& e) {
        // A value longer than any key of the index it is looked up in matches no row.
        if (!fb::toError(e.getStatus()).hasCode(isc_keytoobig)) throw;
      }
    } else {
      prepared_->execute(&st, tra, in.metadata(), in.data(),
                         hasOutput ? output_->metadata() : nullptr,
                         hasOutput ? output_->data() : nullptr);
      started.returned = hasOutput;
    }
  });
  return started;
}

void Execution::freeStatement() {
  if (prepared_) {
    try {
      Database::Call call(tr_.database());
      fb::Status st;
      prepared_->free(&st);
      prepared_.release();
    } catch (const FbException&) {
      prepared_.reset();
    }
  }
  output_.reset();
  preparedSql_.clear();
}

void Execution::dropStatement() {
  prepared_.reset();
  output_.reset();
  preparedSql_.clear();
}

}  // namespace db
