#include "db/Query.h"

#include <ibase.h>

#include <cmath>
#include <cstring>

#include "db/Database.h"
#include "db/FirebirdApi.h"
#include "db/Format.h"
#include "db/Latin1.h"
#include "db/Transaction.h"

namespace db {

using namespace Firebird;

namespace {

constexpr unsigned kLatin1CharSet = 21;
const QDate kFirebirdEpoch(1858, 11, 17);

// Replaces each ":name" outside literals and comments by "?", listing the names in order.
QString positionalSql(const QString& sql, QStringList& names) {
  QString out;
  out.reserve(sql.size());
  const int n = sql.size();
  for (int i = 0; i < n; ++i) {
    const QChar c = sql[i];
    if (c == '\'' || c == '"') {  // dialect 1 takes "x" as a literal too
      int j = i + 1;
      while (j < n) {
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      out += sql.mid(i, j - i + 1);
      i = j;
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      int j = sql.indexOf('\n', i);
      if (j < 0) j = n;
      out += sql.mid(i, j - i);
      i = j - 1;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      int j = sql.indexOf(QLatin1String("*/"), i + 2);
      j = j < 0 ? n : j + 2;
      out += sql.mid(i, j - i);
      i = j - 1;
    } else if (c == ':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == '_') &&
               (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == '_'))) {
      int j = i + 1;
      while (j < n && (sql[j].isLetterOrNumber() || sql[j] == '_')) ++j;
      names << sql.mid(i + 1, j - i - 1).toUpper();
      out += '?';
      i = j - 1;
    } else {
      out += c;
    }
  }
  return out;
}

ISC_TIMESTAMP toTimestamp(const QDateTime& dt) {
  ISC_TIMESTAMP ts;
  ts.timestamp_date = static_cast<ISC_DATE>(kFirebirdEpoch.daysTo(dt.date()));
  ts.timestamp_time = static_cast<ISC_TIME>(dt.time().msecsSinceStartOfDay()) * 10;
  return ts;
}

QDateTime fromTimestamp(const ISC_TIMESTAMP& ts) {
  return QDateTime(kFirebirdEpoch.addDays(ts.timestamp_date),
                   QTime::fromMSecsSinceStartOfDay(static_cast<int>(ts.timestamp_time / 10)));
}

bool isIntegral(const QVariant& v) {
  return format::isWholeNumber(v) || v.typeId() == QMetaType::Bool;
}

bool isDate(const QVariant& v) {
  return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

// A parameter's text as the database takes it; throws for a character it cannot hold.
QByteArray textOf(const QVariant& v, const QString& field) {
  if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
  return latin1::bytes(v.toString(), field);
}

// Statements that store their parameters (an insert with RETURNING is a procedure call).
bool isWrite(unsigned type) {
  return type == isc_info_sql_stmt_insert || type == isc_info_sql_stmt_update ||
         type == isc_info_sql_stmt_exec_procedure;
}

double scaled(qint64 raw, int scale) {
  double d = static_cast<double>(raw);
  for (int s = scale; s < 0; ++s) d /= 10;
  return d;
}

bool sameValue(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  if ((isIntegral(a) || format::isFraction(a)) && (isIntegral(b) || format::isFraction(b)))
    return a.toDouble() == b.toDouble();
  return a == b;
}

}  // namespace

struct Query::Impl {
  fb::Handle<IStatement> stmt;
  QString preparedSql;
  QStringList paramNames;
  unsigned type = 0;
  fb::Handle<IMessageMetadata> outMeta;
  std::vector<quint64> outBuf;
  fb::Handle<IResultSet> cursor;
  // Where each output column lies in outBuf and what it holds, read once per opening rather
  // than asked of the metadata for every value.
  struct Column {
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned type = 0;
    unsigned length = 0;
    unsigned subType = 0;
    int scale = 0;
  };
  std::vector<Column> columns;
  // Local midnight of each day met so far: the C library looks up the time zone on every
  // conversion, and a list repeats its dates many times.
  QHash<ISC_DATE, QDateTime> days;
};

Query::Query(Transaction& tr, QStringList lines)
    : tr_(&tr), lines_(std::move(lines)), impl_(std::make_unique<Impl>()) {
  tr_->database().add(this);
}

Query::~Query() {
  close();
  freeStatement();
  tr_->database().remove(this);
}

void Query::setLines(const QStringList& lines) {
  close();
  lines_ = lines;
}

void Query::setLine(int number, const QString& text) {
  close();
  while (lines_.size() < number) lines_ << QString();
  lines_[number - 1] = text;
}

void Query::setParam(const QString& name, const QVariant& value) {
  params_.insert(name.toUpper(), value);
}

int Query::columnIndex(const QString& name) const {
  for (int i = 0; i < names_.size(); ++i)
    if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void Query::addCalculatedColumn(const QString& name, Calculation calc) {
  calculated_.append({name.toUpper(), std::move(calc)});
  if (open_) names_ << name.toUpper();
}

void Query::freeStatement() {
  close();
  if (impl_->stmt) {
    try {
      Database::Call call(tr_->database());
      fb::Status st;
      impl_->stmt->free(&st);
      impl_->stmt.release();
    } catch (const FbException&) {
      impl_->stmt.reset();
    }
  }
  impl_->outMeta.reset();
  impl_->preparedSql.clear();
}

void Query::dropStatement() {
  impl_->cursor.reset();
  impl_->stmt.reset();
  impl_->outMeta.reset();
  impl_->preparedSql.clear();
  close();
}

void Query::prepare() {
  const QString sql = sqlText();
  if (impl_->stmt && impl_->preparedSql == sql) return;
  freeStatement();
  QStringList names;
  const QByteArray text = latin1::sqlBytes(positionalSql(sql, names));
  ITransaction* tra = tr_->handle();
  IAttachment* att = tr_->database().attachment();
  Database::Call call(tr_->database());
  fb::guarded([&] {
    fb::Status st;
    impl_->stmt.reset(
        att->prepare(&st, tra, 0, text.constData(), 1, IStatement::PREPARE_PREFETCH_METADATA));
    impl_->type = impl_->stmt->getType(&st);
    impl_->outMeta.reset(impl_->stmt->getOutputMetadata(&st));
    impl_->outBuf.assign((impl_->outMeta->getMessageLength(&st) + 7) / 8 + 1, 0);
  });
  impl_->paramNames = names;
  impl_->preparedSql = sql;
}

// The input message: each parameter coerced to the natural type of its value, its texts
// converted (and refused when the database cannot hold them) before anything is sent.
struct Query::Input {
  fb::Handle<IMessageMetadata> meta;
  std::vector<quint64> buf;
  std::vector<QByteArray> texts;
  void* data() { return buf.empty() ? nullptr : buf.data(); }
};

void Query::open() { run(); }
void Query::execute() { run(); }

void Query::run() {
  Database& db = tr_->database();
  // With no write pending, a connection lost meanwhile (a restarted server) costs nothing:
  // the statement runs once more on a new connection. Otherwise the loss is reported.
  bool retry = db.isConnected() && !db.hasPendingWrites();
  for (;;) {
    try {
      close();
      prepare();
      Input in = bindParameters();
      start(in);
      break;
    } catch (const DbError& e) {
      const DbError error = db.failed(e);
      // A server that did not answer is not asked again at once: that would double the wait.
      if (!retry || e.kind() != DbError::Kind::Connection || error.isNoAnswer() || db.isConnected())
        throw error;
      retry = false;  // once only
    }
  }
  if (cursor_) fetchMore(1);
  current_ = rows_.isEmpty() ? -1 : 0;
  eof_ = rows_.isEmpty();
}

Query::Input Query::bindParameters() {
  Input in;
  Database::Call call(tr_->database());  // text blobs are written to the server here
  fb::guarded([&] {
    fb::Status st;
    in.meta.reset(impl_->stmt->getInputMetadata(&st));
    const unsigned n = in.meta->getCount(&st);
    if (n == 0) return;
    in.texts.resize(n);
    fb::Handle<IMetadataBuilder> b(in.meta->getBuilder(&st));
    for (unsigned i = 0; i < n; ++i) {
      const QVariant v = params_.value(impl_->paramNames.value(i));
      if (!v.isNull()) coerceParameter(*in.meta.get(), *b.get(), i, v, in.texts[i]);
    }
    in.meta.reset(b->getMetadata(&st));
    in.buf.assign((in.meta->getMessageLength(&st) + 7) / 8 + 1, 0);
    for (unsigned i = 0; i < n; ++i)
      writeParameter(*in.meta.get(), in.buf, i, params_.value(impl_->paramNames.value(i)),
                     in.texts[i]);
  });
  return in;
}

void Query::coerceParameter(IMessageMetadata& described, IMetadataBuilder& b, unsigned i,
                            const QVariant& v, QByteArray& text) {
  fb::Status st;
  const QString field = impl_->paramNames.value(i);
  const unsigned type = described.getType(&st, i) & ~1u;
  if (isIntegral(v)) {
    b.setType(&st, i, SQL_INT64 + 1);
    b.setScale(&st, i, 0);
    b.setLength(&st, i, sizeof(qint64));  // setType leaves the length as described
  } else if (format::isFraction(v)) {
    if (!std::isfinite(v.toDouble()))
      throw DbError::invalidValue(
          QStringLiteral("O campo \"%1\" recebeu um valor que não é um número.")
              .arg(field.toLower()),
          field);
    b.setType(&st, i, SQL_DOUBLE + 1);
    b.setScale(&st, i, 0);
    b.setLength(&st, i, sizeof(double));
  } else if (isDate(v)) {
    b.setType(&st, i, SQL_TIMESTAMP + 1);
    b.setLength(&st, i, sizeof(ISC_TIMESTAMP));
  } else if (type == SQL_BLOB) {
    text = textOf(v, field);
    b.setType(&st, i, SQL_BLOB + 1);
    b.setLength(&st, i, sizeof(ISC_QUAD));
  } else {
    text = textOf(v, field);
    // A text column takes no more than it was declared with; the database would cut it.
    const bool textColumn = type == SQL_VARYING || type == SQL_TEXT;
    const qsizetype max = textColumn && isWrite(impl_->type)
                              ? std::min<qsizetype>(described.getLength(&st, i), latin1::kMaxText)
                              : latin1::kMaxText;
    if (text.size() > max)
      throw DbError::invalidValue(latin1::tooLong(text.size(), max, field), field);
    b.setType(&st, i, SQL_VARYING + 1);
    b.setLength(&st, i, std::max<unsigned>(1, static_cast<unsigned>(text.size())));
    b.setCharSet(&st, i, kLatin1CharSet);
  }
}

void Query::writeParameter(IMessageMetadata& meta, std::vector<quint64>& buffer, unsigned i,
                           const QVariant& v, const QByteArray& text) {
  fb::Status st;
  auto* buf = reinterpret_cast<unsigned char*>(buffer.data());
  unsigned char* p = buf + meta.getOffset(&st, i);
  auto* null = reinterpret_cast<short*>(buf + meta.getNullOffset(&st, i));
  *null = v.isNull() ? -1 : 0;
  if (v.isNull()) return;
  const unsigned t = meta.getType(&st, i) & ~1u;
  if (t == SQL_INT64) {
    const qint64 x = v.toLongLong();
    std::memcpy(p, &x, sizeof x);
  } else if (t == SQL_DOUBLE) {
    const double x = v.toDouble();
    std::memcpy(p, &x, sizeof x);
  } else if (t == SQL_TIMESTAMP) {
    const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
    const ISC_TIMESTAMP ts = toTimestamp(dt);
    std::memcpy(p, &ts, sizeof ts);
  } else if (t == SQL_BLOB) {
    writeBlob(text, p);
  } else {
    const auto len = static_cast<unsigned short>(text.size());  // at most kMaxText
    std::memcpy(p, &len, sizeof len);
    std::memcpy(p + 2, text.constData(), len);
  }
}

void Query::writeBlob(const QByteArray& bytes, unsigned char* p) {
  fb::Status st;
  ISC_QUAD id{};
  fb::Handle<IBlob> blob(
      tr_->database().attachment()->createBlob(&st, tr_->handle(), &id, 0, nullptr));
  for (qsizetype off = 0; off < bytes.size(); off += 32768) {
    const auto len = static_cast<unsigned>(std::min<qsizetype>(32768, bytes.size() - off));
    blob->putSegment(&st, len, bytes.constData() + off);
  }
  blob->close(&st);
  blob.release();
  std::memcpy(p, &id, sizeof id);
}

void Query::start(Input& in) {
  ITransaction* tra = tr_->handle();
  Database::Call call(tr_->database());
  fb::guarded([&] {
    fb::Status st;
    const bool isSelect =
        impl_->type == isc_info_sql_stmt_select || impl_->type == isc_info_sql_stmt_select_for_upd;
    const bool hasOutput = impl_->outMeta->getCount(&st) > 0;
    if (isSelect) {
      try {
        impl_->cursor.reset(
            impl_->stmt->openCursor(&st, tra, in.meta.get(), in.data(), impl_->outMeta.get(), 0));
        cursor_ = true;
      } catch (const FbException& e) {
        // A value longer than any key of the index it is looked up in matches no row.
        if (!fb::toError(e.getStatus()).hasCode(isc_keytoobig)) throw;
      }
    } else {
      impl_->stmt->execute(&st, tra, in.meta.get(), in.data(),
                           hasOutput ? impl_->outMeta.get() : nullptr,
                           hasOutput ? impl_->outBuf.data() : nullptr);
    }
    nameColumns(hasOutput ? impl_->outMeta->getCount(&st) : 0);
    open_ = true;
    if (!isSelect && hasOutput) {
      // The RETURNING row.
      QVector<QVariant> row(stored_);
      for (int c = 0; c < stored_; ++c) row[c] = column(c);
      rows_.append(row);
    }
  });
}

void Query::nameColumns(unsigned count) {
  // Duplicates get 1, 2, ... appended, as data sets name them.
  fb::Status st;
  names_.clear();
  impl_->columns.assign(count, {});
  impl_->days.clear();
  for (unsigned i = 0; i < count; ++i) {
    Impl::Column& c = impl_->columns[i];
    IMessageMetadata* meta = impl_->outMeta.get();
    c.offset = meta->getOffset(&st, i);
    c.nullOffset = meta->getNullOffset(&st, i);
    c.type = meta->getType(&st, i) & ~1u;
    c.length = meta->getLength(&st, i);
    c.subType = static_cast<unsigned>(meta->getSubType(&st, i));
    c.scale = meta->getScale(&st, i);
    const char* alias = impl_->outMeta->getAlias(&st, i);
    if (!alias || !*alias) alias = impl_->outMeta->getField(&st, i);
    const QString base = QString::fromLatin1(alias ? alias : "").toUpper();
    QString name = base;
    for (int k = 1; names_.contains(name); ++k) name = base + QString::number(k);
    names_ << name;
  }
  stored_ = static_cast<int>(count);
  for (const auto& c : calculated_) names_ << c.first;
}

QVariant Query::column(int col) const {
  // Decodes column col of the message in the output buffer.
  const Impl::Column& c = impl_->columns[col];
  const auto* buf = reinterpret_cast<const unsigned char*>(impl_->outBuf.data());
  if (*reinterpret_cast<const short*>(buf + c.nullOffset)) return {};
  const unsigned char* p = buf + c.offset;
  const int scale = c.scale;
  switch (c.type) {
    case SQL_VARYING: {
      unsigned short len;
      std::memcpy(&len, p, sizeof len);
      return QString::fromLatin1(reinterpret_cast<const char*>(p + 2), len);
    }
    case SQL_TEXT: {
      QString s = QString::fromLatin1(reinterpret_cast<const char*>(p), c.length);
      while (s.endsWith(' ')) s.chop(1);  // CHAR(n) comes blank-padded
      return s;
    }
    case SQL_SHORT: {
      short x;
      std::memcpy(&x, p, sizeof x);
      return scale < 0 ? QVariant(scaled(x, scale)) : QVariant(int(x));
    }
    case SQL_LONG: {
      qint32 x;
      std::memcpy(&x, p, sizeof x);
      return scale < 0 ? QVariant(scaled(x, scale)) : QVariant(int(x));
    }
    case SQL_INT64: {
      qint64 x;
      std::memcpy(&x, p, sizeof x);
      return scale < 0 ? QVariant(scaled(x, scale)) : QVariant(x);
    }
    case SQL_FLOAT: {
      float x;
      std::memcpy(&x, p, sizeof x);
      return double(x);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
      double x;
      std::memcpy(&x, p, sizeof x);
      return x;
    }
    case SQL_TIMESTAMP: {
      ISC_TIMESTAMP ts;
      std::memcpy(&ts, p, sizeof ts);
      return fromTimestamp(ts);
    }
    case SQL_TYPE_DATE: {
      ISC_DATE d;
      std::memcpy(&d, p, sizeof d);
      auto day = impl_->days.constFind(d);
      if (day == impl_->days.cend())
        day = impl_->days.insert(d, QDateTime(kFirebirdEpoch.addDays(d), QTime(0, 0)));
      return *day;
    }
    case SQL_TYPE_TIME: {
      ISC_TIME t;
      std::memcpy(&t, p, sizeof t);
      return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10));
    }
    case SQL_BOOLEAN:
      return bool(*p);
    case SQL_BLOB: {
      ISC_QUAD id;
      std::memcpy(&id, p, sizeof id);
      QByteArray bytes;
      Database& db = tr_->database();
      IAttachment* att = db.attachment();
      ITransaction* tra = tr_->handle();
      Database::Call call(db);
      fb::guarded([&] {
        fb::Status st;
        fb::Handle<IBlob> blob(att->openBlob(&st, tra, &id, 0, nullptr));
        char chunk[32768];
        for (;;) {
          unsigned got = 0;
          const int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
          if (rc != IStatus::RESULT_OK && rc != IStatus::RESULT_SEGMENT) break;
          bytes.append(chunk, got);
        }
        blob->close(&st);
        blob.release();
      });
      if (c.subType == 1) return QString::fromLatin1(bytes);
      return bytes;
    }
    default:
      return {};
  }
}

int Query::fetchMore(int n) {
  if (!cursor_) return 0;
  int got = 0;
  Database& db = tr_->database();
  try {
    fb::guarded([&] {
      fb::Status st;
      while (got < n) {
        // Each row within the bound: a long list is no slow server.
        Database::Call call(db);
        if (impl_->cursor->fetchNext(&st, impl_->outBuf.data()) != IStatus::RESULT_OK) {
          impl_->cursor->close(&st);
          impl_->cursor.release();
          cursor_ = false;
          break;
        }
        QVector<QVariant> row(stored_);
        for (int c = 0; c < stored_; ++c) row[c] = column(c);
        rows_.append(std::move(row));
        ++got;
      }
    });
  } catch (const DbError& e) {
    impl_->cursor.reset();
    cursor_ = false;
    // A value longer than any key of the index it is looked up in matches no row.
    if (e.hasCode(isc_keytoobig)) return got;
    throw db.failed(e);
  }
  if (got > 0 && eof_ && current_ < 0) {
    current_ = 0;
    eof_ = false;
  }
  return got;
}

void Query::fetchAll() {
  while (fetchMore(256) > 0) {
  }
}

void Query::forEachRow(const std::function<void()>& each) {
  for (reading_ = 0; reading_ < rows_.size(); ++reading_) each();
  reading_ = -1;
  if (!cursor_) return;
  Database& db = tr_->database();
  try {
    fb::guarded([&] {
      fb::Status st;
      // The bound is for the server's answer, not for what each() does with a row.
      auto nextRow = [&] {
        Database::Call call(db);
        return impl_->cursor->fetchNext(&st, impl_->outBuf.data()) == IStatus::RESULT_OK;
      };
      while (nextRow()) each();
      Database::Call call(db);
      impl_->cursor->close(&st);
      impl_->cursor.release();
      cursor_ = false;
    });
  } catch (const DbError& e) {
    impl_->cursor.reset();
    cursor_ = false;
    if (!e.hasCode(isc_keytoobig)) throw db.failed(e);
  }
}

QVariant Query::fetched(int col) const {
  return reading_ >= 0 ? rows_[reading_].value(col) : column(col);
}

double Query::fetchedDouble(int col) const {
  if (reading_ >= 0 || impl_->columns[col].type != SQL_DOUBLE) return fetched(col).toDouble();
  const auto* buf = reinterpret_cast<const unsigned char*>(impl_->outBuf.data());
  const Impl::Column& c = impl_->columns[col];
  if (*reinterpret_cast<const short*>(buf + c.nullOffset)) return 0;
  double x;
  std::memcpy(&x, buf + c.offset, sizeof x);
  return x;
}

void Query::close() {
  if (impl_->cursor) {
    try {
      Database::Call call(tr_->database());
      fb::Status st;
      impl_->cursor->close(&st);
      impl_->cursor.release();
    } catch (const FbException&) {
      impl_->cursor.reset();
    }
  }
  cursor_ = false;
  open_ = false;
  rows_.clear();
  current_ = -1;
  eof_ = true;
}

void Query::setCurrentRow(int row) {
  if (row >= rowCount() && cursor_) fetchMore(row - rowCount() + 1);
  if (rows_.isEmpty()) {
    current_ = -1;
    eof_ = true;
    return;
  }
  current_ = std::clamp(row, 0, rowCount() - 1);
  eof_ = false;
}

bool Query::next() {
  if (current_ + 1 >= rowCount() && (!cursor_ || fetchMore(64) == 0)) {
    eof_ = true;
    return false;
  }
  ++current_;
  return true;
}

bool Query::locate(const QString& column, const QVariant& value) {
  const int col = columnIndex(column);
  if (col < 0) return false;
  for (int row = 0;; ++row) {
    if (row >= rowCount() && (!cursor_ || fetchMore(256) == 0)) return false;
    if (sameValue(this->value(row, col), value)) {
      setCurrentRow(row);
      return true;
    }
  }
}

QVariant Query::value(int row, int col) const {
  if (row < 0 || row >= rowCount() || col < 0 || col >= names_.size()) return {};
  if (col < stored_) return rows_[row][col];
  return calculated_[col - stored_].second(*this, row);
}

int Query::asInteger(const QString& column) const { return value(column).toInt(); }
double Query::asDouble(const QString& column) const { return value(column).toDouble(); }
QString Query::asString(const QString& column) const { return value(column).toString(); }
QDateTime Query::asDateTime(const QString& column) const { return value(column).toDateTime(); }

QString QuotedStr(const QString& value) {
  // Made plain before quoting: a curly apostrophe becomes a quote that is doubled too.
  QString s = latin1::plain(value);
  s.replace('\'', QLatin1String("''"));
  return '\'' + s + '\'';
}

}  // namespace db
