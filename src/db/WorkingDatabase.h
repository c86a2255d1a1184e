#pragma once

#include <QObject>

#include "db/Database.h"
#include "db/Transaction.h"

namespace db {

// The working database of a station and its three shared transactions: reads of lists,
// checks and lookups; writes, committed at once; and the client codes per represented
// company, committed or dropped together with the client form.
class WorkingDatabase : public QObject {
  Q_OBJECT
 public:
  explicit WorkingDatabase(QObject* parent = nullptr) : QObject(parent) {
    Db.writesLost = [this] { emit pendingWritesLost(); };
  }

  Database Db;
  Transaction Trans{Db, Transaction::Mode::ReadCommittedRead};
  Transaction Trans_Up{Db, Transaction::Mode::ReadCommittedWrite};
  Transaction Trans_Representadas_Clientes{Db, Transaction::Mode::ReadCommittedWrite};

 signals:
  // A lost connection discarded writes not yet committed (see Database::writesLost).
  void pendingWritesLost();
};

}  // namespace db
