/*
 * Builds and runs the statements of one table from its EntityTable description: list, count,
 * duplicate check, insert, update and delete. The list and the count share one filter, and
 * refreshList reopens both while trying to stay on the same record. Inserts and updates meet in
 * write(), which binds the whole row, executes, commits if asked and then has the panel and
 * lookups refreshed. Reading and writing queries may run in different transactions, so the order
 * of commit and refresh matters.
 */
#include "db/DataModule.h"

#include <QRegularExpression>
#include <optional>

#include "db/DbError.h"
#include "db/Latin1.h"
#include "db/RowCheck.h"
#include "db/Schema.h"

namespace db {

// Line numbers count from 1: the blank second line receives the filter and the third the order.
EntityTable plainTable(const QString& table, const QString& key, const QString& defaultOrder) {
  EntityTable t;
  t.table = table;
  t.key = key;
  t.listLines = {"select * from " + table, "", defaultOrder};
  t.listFilterLine = 2;
  t.listOrderLine = 3;
  t.countLines = {"select count(" + key + ") from " + table, ""};
  t.columns = schema::columnNames(table);
  return t;
}

EntityTable joinedTable(const QString& table, const QString& key, const QString& select,
                        const QString& from, const QString& join, const QString& defaultOrder,
                        const QString& counted) {
  EntityTable t;
  t.table = table;
  t.key = key;
  t.listLines = {select, from, join, "", defaultOrder};
  t.listFilterLine = 4;
  t.listOrderLine = 5;
  t.countLines = {"select count(" + counted + ")", from, join, ""};
  t.columns = schema::columnNames(table);
  return t;
}

Values::Values(std::initializer_list<std::pair<QString, QVariant>> values) {
  for (const auto& [column, value] : values) insert(column, value);
}

DataModule::DataModule(WorkingDatabase& wdb, EntityTable table, QObject* parent)
    : DataModule(wdb, std::move(table), wdb.Trans, wdb.Trans_Up, parent) {}

// The queries take their text from the parameter `table`, which the last initialiser then moves
// away. Members are initialised in the order of their declaration, so table_ must stay declared
// after the queries.
DataModule::DataModule(WorkingDatabase& wdb, EntityTable table, Transaction& read,
                       Transaction& write, QObject* parent)
    : QObject(parent),
      Qy_lista(read, table.listLines),
      Qy_Count(read, table.countLines),
      Qy_ins(write),
      Qy_up(write),
      Qy_Verifica(read, {"select " + table.key + " from " + table.table, "", "", ""}),
      Qy_del(write, {"delete from " + table.table, "where " + table.key + " = :" + table.key}),
      Qy_Get_Max(read, {"select max(" + table.key + ") from " + table.table}),
      wdb_(wdb),
      table_(std::move(table)) {
  if (table_.columns.isEmpty()) return;  // a module that only lists and checks
  // For table T with key K and columns A and B this gives "insert into T (K, A, B) values (:K, :A,
  // :B) returning K" when insertSetsKey is set; otherwise K is left out of the insert and only
  // returned.
  QStringList insertColumns = table_.columns;
  if (table_.insertSetsKey) insertColumns.prepend(table_.key);
  QStringList params, sets;
  for (const QString& c : insertColumns) params << ":" + c;
  for (const QString& c : table_.columns) sets << c + " = :" + c;
  // RETURNING gives the key of this very row, even while other stations insert.
  Qy_ins.setLines({"insert into " + table_.table + " (" + insertColumns.join(", ") + ")",
                   "values (" + params.join(", ") + ")", "returning " + table_.key});
  Qy_up.setLines({"update " + table_.table + " set " + sets.join(", "),
                  "where " + table_.key + " = :" + table_.key});
}

// Reopens the list with a new filter and order and returns how many rows the filter matches. The
// current record is found again by its key, wherever the new order puts it. If it is gone, the old
// position is used: after row 7 is deleted, the row now at 7 becomes current, or the last one when
// the list is shorter.
int DataModule::refreshList(const QString& filter, const QString& order) {
  int marker = -1;
  int position = 0;
  if (Qy_lista.isOpen() && !Qy_lista.isEmpty()) {
    marker = Qy_lista.asInteger(table_.key);
    position = Qy_lista.currentRow();
  }
  Qy_lista.close();
  Qy_lista.setLine(table_.listFilterLine, filter);
  Qy_lista.setLine(table_.listOrderLine, order);
  Qy_lista.open();
  if (marker == -1 || Qy_lista.isEmpty() || !Qy_lista.locate(table_.key, marker))
    Qy_lista.setCurrentRow(position);

  Qy_Count.close();
  // The size of countLines is the number of its last line, 2 for a plain table and 4 for a joined
  // one.
  Qy_Count.setLine(static_cast<int>(table_.countLines.size()), filter);
  Qy_Count.open();
  const int count = Qy_Count.value(0, 0).toInt();
  Qy_Count.close();
  return count;
}

bool DataModule::listEmpty() const { return !Qy_lista.isOpen() || Qy_lista.isEmpty(); }

int DataModule::currentKey() const { return listEmpty() ? -1 : Qy_lista.asInteger(table_.key); }

Values DataModule::currentRow() const {
  Values values;
  if (listEmpty()) return values;
  for (int c = 0; c < Qy_lista.columnCount(); ++c)
    values.insert(Qy_lista.columnName(c), Qy_lista.value(Qy_lista.currentRow(), c));
  return values;
}

int DataModule::currentListRow() const { return listEmpty() ? -1 : Qy_lista.currentRow(); }

void DataModule::chooseListRow(int row) {
  if (readListTo(row)) Qy_lista.setCurrentRow(row);
}

// Fetches in blocks of 64 until the row is held; false when the list ends before it.
bool DataModule::readListTo(int row) {
  if (row < 0 || !Qy_lista.isOpen()) return false;
  while (row >= Qy_lista.rowCount())
    if (Qy_lista.atEnd() || Qy_lista.fetchMore(64) == 0) return false;
  return true;
}

QVariant DataModule::listValue(int row, const QString& column) const {
  return Qy_lista.value(row, column);
}

RowSet DataModule::listedRows() { return readAll(Qy_lista); }

void DataModule::moveToLastRow() {
  if (!Qy_lista.isOpen()) return;
  // rowCount() counts only the rows fetched so far, so the whole list must be read before its last
  // row is known.
  Qy_lista.fetchAll();
  Qy_lista.setCurrentRow(Qy_lista.rowCount() - 1);
}

DataModule::ListFilter DataModule::listFilter() const {
  ListFilter filter{Qy_lista.line(table_.listFilterLine), {}};
  // Matches a colon followed by a name and not preceded by a word character: "data >= :Inicio"
  // yields Inicio, while "12:30" yields nothing.
  static const QRegularExpression name(QStringLiteral("(?<![\\w]):([A-Za-z_]\\w*)"));
  for (auto it = name.globalMatch(filter.text); it.hasNext();) {
    const QString param = it.next().captured(1);
    filter.values.insert(param, Qy_lista.param(param));
  }
  return filter;
}

QString DataModule::listedOrder() const { return Qy_lista.line(table_.listOrderLine); }

void DataModule::setListFilterValues(const QVariantMap& values) {
  // Both queries carry the same filter text and so need the same values. Old ones are cleared
  // first, lest a parameter of an earlier filter linger.
  for (Query* q : {&Qy_lista, &Qy_Count}) {
    q->clearParams();
    for (auto it = values.cbegin(); it != values.cend(); ++it) q->setParam(it.key(), it.value());
  }
}

void DataModule::orderListBy(const QString& order) {
  // Spacing and letter case do not count as a change, so "NOME,  CODIGO" on an open list ordered
  // by "nome, codigo" causes no new query.
  const QString now = Qy_lista.line(table_.listOrderLine).simplified();
  if (Qy_lista.isOpen() && now.compare(order.simplified(), Qt::CaseInsensitive) == 0) return;
  refreshList(Qy_lista.line(table_.listFilterLine), order);
}

// Tells whether another row already holds the value. The row with excludedKey is passed over, so a
// record being altered does not clash with itself; scope narrows the search to rows sharing the
// scope column.
bool DataModule::Verifica_Campo_Duplicado(const QString& column, const QString& value,
                                          int excludedKey, int scope) {
  // A value the column cannot hold is refused naming it; one longer than the column holds
  // no row, and asking would exceed the index's key size.
  const QString plain = QString::fromLatin1(latin1::bytes(value, column));
  const int length = schema::columnLength(table_.table, column);
  if (length >= 0 && plain.size() > length) return false;
  if (plain.size() > latin1::kMaxText) return false;
  Qy_Verifica.close();
  Qy_Verifica.setLine(2, "Where " + column + " = " + QuotedStr(plain));
  Qy_Verifica.setLine(3, "And " + table_.key + "<> " + QString::number(excludedKey));
  Qy_Verifica.setLine(4, table_.scopeColumn.isEmpty() || scope == kNoScope
                             ? QString()
                             : "And " + table_.scopeColumn + "= " + QString::number(scope));
  Qy_Verifica.open();
  const bool found = !Qy_Verifica.isEmpty();
  Qy_Verifica.close();
  return found;
}

void DataModule::bindValues(Query& q, const Values& values) {
  for (auto it = values.cbegin(); it != values.cend(); ++it) q.setParam(it.key(), it.value());
}

int DataModule::insertOrAlter(bool refreshPanel, bool commit, const Values& values, int key,
                              bool alter) {
  return write(refreshPanel, commit, values, key, alter, nullptr);
}

int DataModule::alterIfUnchanged(bool refreshPanel, bool commit, const Values& values, int key,
                                 const Values& loaded) {
  // The version read by this check goes on to the update, which tests it again, so a save by
  // another station between the two steps is noticed.
  const qint64 version =
      rowcheck::checkUnchanged(Qy_up.transaction(), table_.table, {{table_.key, key}}, loaded);
  return write(refreshPanel, commit, values, key, true, &version);
}

int DataModule::write(bool refreshPanel, bool commit, const Values& values, int key, bool alter,
                      const qint64* version) {
  // The guarded update is a query of its own, so the lines of Qy_up stay as they were for
  // unguarded use.
  std::optional<Query> guarded;
  if (version)
    guarded.emplace(Qy_up.transaction(), rowcheck::guardedLines(Qy_up.lines(), table_.key));
  Query& q = guarded ? *guarded : alter ? Qy_up : Qy_ins;
  q.clearParams();
  // Every column starts as null and the given values are bound over that. On an update, a column
  // missing from `values` is therefore written as null: callers must pass the whole row.
  for (const QString& c : table_.columns) q.setParam(c, QVariant());
  if (alter || table_.insertSetsKey) q.setParam(table_.key, key);
  if (version) q.setParam(rowcheck::kVersionParam, *version);
  bindValues(q, values);
  try {
    q.execute();
  } catch (const DbError& e) {
    // A key the user typed, taken meanwhile by another station.
    if (e.kind() == DbError::Kind::DuplicateKey && table_.insertSetsKey && !alter &&
        e.text().contains('"' + table_.key.toUpper() + '"'))
      throw DbError(DbError::Kind::DuplicateKey, keyTakenMessage(key), e.codes());
    throw;
  }
  // Another station saved the row between the check and this update.
  if (guarded && q.value(0, 0).isNull())
    throw rowcheck::changedRow(q.transaction(), table_.table, {{table_.key, key}});
  // An insert learns its key from the RETURNING row, which has to be read before the query is
  // closed.
  const int written = alter ? key : q.value(0, 0).toInt();
  q.close();
  if (commit) q.transaction().commit();
  if (refreshPanel) requestPanelRefresh();
  // Lookups are reopened only after a commit. A caller that passes commit as false has to commit
  // and reopen them itself.
  if (commit) reopenLookups();
  return written;
}

void DataModule::remove(bool refreshPanel, bool commit, int key) {
  Qy_del.setParam(table_.key, key);
  // A key that matches no row deletes nothing and raises no error.
  Qy_del.execute();
  Qy_del.close();
  if (commit) Qy_del.transaction().commit();
  if (refreshPanel) requestPanelRefresh();
  if (commit) reopenLookups();
}

QString DataModule::keyTakenMessage(int key) const {
  return QStringLiteral("O código %1 já está em uso por outra estação.").arg(key);
}

int DataModule::Get_Max() {
  Qy_Get_Max.close();
  Qy_Get_Max.open();
  const int max = Qy_Get_Max.value("MAX").toInt();  // Firebird names the column MAX; null reads 0
  Qy_Get_Max.close();
  return max;
}

void DataModule::reopenLookups() {
  for (LookupList* list : lookups_) list->reopen();
}

// Reads the row by its key with a query of its own, so the record need not be in the list and the
// list's position is not disturbed. Returns nullopt when no such row exists.
std::optional<Values> DataModule::record(int key) {
  Query q(Qy_Verifica.transaction(),
          {"select * from " + table_.table, "where " + table_.key + " = :" + table_.key});
  q.setParam(table_.key, key);
  q.open();
  if (q.isEmpty()) return std::nullopt;
  Values values;
  for (int c = 0; c < q.columnCount(); ++c) values.insert(q.columnName(c), q.value(0, c));
  return values;
}

void DataModule::requestPanelRefresh() {
  try {
    // Directly connected slots run inside this emit, so their exceptions would otherwise surface
    // in write() or remove() and make a finished write look failed.
    emit panelRefreshRequested();
  } catch (...) {
    // A failed refresh of the panel never undoes a write that was committed.
  }
}

}  // namespace db
