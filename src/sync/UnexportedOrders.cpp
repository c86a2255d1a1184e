#include "sync/UnexportedOrders.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace {

using CodesByStation = QHash<QString, QList<int>>;

CodesByStation notExported(db::Database& notebook) {
  db::Transaction tr(notebook, db::Transaction::Mode::ReadCommittedRead);
  CodesByStation codes;
  {
    db::Query q(tr, {QStringLiteral("select cod_pedido, micro from pedidos"),
                     QStringLiteral("where exportado = 'N'")});
    q.open();
    q.fetchAll();
    for (int row = 0; row < q.rowCount(); ++row)
      codes[q.value(row, 1).toString()].append(q.value(row, 0).toInt());
    q.close();
  }
  tr.commit();
  return codes;
}

// Of `codes` (one station's), how many the office does not hold. Only the office's codes from
// the smallest asked onwards are read: the notebook's open orders are its newest.
int missingAtTheOffice(db::Transaction& tr, const QString& micro, const QList<int>& codes) {
  db::Query q(
      tr, {QStringLiteral("select cod_pedido from pedidos"), QStringLiteral("where micro = :micro"),
           QStringLiteral("and cod_pedido >= :menor")});
  q.setParam(QStringLiteral("micro"), micro);
  q.setParam(QStringLiteral("menor"), *std::min_element(codes.begin(), codes.end()));
  q.open();
  q.fetchAll();
  QSet<int> held;
  for (int row = 0; row < q.rowCount(); ++row) held.insert(q.value(row, 0).toInt());
  q.close();
  return static_cast<int>(
      std::count_if(codes.begin(), codes.end(), [&](int code) { return !held.contains(code); }));
}

}  // namespace

int unexportedOrders(db::Database& notebook, db::Database& office) {
  const CodesByStation codes = notExported(notebook);
  int all = 0;
  for (const QList<int>& station : codes) all += static_cast<int>(station.size());
  if (all == 0) return 0;
  try {
    db::Transaction tr(office, db::Transaction::Mode::ReadCommittedRead);
    int missing = 0;
    for (auto it = codes.cbegin(); it != codes.cend(); ++it)
      missing += missingAtTheOffice(tr, it.key(), it.value());
    tr.commit();
    return missing;
  } catch (const db::DbError&) {
    return all;  // unknown at the office: count them all rather than fewer
  }
}
