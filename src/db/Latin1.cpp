/*
 * Turns QString text into the single-byte form the database keeps. A value goes through bytes(),
 * which first swaps typographic characters for plain ones, then has problem() look for anything
 * still not storable, and encodes last. Whole statements go through sqlBytes(), which makes the
 * same check without the swap and also measures quoted literals. The check must come before
 * toLatin1(), which would silently put a substitute for a character it cannot encode.
 */
#include "db/Latin1.h"

#include "db/DbError.h"
#include "db/Format.h"

namespace db::latin1 {

namespace {

// The plain form of one character, or null when it has none of its own.
QString plainOf(char16_t c) {
  // Every replacement is a non-null string, so a null result can only mean "keep the character as
  // it is".
  switch (c) {
    case u'\u2010':  // hyphen
    case u'\u2011':  // non-breaking hyphen
    case u'\u2012':  // figure dash
    case u'\u2013':  // en dash
    case u'\u2014':  // em dash
    case u'\u2015':  // horizontal bar
    case u'\u2212':  // minus sign
      return QStringLiteral("-");
    case u'\u2018':
    case u'\u2019':
    case u'\u201A':
    case u'\u201B':
    case u'\u2032':  // prime
      return QStringLiteral("'");
    case u'\u201C':
    case u'\u201D':
    case u'\u201E':
    case u'\u201F':
    case u'\u2033':  // double prime
      return QStringLiteral("\"");
    case u'\u2026':
      return QStringLiteral("...");
    case u'\u2039':
      return QStringLiteral("<");
    case u'\u203A':
      return QStringLiteral(">");
    case u'\u2022':  // bullet
      return QStringLiteral("\u00B7");
    // This one fits in Latin-1 and would pass problem(); it is mapped all the same, so that it is
    // stored as an ordinary space.
    case u'\u00A0':  // no-break space
    case u'\u2002':
    case u'\u2003':
    case u'\u2004':
    case u'\u2005':
    case u'\u2006':
    case u'\u2007':
    case u'\u2008':
    case u'\u2009':
    case u'\u200A':
    case u'\u202F':
    case u'\u205F':
      return QStringLiteral(" ");
    default:
      return {};
  }
}

bool allowedControl(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r'; }

QString fieldPrefix(const QString& field) {
  return field.isEmpty() ? QStringLiteral("O texto informado")
                         : QStringLiteral("O campo \"%1\"").arg(field.toLower());
}

}  // namespace

// out stays null until the first replacement, and text without one is returned as it came. For
// "a–b", index 1 sets out to "a", adds "-", and the last turn adds "b". An ellipsis becomes three
// characters, so the result can be longer than the input.
QString plain(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QString p = plainOf(text.at(i).unicode());
    if (p.isNull()) {
      if (!out.isNull()) out += text.at(i);
      continue;
    }
    if (out.isNull()) out = text.left(i);  // copies only when something changes
    out += p;
  }
  return out.isNull() ? text : out;
}

// Stops at the first character that cannot be stored, so a message names one at a time.
QString problem(const QString& text, const QString& field) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c > 0xFF) {
      // A character outside the basic plane comes as a surrogate pair: show it whole.
      const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
      const QString shown = text.mid(i, pair ? 2 : 1);
      return QStringLiteral(
                 "%1 contém o caractere \"%2\", que o banco de dados não pode "
                 "guardar. Troque-o e tente novamente.")
          .arg(fieldPrefix(field), shown);
    }
    // Refuses 0x00 to 0x1F except the three allowed, and 0x7F to 0x9F. Such a character cannot be
    // seen, so the message gives its decimal code: 0x85 is shown as 133.
    if ((c < 0x20 && !allowedControl(c)) || (c >= 0x7F && c < 0xA0))
      return QStringLiteral(
                 "%1 contém um caractere de controle (código %2), que o banco de "
                 "dados não pode guardar. Apague-o e tente novamente.")
          .arg(fieldPrefix(field))
          .arg(int(c));
  }
  return {};
}

QByteArray bytes(const QString& text, const QString& field) {
  const QString p = plain(text);
  const QString why = problem(p, field);
  if (!why.isEmpty()) throw DbError::invalidValue(why, field);
  return p.toLatin1();
}

QByteArray sqlBytes(const QString& sql) {
  const QString why = problem(sql);
  if (!why.isEmpty()) throw DbError::invalidValue(why);
  // After the check each character is exactly one byte, so the positions and lengths below count
  // characters too.
  const QByteArray bytes = sql.toLatin1();
  qsizetype literal = -1;  // where the open literal began
  char quote = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    // Single and double quotes are tracked alike: an apostrophe between double quotes does not
    // open a literal.
    if (quote == 0) {
      if (c == '\'' || c == '"') {
        quote = c;
        literal = i;
      }
    } else if (c == quote) {
      // A doubled quote is part of the literal, so both are stepped over and the literal stays
      // open. In 'it''s' the quote at 3 is skipped with the one at 4, and the one at 6 closes it
      // with a measured length of 5.
      if (i + 1 < bytes.size() && bytes[i + 1] == quote) {
        ++i;
        continue;
      }
      if (i - literal - 1 > kMaxText)
        throw DbError::invalidValue(tooLong(i - literal - 1, kMaxText));
      quote = 0;
    }
  }
  return bytes;
}

QString tooLong(qsizetype length, qsizetype max, const QString& field) {
  const QString n = format::number(double(length), 0);
  const QString m = format::number(double(max), 0);
  if (field.isEmpty())
    return QStringLiteral(
               "O texto informado tem %1 caracteres, mais que os %2 que o banco de "
               "dados aceita. Encurte-o e tente novamente.")
        .arg(n, m);
  // Here the maximum comes before the actual length, the reverse of the sentence above, hence m
  // before n.
  return QStringLiteral(
             "O campo \"%1\" aceita no máximo %2 caracteres; o texto informado tem "
             "%3. Encurte-o e tente novamente.")
      .arg(field.toLower(), m, n);
}

}  // namespace db::latin1
