#pragma once

#include <QList>
#include <QString>
#include <exception>

namespace db {

// A database error, carrying Firebird's own text and the GDS codes of its status vector.
class DbError : public std::exception {
 public:
  enum class Kind {
    Conflict,      // the row is locked or was changed by another transaction (nowait)
    DuplicateKey,  // unique or primary key violation
    Connection,    // the database could not be reached, or the connection was lost
    InvalidValue,  // refused before reaching the database: a value it cannot store
    Other,
  };

  DbError(Kind kind, QString text, QList<qint64> codes = {});

  // A value refused before anything was written; `field` is its column when known.
  static DbError invalidValue(QString text, QString field = {});

  Kind kind() const { return kind_; }
  // The column of a refused value, in lower case; empty when unknown.
  const QString& field() const { return field_; }
  const QString& text() const { return text_; }
  const QList<qint64>& codes() const { return codes_; }
  bool hasCode(qint64 code) const { return codes_.contains(code); }
  const char* what() const noexcept override { return utf8_.constData(); }

  // Classifies by every GDS code: the first one varies with the statement.
  static Kind classify(const QList<qint64>& codes);

 private:
  Kind kind_;
  QString text_;
  QList<qint64> codes_;
  QString field_;
  QByteArray utf8_;
};

}  // namespace db
