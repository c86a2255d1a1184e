/*
 * Ties together the three parts of a query: the statement's text, the execution that holds its
 * parameters and runs it, and the cursor that walks the rows. Opening runs the statement and hands
 * its output and rows to the cursor, which then answers the calls about rows and columns. Changing
 * the text closes the cursor first, while setting a parameter does not and leaves open rows as
 * they are.
 */
#include "db/Query.h"

#include "db/Cursor.h"
#include "db/Database.h"
#include "db/Execution.h"
#include "db/Transaction.h"

namespace db {

Query::Query(Transaction& tr, QStringList lines)
    : tr_(&tr),
      statement_(std::move(lines)),
      execution_(std::make_unique<Execution>(tr)),
      cursor_(std::make_unique<Cursor>(tr.database())) {
  tr_->database().add(this);
}

// Cursor and statement are let go while the query is still registered with its database, which
// must therefore outlive it.
Query::~Query() {
  close();
  freeStatement();
  tr_->database().remove(this);
}

void Query::setLines(const QStringList& lines) {
  close();
  statement_.setLines(lines);
}

void Query::setLine(int number, const QString& text) {
  close();
  statement_.setLine(number, text);
}

void Query::setParam(const QString& name, const QVariant& value) {
  execution_->setParam(name, value);
}
QVariant Query::param(const QString& name) const { return execution_->param(name); }
void Query::clearParams() { execution_->clearParams(); }

// Closing first lets an open query be opened again, to run with the parameters set since.
void Query::open() {
  close();
  Execution::Started started = execution_->run(statement_);
  cursor_->start(execution_->output(), std::move(started.rows), started.returned);
}

void Query::execute() { open(); }

void Query::close() { cursor_->close(); }
bool Query::isOpen() const { return cursor_->isOpen(); }

int Query::rowCount() const { return cursor_->rowCount(); }
bool Query::atEnd() const { return cursor_->atEnd(); }
int Query::fetchMore(int n) { return cursor_->fetchMore(n); }

// Reads in blocks of 256 until a call brings no more rows.
void Query::fetchAll() {
  while (fetchMore(256) > 0) {
  }
}

void Query::forEachRow(const std::function<void()>& each) { cursor_->forEachRow(each); }
QVariant Query::fetched(int col) const { return cursor_->fetched(col); }
double Query::fetchedDouble(int col) const { return cursor_->fetchedDouble(col); }

int Query::currentRow() const { return cursor_->currentRow(); }
void Query::setCurrentRow(int row) { cursor_->setCurrentRow(row); }
bool Query::next() { return cursor_->next(); }
bool Query::locate(const QString& column, const QVariant& value) {
  return cursor_->locate(column, value);
}

int Query::columnCount() const { return cursor_->columnCount(); }
QString Query::columnName(int col) const { return cursor_->columnName(col); }
int Query::columnIndex(const QString& name) const { return cursor_->columnIndex(name); }

// The stored function keeps a pointer to this query, and lives in the cursor the query owns.
void Query::addCalculatedColumn(const QString& name, Calculation calc) {
  // A query is never moved, so the column may read it through this.
  cursor_->addCalculatedColumn(
      name, [this, calc = std::move(calc)](int row) { return calc(*this, row); });
}

QVariant Query::value(int row, int col) const { return cursor_->value(row, col); }
// These readers by name rely on QVariant's conversions: a null comes back as 0, an empty string or
// an invalid date.
int Query::asInteger(const QString& column) const { return value(column).toInt(); }
double Query::asDouble(const QString& column) const { return value(column).toDouble(); }
QString Query::asString(const QString& column) const { return value(column).toString(); }
QDateTime Query::asDateTime(const QString& column) const { return value(column).toDateTime(); }

void Query::freeStatement() {
  close();
  execution_->freeStatement();
}

// The cursor lets go before the statement it reads from is dropped.
void Query::dropStatement() {
  cursor_->drop();
  execution_->dropStatement();
}

}  // namespace db
