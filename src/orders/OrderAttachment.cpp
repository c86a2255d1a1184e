#include "orders/OrderAttachment.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/Transaction.h"

namespace orders {

namespace {

const QString kColumn = QStringLiteral("anexo_pedido");
const QString kPdf = QStringLiteral("PDF");

bool columnPresent(db::Transaction& tr) {
  db::Query q(tr, {"select count(*) from rdb$relation_fields",
                   "where rdb$relation_name = 'OPCOES' and trim(rdb$field_name) = 'ANEXO_PEDIDO'"});
  q.open();
  const bool present = q.value(0, 0).toInt() > 0;
  q.close();
  return present;
}

// Adds the column in a transaction of its own. Another station may add it at the same
// moment; then the column is there all the same.
void ensureColumn(db::Database& database) {
  db::Transaction tr(database, db::Transaction::Mode::ReadCommittedWrite);
  try {
    if (!columnPresent(tr))
      database.executeImmediate("alter table opcoes add " +
                                    db::schema::columnDefinition(QStringLiteral("opcoes"), kColumn),
                                tr);
    tr.commit();
  } catch (const db::DbError& e) {
    try {
      tr.rollback();
    } catch (...) {
    }
    if (e.kind() == db::DbError::Kind::Connection) throw;
    db::Transaction again(database, db::Transaction::Mode::ReadCommittedWrite);
    const bool present = columnPresent(again);
    again.commit();
    if (!present) throw;
  }
}

}  // namespace

AttachAs anexo_pedido(db::Transaction& read) {
  ensureColumn(read.database());
  db::Query q(read, {"select " + kColumn + " from opcoes"});
  q.open();
  const bool pdf =
      !q.isEmpty() && q.value(0, 0).toString().trimmed().compare(kPdf, Qt::CaseInsensitive) == 0;
  q.close();
  return pdf ? AttachAs::Pdf : AttachAs::Html;
}

void Altera_Anexo(db::Transaction& write, AttachAs choice) {
  ensureColumn(write.database());
  db::Query q(write, {"update opcoes set " + kColumn + " = :anexo"});
  q.setParam(QStringLiteral("anexo"), choice == AttachAs::Pdf ? kPdf : QStringLiteral("HTML"));
  q.execute();
  q.close();
}

}  // namespace orders
