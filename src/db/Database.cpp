#include "db/Database.h"

#include <ibase.h>

#include <algorithm>

#include "db/FirebirdApi.h"
#include "db/Latin1.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace db {

namespace {

using namespace Firebird;

// Attachment parameters shared by connecting and creating.
IXpbBuilder* connectionParams(fb::Status& st, const QString& user, const QString& password) {
  IXpbBuilder* dpb = fb::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&st, isc_dpb_user_name, user.toLatin1().constData());
  dpb->insertString(&st, isc_dpb_password, password.toLatin1().constData());
  dpb->insertString(&st, isc_dpb_lc_ctype, "ISO8859_1");
  dpb->insertInt(&st, isc_dpb_sql_dialect, 1);
  return dpb;
}

}  // namespace

Database::Database() = default;

Database::~Database() {
  try {
    close();
  } catch (...) {
    // The connection may already be gone; nothing is left to release then.
  }
  for (Transaction* t : transactions_) t->drop();
}

void Database::remove(Transaction* t) { std::erase(transactions_, t); }
void Database::remove(Query* q) { std::erase(queries_, q); }

void Database::closeCursorsOf(const Transaction* t) {
  for (Query* q : queries_)
    if (&q->transaction() == t) q->close();
}

void Database::open() {
  if (att_) return;
  if (beforeConnect) beforeConnect(*this);
  fb::guarded(
      [&] {
        fb::Status st;
        fb::Handle<IXpbBuilder> dpb(connectionParams(st, user_, password_));
        // A server that accepts the connection and never answers fails in seconds.
        if (connectTimeout_ > 0) dpb->insertInt(&st, isc_dpb_connect_timeout, connectTimeout_);
        att_ = fb::master()->getDispatcher()->attachDatabase(
            &st, name_.toLocal8Bit().constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
      },
      /*connecting=*/true);
  if (isRemote(name_)) watch_.start(att_, std::chrono::seconds(answerTimeout_));
}

void Database::setAnswerTimeout(int seconds) {
  answerTimeout_ = seconds > 0 ? seconds : kDefaultAnswerTimeout;
  if (watch_.watching()) watch_.start(att_, std::chrono::seconds(answerTimeout_));
}

bool Database::isRemote(const QString& name) {
  const QString n = name.trimmed();
  if (n.startsWith(QLatin1String("inet"), Qt::CaseInsensitive) && n.contains(QLatin1String("://")))
    return true;
  // As the client reads it: a host before the first colon. "C:" is a drive letter, and a path
  // from the root is a file of this machine.
  const qsizetype colon = n.indexOf(':');
  return colon > 1 && !n.startsWith('/');
}

void Database::close() {
  if (!att_) return;
  for (Query* q : queries_) q->freeStatement();
  // A lost connection leaves nothing to end or detach: closing succeeds all the same.
  for (Transaction* t : transactions_) {
    try {
      t->end(/*commit=*/true);
    } catch (const DbError&) {
      t->drop();
    }
  }
  if (!att_) return;  // lost while ending a transaction
  IAttachment* att = att_;
  try {
    Call call(*this);
    fb::Status st;
    att->detach(&st);
  } catch (const FbException&) {
    watch_.abort();  // releasing then asks nothing of the server
    att->release();
  }
  att_ = nullptr;
  watch_.stop();
}

IAttachment* Database::attachment() {
  open();
  return att_;
}

void Database::executeImmediate(const QString& sql, Transaction& tr) {
  const QByteArray text = latin1::sqlBytes(sql);
  ITransaction* t = tr.handle();
  IAttachment* att = attachment();
  try {
    Call call(*this);
    fb::guarded([&] {
      fb::Status st;
      att->execute(&st, t, 0, text.constData(), 1, nullptr, nullptr, nullptr, nullptr);
    });
  } catch (const DbError& e) {
    throw failed(e);
  }
}

DbError Database::failed(const DbError& error) {
  if (!att_) return error;
  const bool noAnswer = watch_.aborted();
  if (!noAnswer && error.kind() != DbError::Kind::Connection) return error;
  const bool pending = hasPendingWrites();
  dropAttachment();
  if (pending && writesLost) writesLost();
  return noAnswer ? DbError::noAnswer(answerTimeout_, error) : DbError::connectionLost(error);
}

bool Database::hasPendingWrites() const {
  for (const Transaction* t : transactions_)
    if (t->inTransaction() && t->mode() != Transaction::Mode::ReadCommittedRead) return true;
  return false;
}

void Database::dropAttachment() {
  watch_.abort();  // a connection closed here asks nothing of the server
  for (Query* q : queries_) q->dropStatement();
  for (Transaction* t : transactions_) t->drop();
  if (IAttachment* att = std::exchange(att_, nullptr)) att->release();
  watch_.stop();
}

void createDatabase(const QString& name, const QString& user, const QString& password) {
  fb::guarded(
      [&] {
        fb::Status st;
        fb::Handle<IXpbBuilder> dpb(connectionParams(st, user, password));
        dpb->insertString(&st, isc_dpb_set_db_charset, "ISO8859_1");
        dpb->insertInt(&st, isc_dpb_page_size, 8192);
        IAttachment* att = fb::master()->getDispatcher()->createDatabase(
            &st, name.toLocal8Bit().constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        try {
          att->detach(&st);
        } catch (...) {
          att->release();
          throw;
        }
      },
      /*connecting=*/true);
}

}  // namespace db
