#pragma once

#include <QString>
#include <QStringList>

namespace db {

// The text of a statement, held as numbered lines (line 1 first) so that single lines (a
// filter, an order) can be replaced, with named parameters written ":name".
class Statement {
 public:
  explicit Statement(QStringList lines = {}) : lines_(std::move(lines)) {}

  const QStringList& lines() const { return lines_; }
  void setLines(const QStringList& lines) { lines_ = lines; }
  // Replaces line `number` (from 1), adding empty lines up to it when needed.
  void setLine(int number, const QString& text);
  QString line(int number) const { return lines_.value(number - 1); }
  QString text() const { return lines_.join('\n'); }

  // The text as the engine takes it: each ":name" outside literals and comments becomes "?",
  // and `names` lists the parameters in that order, upper case, a repeated one each time.
  struct Positional {
    QString text;
    QStringList names;
  };
  Positional positional() const { return positional(text()); }
  static Positional positional(const QString& sql);

 private:
  QStringList lines_;
};

// The value as an SQL string literal: its typographic punctuation made plain, then its
// quotes doubled.
QString QuotedStr(const QString& value);

}  // namespace db
