/*
 * Starts a Firebird transaction at the first handle() call and keeps it until end() commits or
 * rolls it back, after which handle() starts a new one. The object stays registered with its
 * Database from constructor to destructor, so db_ must outlive it. Engine errors reach the caller
 * as whatever db_.failed() makes of them.
 */
#include "db/Transaction.h"

#include <ibase.h>

#include "db/Database.h"
#include "db/FirebirdApi.h"

namespace db {

using namespace Firebird;

Transaction::Transaction(Database& db, Mode mode) : db_(db), mode_(mode) { db_.add(this); }

Transaction::~Transaction() {
  try {
    end(/*commit=*/true);
  } catch (...) {
    // A destructor must not throw; when the commit fails, tr_ may still be set and its interface
    // is released here.
    drop();
  }
  db_.remove(this);
}

ITransaction* Transaction::handle() {
  if (tr_) return tr_;
  IAttachment* att = db_.attachment();
  try {
    Database::Call call(db_);
    fb::guarded([&] {
      fb::Status st;
      if (mode_ == Mode::ServerDefault) {
        tr_ = att->startTransaction(&st, 0, nullptr);
        return;
      }
      const unsigned char tpb[] = {
          isc_tpb_version3,
          static_cast<unsigned char>(mode_ == Mode::ReadCommittedRead ? isc_tpb_read
                                                                      : isc_tpb_write),
          isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
      tr_ = att->startTransaction(&st, sizeof tpb, tpb);
    });
  } catch (const DbError& e) {
    throw db_.failed(e);
  }
  return tr_;
}

void Transaction::commit() { end(true); }
void Transaction::rollback() { end(false); }

void Transaction::end(bool commit) {
  if (!tr_) return;
  db_.closeCursorsOf(this);
  try {
    Database::Call call(db_);
    fb::guarded([&] {
      fb::Status st;
      if (commit)
        tr_->commit(&st);
      else
        tr_->rollback(&st);
      tr_ = nullptr;  // commit and rollback release the interface on success
    });
  } catch (const DbError& e) {
    throw db_.failed(e);
  }
}

void Transaction::drop() {
  if (tr_) tr_->release();
  tr_ = nullptr;
}

}  // namespace db
