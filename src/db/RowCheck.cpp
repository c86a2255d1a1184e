/*
 * Detects that a row was changed or deleted on the server after its values were loaded, and
 * reports it as an exception that carries the row as it stands. A save first calls checkUnchanged,
 * then runs its update extended by guardedLines with the version it got back. If that update
 * returns no key, changedRow reads the row again and builds the exception for the caller to throw.
 */
#include "db/RowCheck.h"

#include "db/Query.h"
#include "db/Schema.h"

namespace db {

namespace {

QString changedText(bool deleted) {
  return deleted ? QStringLiteral(
                       "Outra estação excluiu este registro depois que ele foi aberto "
                       "aqui. Nada foi gravado.")
                 : QStringLiteral(
                       "Outra estação alterou este registro depois que ele foi aberto "
                       "aqui. Nada foi gravado.");
}

struct StoredRow {
  bool found = false;
  Values values;
  qint64 version = 0;
};

const QString kVersionColumn = QStringLiteral("versao_lida");

StoredRow readRow(Transaction& tr, const QString& table, const Values& key) {
  QStringList conditions;
  for (auto it = key.begin(); it != key.end(); ++it) conditions << it.key() + " = :" + it.key();
  // The version has to be asked for by name, as t.* does not include it. A key of cod_cliente
  // gives the line "where cod_cliente = :cod_cliente".
  Query q(tr, {"select t.*, t.rdb$record_version as " + kVersionColumn + " from " + table + " t",
               "where " + conditions.join(" and ")});
  for (auto it = key.begin(); it != key.end(); ++it) q.setParam(it.key(), it.value());
  q.open();
  StoredRow row;
  row.found = !q.isEmpty();
  if (row.found) {
    for (int c = 0; c < q.columnCount(); ++c) {
      // The engine reports unquoted names in upper case; the schema's names, used for the lookup
      // in checkUnchanged, are lower case.
      const QString name = q.columnName(c).toLower();
      if (name == kVersionColumn)
        row.version = q.value(0, c).toLongLong();
      else
        row.values.insert(name, q.value(0, c));
    }
  }
  q.close();
  return row;
}

// Both values were read through the same layer, so a stored value reads back identical.
bool same(const QVariant& a, const QVariant& b) {
  // Null equals only null, so an empty text or a zero against null counts as a change.
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  if (a.typeId() == b.typeId()) return a == b;
  // An int 5 and a qlonglong 5 both read "5" and so are equal.
  return a.toString() == b.toString();
}

}  // namespace

RowChanged::RowChanged(bool deleted, Values current)
    : DbError(Kind::Conflict, changedText(deleted)),
      deleted_(deleted),
      current_(std::move(current)) {}

namespace rowcheck {

qint64 checkUnchanged(Transaction& tr, const QString& table, const Values& key,
                      const Values& loaded) {
  StoredRow row = readRow(tr, table, key);
  if (!row.found) throw RowChanged(true, {});
  for (const QString& column : schema::columnNames(table)) {
    // Columns the form did not load are not compared, so a change to them alone raises no conflict
    // here.
    if (key.contains(column) || !loaded.contains(column)) continue;
    if (!same(loaded.value(column), row.values.value(column)))
      throw RowChanged(false, std::move(row.values));
  }
  return row.version;
}

QStringList guardedLines(const QStringList& update, const QString& keyColumn) {
  return update +
         QStringList{"and rdb$record_version = :" + kVersionParam, "returning " + keyColumn};
}

RowChanged changedRow(Transaction& tr, const QString& table, const Values& key) {
  StoredRow row = readRow(tr, table, key);
  return RowChanged(!row.found, std::move(row.values));
}

}  // namespace rowcheck

}  // namespace db
