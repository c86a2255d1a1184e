#pragma once

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

#include "db/Statement.h"

namespace db {

class Cursor;
class Execution;
class Transaction;

// A statement whose SQL is held as numbered lines (line 1 first) with named parameters
// (":name"), so that single lines (filter, order) can be replaced before it is opened.
// It puts together the text (Statement), its running (Execution) and the rows it gives
// (Cursor).
//
// Values: null is an invalid QVariant; integers are int, doubles double, texts QString
// (Latin-1 on the wire), dates QDateTime, text blobs QString. A select keeps the rows it
// fetched with a current row, fetching more as a grid or a search needs them; a statement
// with RETURNING yields its one row the same way.
class Query {
 public:
  using Calculation = std::function<QVariant(const Query&, int row)>;

  Query(Transaction& tr, QStringList lines = {});
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  Transaction& transaction() const { return *tr_; }

  // SQL text.
  const QStringList& lines() const { return statement_.lines(); }
  void setLines(const QStringList& lines);
  // Replaces line `number` (from 1), adding empty lines up to it when needed.
  void setLine(int number, const QString& text);
  QString line(int number) const { return statement_.line(number); }
  QString sqlText() const { return statement_.text(); }

  // Parameters keep their values across openings until changed or cleared.
  void setParam(const QString& name, const QVariant& value);
  QVariant param(const QString& name) const;
  void clearParams();

  // Opens a select: the first rows are fetched and the first row is current.
  void open();
  // Executes any other statement; a RETURNING row becomes the current row.
  void execute();
  void close();
  bool isOpen() const;

  // Rows fetched so far, and fetching more.
  int rowCount() const;
  bool atEnd() const;
  bool isEmpty() const { return rowCount() == 0 && atEnd(); }
  // Fetches up to n more rows; returns how many came.
  int fetchMore(int n);
  void fetchAll();
  // Reads every row still to come, one at a time and without keeping it, for a report that
  // folds many rows into few: `each` reads the row through fetched(). Rows already fetched
  // are read first; afterwards the query is at its end.
  void forEachRow(const std::function<void()>& each);
  // A column of the row forEachRow is reading; fetchedDouble reads null as 0.
  QVariant fetched(int col) const;
  double fetchedDouble(int col) const;

  // Current row, as in a data set: -1 when there is none.
  int currentRow() const;
  // Moves to row (fetching up to it); clamps into the rows there are.
  void setCurrentRow(int row);
  void first() { setCurrentRow(0); }
  bool next();  // false when there was no next row (the current row stays the last)
  // Moves to the first row whose column equals value (fetching as needed).
  bool locate(const QString& column, const QVariant& value);

  // Columns.
  int columnCount() const;
  QString columnName(int col) const;
  int columnIndex(const QString& name) const;  // -1 when absent; case-insensitive
  // Adds a column computed from the stored ones each time it is read.
  void addCalculatedColumn(const QString& name, Calculation calc);

  // Values, of the current row or of a given row.
  QVariant value(const QString& column) const { return value(currentRow(), columnIndex(column)); }
  QVariant value(int row, int col) const;
  QVariant value(int row, const QString& column) const { return value(row, columnIndex(column)); }
  bool isNull(const QString& column) const { return value(column).isNull(); }
  int asInteger(const QString& column) const;
  double asDouble(const QString& column) const;
  QString asString(const QString& column) const;
  QDateTime asDateTime(const QString& column) const;

  // Releases the prepared statement (the Database does this before detaching).
  void freeStatement();
  // Forgets the statement and cursor of a lost connection without asking the server.
  void dropStatement();

 private:
  Transaction* tr_;
  Statement statement_;
  std::unique_ptr<Execution> execution_;
  std::unique_ptr<Cursor> cursor_;
};

}  // namespace db
