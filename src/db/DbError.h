#pragma once

#include <QList>
#include <QString>
#include <exception>

namespace db {

// A database error. Its text is what the user reads: a Portuguese sentence saying what
// happened and what to do, then, for an error of the engine, the engine's own text for the
// technician.
class DbError : public std::exception {
 public:
  enum class Kind {
    Conflict,      // the row is locked or was changed by another transaction (nowait)
    DuplicateKey,  // unique or primary key violation
    Connection,    // the database could not be reached, or the connection was lost
    InvalidValue,  // refused before reaching the database: a value it cannot store
    Other,
  };

  // An error of the program's own: `text` is already the whole message.
  DbError(Kind kind, QString text, QList<qint64> codes = {});

  // An error the engine reported: its GDS codes, the system error numbers of its status
  // vector (errno), and its text. `connecting` marks an error of an attach, a connection
  // failure whatever its codes (a missing file, a refused login).
  static DbError fromEngine(QList<qint64> codes, QList<int> systemErrors, QString engineText,
                            bool connecting = false);
  // A value refused before anything was written; `field` is its column when known.
  static DbError invalidValue(QString text, QString field = {});
  // The server left unanswered a call for longer than its bound: the connection was closed.
  static DbError noAnswer(int seconds, const DbError& cause);
  // The connection was lost during a call (the server restarted or went away).
  static DbError connectionLost(const DbError& cause);

  Kind kind() const { return kind_; }
  // The column of a refused value, in lower case; empty when unknown.
  const QString& field() const { return field_; }
  const QString& text() const { return text_; }
  // The engine's own text; empty for an error of the program's own.
  const QString& engineText() const { return engine_; }
  const QList<qint64>& codes() const { return codes_; }
  const QList<int>& systemErrors() const { return systemErrors_; }
  bool hasCode(qint64 code) const { return codes_.contains(code); }
  // Yes when the server did not answer within the bound (see noAnswer).
  bool isNoAnswer() const { return noAnswer_; }
  const char* what() const noexcept override { return utf8_.constData(); }

  // Classifies by every GDS code: the first one varies with the statement.
  static Kind classify(const QList<qint64>& codes);
  // The Portuguese sentence that begins the message of an engine error with these codes.
  static QString sentenceFor(const QList<qint64>& codes, const QList<int>& systemErrors,
                             bool connecting = false);

 private:
  Kind kind_;
  QString text_;
  QList<qint64> codes_;
  QList<int> systemErrors_;
  QString engine_;
  QString field_;
  bool noAnswer_ = false;
  QByteArray utf8_;
};

// What the user reads for an error no screen handled: a DbError's text, or for any other
// exception a Portuguese sentence followed by its own text.
QString userMessage(const std::exception& error);

}  // namespace db
