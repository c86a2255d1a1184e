#pragma once

#include <QByteArray>
#include <QString>

// The database keeps text in ISO 8859-1. What a user pastes often holds typographic
// punctuation from other programs: it is written in its plain Latin-1 form. Any other
// character the database cannot hold is refused, never replaced.
//
// The rule for control characters: tab, line feed and carriage return are kept (memo
// fields hold several lines); every other control character, NUL included, is refused.
namespace db::latin1 {

// The longest text a VARCHAR parameter or a string literal can carry.
constexpr int kMaxText = 32765;

// The text with dashes, curly quotes, the ellipsis and the special spaces in plain form.
QString plain(const QString& text);

// Why text cannot be stored, naming `field` when it is known; empty when it can.
QString problem(const QString& text, const QString& field = {});

// The plain form of text as Latin-1 bytes; throws a DbError of kind InvalidValue naming
// `field` when a character cannot be stored.
QByteArray bytes(const QString& text, const QString& field = {});

// SQL text as Latin-1 bytes. It is not made plain: a curly quote turned into a straight one
// would end a literal. Values reach SQL text through QuotedStr, which makes them plain. Throws
// a DbError of kind InvalidValue for a character the database cannot hold, or for a string
// literal longer than kMaxText.
QByteArray sqlBytes(const QString& sql);

// The message for a text of `length` characters where at most `max` fit.
QString tooLong(qsizetype length, qsizetype max, const QString& field = {});

}  // namespace db::latin1
