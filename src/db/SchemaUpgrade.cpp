/*
 * Brings an older database up to the present schema by comparing its catalogue with a list of
 * later columns and adding those absent. Each table gets a write transaction of its own, and the
 * indexes follow once the columns are done. After a failure the catalogue is read again, so the
 * result tells what is really there, not what the error suggested.
 */
#include "db/SchemaUpgrade.h"

#include <utility>

#include "db/Database.h"
#include "db/DbError.h"
#include "db/IndexRepair.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/Transaction.h"
#include "db/WriteScope.h"

namespace db::schema {

namespace {

QStringList absentColumns(Transaction& tr, const QString& table, const QStringList& columns) {
  Query q(tr, {"select trim(rdb$field_name) from rdb$relation_fields",
               "where rdb$relation_name = :tabela"});
  // The catalogue keeps unquoted names in upper case and pads them with blanks, hence toUpper here
  // and trim in the select.
  q.setParam(QStringLiteral("tabela"), table.toUpper());
  q.open();
  q.fetchAll();
  QStringList present;
  for (int row = 0; row < q.rowCount(); ++row) present << q.value(row, 0).toString().toLower();
  q.close();
  QStringList absent;
  for (const QString& column : columns)
    if (!present.contains(column.toLower())) absent << column;
  return absent;
}

// Added after the first databases were made, in the order they came.
QList<std::pair<QString, QStringList>> laterColumns() {
  return {
      {QStringLiteral("temporario_pedidos"), {QStringLiteral("micro"), QStringLiteral("conexao")}},
      {QStringLiteral("opcoes"), {QStringLiteral("anexo_pedido")}}};
}

}  // namespace

QStringList addMissingColumns(Database& database, const QString& table,
                              const QStringList& columns) {
  Transaction tr(database, Transaction::Mode::ReadCommittedWrite);
  try {
    WriteScope scope(tr);
    for (const QString& column : absentColumns(tr, table, columns))
      database.executeImmediate("alter table " + table + " add " + columnDefinition(table, column),
                                tr);
    // One commit for the whole table: if adding `conexao` fails, `micro` is not committed either.
    scope.commit();
    return {};
  } catch (const DbError& e) {
    // Other errors may just mean that another station added the column first, so the catalogue
    // decides below.
    if (e.kind() == DbError::Kind::Connection) throw;
  }
  Transaction again(database, Transaction::Mode::ReadCommittedWrite);
  QStringList absent = absentColumns(again, table, columns);
  again.commit();
  return absent;
}

QStringList upgrade(Database& database) {
  QStringList missing;
  for (const auto& [table, columns] : laterColumns())
    for (const QString& left : addMissingColumns(database, table, columns))
      missing << table + '.' + left;
  addMissingIndexes(database);
  return missing;
}

}  // namespace db::schema
