#include "db/Statement.h"

#include "db/Latin1.h"

namespace db {

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

// The end of the literal opened by the quote at i: the closing quote, or the last character
// when it is never closed. A doubled quote stands for itself.
qsizetype literalEnd(const QString& sql, qsizetype i) {
  const QChar quote = sql[i];
  const qsizetype n = sql.size();
  qsizetype j = i + 1;
  while (j < n) {
    if (sql[j] == quote) {
      if (j + 1 < n && sql[j + 1] == quote) {
        j += 2;
        continue;
      }
      return j;
    }
    ++j;
  }
  return n - 1;
}

}  // namespace

void Statement::setLine(int number, const QString& text) {
  while (lines_.size() < number) lines_ << QString();
  lines_[number - 1] = text;
}

Statement::Positional Statement::positional(const QString& sql) {
  Positional out;
  out.text.reserve(sql.size());
  const qsizetype n = sql.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = sql[i];
    qsizetype end = -1;           // the last character of a literal or comment copied as it is
    if (c == '\'' || c == '"') {  // dialect 1 takes "x" as a literal too
      end = literalEnd(sql, i);
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      const qsizetype eol = sql.indexOf('\n', i);
      end = (eol < 0 ? n : eol) - 1;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
      end = close < 0 ? n - 1 : close + 1;
    } else if (c == ':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == '_') &&
               (i == 0 || !isNameChar(sql[i - 1]))) {
      qsizetype j = i + 1;
      while (j < n && isNameChar(sql[j])) ++j;
      out.names << sql.mid(i + 1, j - i - 1).toUpper();
      out.text += '?';
      i = j - 1;
      continue;
    }
    if (end < 0) {
      out.text += c;
      continue;
    }
    out.text += sql.mid(i, end - i + 1);
    i = end;
  }
  return out;
}

QString QuotedStr(const QString& value) {
  // Made plain before quoting: a curly apostrophe becomes a quote that is doubled too.
  QString s = latin1::plain(value);
  s.replace('\'', QLatin1String("''"));
  return '\'' + s + '\'';
}

}  // namespace db
