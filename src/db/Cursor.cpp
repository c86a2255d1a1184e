/*
 * Holds the rows of one open result set and fetches more from the server on demand. Each fetch
 * fills the shared buffer out_ and is then copied to rows_, from which moving about and value()
 * work; only forEachRow leaves the rows it fetches in the buffer. rs_ is set only while rows may
 * still come: the end, an error or a close lets it go, and what is in rows_ stays readable until
 * the cursor is closed or started again.
 */
#include "db/Cursor.h"

#include <algorithm>

#include "db/Database.h"
#include "db/Format.h"
#include "db/OutputMessage.h"

namespace db {

using namespace Firebird;

namespace {

bool isNumeric(const QVariant& v) { return format::isNumber(v) || v.typeId() == QMetaType::Bool; }

// Null equals only null. Numbers compare as doubles whatever their types, so an integer 7 finds a
// stored 7.0.
bool sameValue(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  if (isNumeric(a) && isNumeric(b)) return a.toDouble() == b.toDouble();
  return a == b;
}

}  // namespace

void Cursor::start(OutputMessage& out, fb::Handle<IResultSet> rows, bool returned) {
  close();
  out_ = &out;
  rs_ = std::move(rows);
  names_ = out.names();
  stored_ = out.count();
  // Calculated columns outlast an opening and are named again after the stored ones; value()
  // counts on finding calculation i at column stored_ + i.
  for (const auto& c : calculated_) names_ << c.first;
  open_ = true;
  rows_.reset(stored_);
  if (returned) out.appendRowTo(rows_);
  // One row is read at once, so whether the result is empty is known from the start.
  if (rs_) fetchMore(1);
  current_ = rowCount() == 0 ? -1 : 0;
}

void Cursor::close() {
  if (rs_) {
    try {
      Database::Call call(db_);
      fb::Status st;
      rs_->close(&st);
      // A successful close has already freed the interface, so the handle must only forget it.
      rs_.release();
    } catch (const FbException&) {
      rs_.reset();
    }
  }
  open_ = false;
  rows_.reset(0);
  current_ = -1;
}

void Cursor::drop() {
  // With the handle gone first, close() makes no server call and just clears the local state.
  rs_.reset();
  close();
}

template <class F>
void Cursor::reading(F&& f) {
  try {
    fb::guarded(std::forward<F>(f));
  } catch (const DbError& e) {
    rs_.reset();
    if (!e.hasCode(isc_keytoobig)) throw db_.failed(e);
  }
}

void Cursor::endRows() {
  fb::Status st;
  rs_->close(&st);
  rs_.release();
}

int Cursor::fetchMore(int n) {
  if (!rs_) return 0;
  int got = 0;
  reading([&] {
    fb::Status st;
    while (got < n) {
      // Each row within the bound: a long list is no slow server.
      Database::Call call(db_);
      if (rs_->fetchNext(&st, out_->data()) != IStatus::RESULT_OK) {
        endRows();
        break;
      }
      out_->appendRowTo(rows_);
      ++got;
    }
  });
  if (got > 0 && current_ < 0) current_ = 0;
  return got;
}

// Rows already kept come first, from the store, since the buffer has moved on; then reading_ is -1
// and fetched() turns to the buffer. Afterwards the result set is used up, and the rows read in
// the second part cannot be revisited.
void Cursor::forEachRow(const std::function<void()>& each) {
  for (reading_ = 0; reading_ < rowCount(); ++reading_) each();
  reading_ = -1;
  if (!rs_) return;
  reading([&] {
    fb::Status st;
    // The bound is for the server's answer, not for what each() does with a row.
    auto nextRow = [&] {
      Database::Call call(db_);
      return rs_->fetchNext(&st, out_->data()) == IStatus::RESULT_OK;
    };
    while (nextRow()) each();
    Database::Call call(db_);
    endRows();
  });
}

QVariant Cursor::fetched(int col) const {
  return reading_ >= 0 ? rows_.value(reading_, col) : out_->value(col);
}

double Cursor::fetchedDouble(int col) const {
  return reading_ >= 0 ? rows_.number(reading_, col) : out_->number(col);
}

void Cursor::setCurrentRow(int row) {
  // With 1 row kept and row 40 asked for, 40 more are fetched. If fewer come, the clamp below
  // settles on the last row.
  if (row >= rowCount() && rs_) fetchMore(row - rowCount() + 1);
  current_ = rowCount() == 0 ? -1 : std::clamp(row, 0, rowCount() - 1);
}

bool Cursor::next() {
  // At the end the current row stays on the last one.
  if (current_ + 1 >= rowCount() && (!rs_ || fetchMore(64) == 0)) return false;
  ++current_;
  return true;
}

// Searches from the first row, fetching in blocks of 256 as it passes the kept ones. A miss leaves
// the current row where it was.
bool Cursor::locate(const QString& column, const QVariant& value) {
  const int col = columnIndex(column);
  if (col < 0) return false;
  for (int row = 0;; ++row) {
    if (row >= rowCount() && (!rs_ || fetchMore(256) == 0)) return false;
    if (sameValue(this->value(row, col), value)) {
      setCurrentRow(row);
      return true;
    }
  }
}

int Cursor::columnIndex(const QString& name) const {
  for (int i = 0; i < names_.size(); ++i)
    if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void Cursor::addCalculatedColumn(const QString& name, Calculation calc) {
  calculated_.append({name.toUpper(), std::move(calc)});
  if (open_) names_ << name.toUpper();
}

QVariant Cursor::value(int row, int col) const {
  if (row < 0 || row >= rowCount() || col < 0 || col >= names_.size()) return {};
  if (col < stored_) return rows_.value(row, col);
  return calculated_[col - stored_].second(row);
}

}  // namespace db
