#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "db/LookupList.h"
#include "db/Query.h"
#include "db/RowSet.h"
#include "db/WorkingDatabase.h"

namespace db {

// Column values of one row, by column name in any case: names are kept in lower case, so
// "NOME", "Nome" and "nome" are one column.
class Values {
 public:
  using const_iterator = QVariantMap::const_iterator;

  Values() = default;
  Values(std::initializer_list<std::pair<QString, QVariant>> values);

  void insert(const QString& column, const QVariant& value) {
    map_.insert(column.toLower(), value);
  }
  // Null when the column is absent.
  QVariant value(const QString& column) const { return map_.value(column.toLower()); }
  bool contains(const QString& column) const { return map_.contains(column.toLower()); }
  qsizetype size() const { return map_.size(); }
  bool isEmpty() const { return map_.isEmpty(); }

  const_iterator begin() const { return map_.cbegin(); }
  const_iterator end() const { return map_.cend(); }
  const_iterator cbegin() const { return map_.cbegin(); }
  const_iterator cend() const { return map_.cend(); }

 private:
  QVariantMap map_;
};

// No scope in a duplicate check.
constexpr int kNoScope = -12345;

// How one table takes part in the generic data-module operations.
struct EntityTable {
  QString table;           // "categorias"
  QString key;             // key column, also the column that re-selects a list row
  QStringList listLines;   // Qy_lista, with its reserved filter and order lines
  int listFilterLine = 2;  // numbered from 1
  int listOrderLine = 3;
  QStringList countLines;      // Qy_Count; the filter goes into its last line
  QString scopeColumn;         // empty when the duplicate check has no scope
  QStringList columns;         // columns written by insert and update, key excluded
  bool insertSetsKey = false;  // the user gives the key (clients)
};

// A table listed alone: "select * from table", the filter line, the order line.
EntityTable plainTable(const QString& table, const QString& key, const QString& defaultOrder);

// A table listed joined with another: select, from, join condition, the filter line (whose
// conditions each begin with "and"), the order line. `counted` is the key with its alias.
EntityTable joinedTable(const QString& table, const QString& key, const QString& select,
                        const QString& from, const QString& join, const QString& defaultOrder,
                        const QString& counted);

// The operations every register's data module offers: list with filter and order, count,
// duplicate / reference check, insert or alter, delete, newest key and lookup lists.
// Lists, counts and checks read through the read transaction, writes go through the
// write transaction; both are given, so a module can keep its rows in a transaction of
// its own.
class DataModule : public QObject {
  Q_OBJECT
 public:
  DataModule(WorkingDatabase& wdb, EntityTable table, QObject* parent = nullptr);
  DataModule(WorkingDatabase& wdb, EntityTable table, Transaction& read, Transaction& write,
             QObject* parent = nullptr);

  WorkingDatabase& workingDatabase() const { return wdb_; }
  const EntityTable& entity() const { return table_; }

  // Places filter and order into their lines, reopens the list keeping the selected row
  // (else the row position) and returns the number of rows matching the filter.
  virtual int refreshList(const QString& filter, const QString& order);

  // A grid (ListGrid) shows the list through its model, which reads the rows and follows the
  // chosen one; the screen holding the grid never holds the cursor.
  template <class Grid>
  void showListIn(Grid& grid) {
    grid.setQuery(&Qy_lista);
  }

  // The list as the last refresh left it, read without handing its cursor out. The current
  // row is the one its grid shows chosen.
  bool listEmpty() const;
  // The key of the current row; -1 when the list is closed or empty.
  int currentKey() const;
  // Every column of the current row by name; empty when there is none.
  Values currentRow() const;
  // The current row's place in the list (from 0); -1 when the list is closed or empty.
  int currentListRow() const;
  // Makes the list's row `row` the current one, as choosing it in the grid does.
  void chooseListRow(int row);
  // Every row the list selects, read to its end; the current row stays.
  RowSet listedRows();
  // The list read on only as far as a report reaches, its current row staying: false when
  // the list ends before row `row` (from 0); then a column of a row already read.
  bool readListTo(int row);
  QVariant listValue(int row, const QString& column) const;
  // Makes the last row of the list its current row (a walk through the list ends there).
  void moveToLastRow();
  // The list's filter as the last refresh set it, with the values of the parameters it names.
  struct ListFilter {
    QString text;
    QVariantMap values;
  };
  ListFilter listFilter() const;
  // The list's order line as the last refresh set it.
  QString listedOrder() const;
  // The values of the parameters a list filter names (":nome"), for the list and its count
  // from the next refresh on; they replace those given before.
  void setListFilterValues(const QVariantMap& values);
  // Reopens the list in `order`, keeping its filter, unless it is open in that order already.
  void orderListBy(const QString& order);

  // Yes when a row other than excludedKey holds value in column (within the scope).
  bool Verifica_Campo_Duplicado(const QString& column, const QString& value, int excludedKey,
                                int scope = kNoScope);

  // Inserts (alter = no) or updates the row `key`; returns the key of the row written.
  int insertOrAlter(bool refreshPanel, bool commit, const Values& values, int key, bool alter);
  // Updates the row `key` only while it still holds the values it was loaded with (`loaded`,
  // by column; columns of other tables are ignored), so a save never undoes what another
  // station saved meanwhile. Otherwise writes nothing and throws db::RowChanged.
  int alterIfUnchanged(bool refreshPanel, bool commit, const Values& values, int key,
                       const Values& loaded);
  void remove(bool refreshPanel, bool commit, int key);

  // The greatest key of the table, 0 when it is empty.
  int Get_Max();

  // Closes and reopens the lookup lists that other screens choose from.
  void reopenLookups();

  // One stored row of the table by its key, every column by name; none when no row has it.
  std::optional<Values> record(int key);

 signals:
  // After a write asked to refresh the register's panel; slots handle their own errors.
  void panelRefreshRequested();

 protected:
  // A module adjusts the parameters of its writes here (a null date, a derived value).
  virtual void bindValues(Query& q, const Values& values);
  // The message when the key the user gave was taken by another station in the meantime.
  virtual QString keyTakenMessage(int key) const;
  void addLookup(LookupList& lookup) { lookups_.push_back(&lookup); }
  void requestPanelRefresh();

  // The list with its reserved filter and order lines, its count, and the writes, for the
  // modules whose list or writes differ from the pattern.
  Query Qy_lista;
  Query Qy_Count;
  Query Qy_ins;
  Query Qy_up;

 private:
  Query Qy_Verifica;
  Query Qy_del;
  Query Qy_Get_Max;

  // The insert or update; an update with `version` changes the row only while it is still
  // that record version.
  int write(bool refreshPanel, bool commit, const Values& values, int key, bool alter,
            const qint64* version);

  WorkingDatabase& wdb_;
  EntityTable table_;
  std::vector<LookupList*> lookups_;
};

}  // namespace db
