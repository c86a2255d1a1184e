#include "orders/OrderAttachment.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "db/SchemaUpgrade.h"
#include "db/Transaction.h"

namespace orders {

namespace {

const QString kColumn = QStringLiteral("anexo_pedido");
const QString kPdf = QStringLiteral("PDF");

}  // namespace

AttachAs anexo_pedido(db::Transaction& read) {
  bool pdf = false;
  try {
    db::Query q(read, {"select " + kColumn + " from opcoes"});
    q.open();
    pdf =
        !q.isEmpty() && q.value(0, 0).toString().trimmed().compare(kPdf, Qt::CaseInsensitive) == 0;
    q.close();
  } catch (const db::DbError& e) {
    // The start-up adds the column; a database that refused it has never held a choice.
    if (e.kind() == db::DbError::Kind::Connection) throw;
  }
  return pdf ? AttachAs::Pdf : AttachAs::Html;
}

void Altera_Anexo(db::Transaction& write, AttachAs choice) {
  // The database may have been restored from a copy older than the column.
  db::schema::addMissingColumns(write.database(), QStringLiteral("opcoes"), {kColumn});
  db::Query q(write, {"update opcoes set " + kColumn + " = :anexo"});
  q.setParam(QStringLiteral("anexo"), choice == AttachAs::Pdf ? kPdf : QStringLiteral("HTML"));
  q.execute();
  q.close();
}

}  // namespace orders
