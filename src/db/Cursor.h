#pragma once

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "db/FirebirdApi.h"
#include "db/RowStore.h"

namespace db {

class Database;
class OutputMessage;

// The rows of one opening of a statement: those fetched so far with a current row, fetching
// more as a grid or a search needs them, and its columns by name or position, computed ones
// after the stored ones.
class Cursor {
 public:
  using Calculation = std::function<QVariant(int row)>;

  explicit Cursor(Database& db) : db_(db) {}
  ~Cursor() { close(); }
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  // Takes the rows a statement started (read into `out`), or the one row it returned, which
  // `out` holds; the first row is fetched and made current.
  void start(OutputMessage& out, fb::Handle<Firebird::IResultSet> rows, bool returned);
  void close();
  // Forgets the open rows of a lost connection without asking the server.
  void drop();
  bool isOpen() const { return open_; }

  int rowCount() const { return rows_.rowCount(); }
  bool atEnd() const { return !rs_; }
  // Fetches up to n more rows; returns how many came.
  int fetchMore(int n);
  // Reads every row still to come without keeping it; `each` reads it through fetched().
  void forEachRow(const std::function<void()>& each);
  QVariant fetched(int col) const;
  double fetchedDouble(int col) const;

  int currentRow() const { return current_; }
  void setCurrentRow(int row);
  bool next();
  bool locate(const QString& column, const QVariant& value);

  int columnCount() const { return static_cast<int>(names_.size()); }
  QString columnName(int col) const { return names_.value(col); }
  int columnIndex(const QString& name) const;
  void addCalculatedColumn(const QString& name, Calculation calc);
  QVariant value(int row, int col) const;

 private:
  // Runs f on the open rows; an error ends them and, past a value no index key can hold (which
  // matches no row), goes up as the database reports it.
  template <class F>
  void reading(F&& f);
  void endRows();

  Database& db_;
  OutputMessage* out_ = nullptr;
  fb::Handle<Firebird::IResultSet> rs_;
  bool open_ = false;
  int current_ = -1;
  QStringList names_;  // stored columns, then calculated ones
  int stored_ = 0;
  RowStore rows_;
  int reading_ = -1;  // the kept row forEachRow reads, or -1 for the one in the buffer
  QVector<std::pair<QString, Calculation>> calculated_;
};

}  // namespace db
