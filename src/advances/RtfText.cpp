/*
 * Writes text as RTF literals and turns RTF back into one HTML paragraph. Reader walks the bytes
 * once: braces push and pop a State, a backslash goes through control() to symbol() or keyword(),
 * and other characters pass consume() and text() into run_. flush() wraps run_ in the tags of the
 * current state and appends it to body_, so it has to run before bold, italic or underline change.
 */
#include "advances/RtfText.h"

#include <QVector>
#include <cctype>

namespace rtf {

QString escape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
      out += QLatin1Char('\\');
      out += c;
    } else if (u == u'\t') {
      out += QStringLiteral("\\tab ");
    } else if (u >= 0x20 && u < 0x80) {
      out += c;
    } else if (u >= 0xA0 && u <= 0xFF) {
      // Padded to two hex digits: é, U+00E9, becomes \'e9.
      out += QStringLiteral("\\'%1").arg(static_cast<unsigned>(u), 2, 16, QLatin1Char('0'));
    } else {
      // RTF takes a signed 16-bit number; '?' stands in for readers that do not know \u.
      out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(u));
    }
  }
  return out;
}

namespace {

// The formatting in force for one group. Each opening brace pushes a copy, so what changes inside
// a group ends with it.
struct State {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool skip = false;  // inside a destination that prints nothing
  int unicodeSkip = 1;
};

class Reader {
 public:
  explicit Reader(const QByteArray& doc) : doc_(doc) {}

  QString html() {
    // The base state serves text outside any group; a surplus closing brace leaves it in place.
    states_.append(State{});
    while (pos_ < doc_.size()) {
      const char c = doc_[pos_++];
      if (c == '{') {
        flush();
        states_.append(states_.last());
        groupStart_ = true;
      } else if (c == '}') {
        // Pending text takes its tags from the inner state, so it goes out before that state is
        // popped.
        flush();
        if (states_.size() > 1) states_.removeLast();
        groupStart_ = false;
      } else if (c == '\\') {
        control();
        groupStart_ = false;
      } else if (c == '\r' || c == '\n') {
        // Line ends only lay the file out.
      } else {
        groupStart_ = false;
        consume(QChar::fromLatin1(c));
      }
    }
    flush();
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + body_ + QStringLiteral("</p>");
  }

 private:
  State& state() { return states_.last(); }

  void control() {
    if (pos_ >= doc_.size()) return;
    const char c = doc_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      symbol(c);
      return;
    }
    QByteArray word;
    while (pos_ < doc_.size() && std::isalpha(static_cast<unsigned char>(doc_[pos_])))
      word += doc_[pos_++];
    bool hasNumber = false;
    int number = 0;
    bool negative = false;
    if (pos_ < doc_.size() && doc_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    QByteArray digits;
    while (pos_ < doc_.size() && std::isdigit(static_cast<unsigned char>(doc_[pos_])))
      digits += doc_[pos_++];
    if (!digits.isEmpty()) {
      hasNumber = true;
      number = digits.toInt();
      if (negative) number = -number;
    }
    if (pos_ < doc_.size() && doc_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    keyword(word, hasNumber, number);
  }

  void symbol(char c) {
    if (c == '\'') {
      // At the end of the document mid() may return fewer than two bytes; pos_ moves on by what
      // was there.
      const QByteArray hex = doc_.mid(pos_, 2);
      pos_ += hex.size();
      bool ok = false;
      const int code = hex.toInt(&ok, 16);
      if (ok) consume(QChar(static_cast<char16_t>(code)));
      return;
    }
    if (c == '*') {
      state().skip = true;
      return;
    }
    if (c == '~') return consume(QChar(0xA0));
    if (c == '_') return consume(QChar(0x2011));
    if (c == '-') return;  // optional hyphen
    if (c == '\r' || c == '\n') return paragraph();
    consume(QChar::fromLatin1(c));  // \\ \{ \} and the rest stand for themselves
  }

  void keyword(const QByteArray& word, bool hasNumber, int number) {
    // A bare switch or a non-zero number turns the format on; \b0 turns it off.
    const bool on = !hasNumber || number != 0;
    if (word == "b") {
      flush();
      state().bold = on;
    } else if (word == "i") {
      flush();
      state().italic = on;
    } else if (word == "ul") {
      flush();
      state().underline = on;
    } else if (word == "ulnone") {
      flush();
      state().underline = false;
    } else if (word == "plain") {
      flush();
      state().bold = state().italic = state().underline = false;
    } else if (word == "par" || word == "line") {
      paragraph();
    } else if (word == "tab") {
      consume(QLatin1Char('\t'));
    } else if (word == "uc") {
      state().unicodeSkip = hasNumber ? number : 1;
    } else if (word == "u" && hasNumber) {
      // The way through qint16 undoes the signed form: -3 becomes 65533, U+FFFD.
      consume(QChar(static_cast<char16_t>(static_cast<qint16>(number))));
      // Set after consume(), so it covers the characters that follow and not this one. The early
      // return keeps the reset below from cancelling it.
      pendingSkip_ = state().unicodeSkip;
      return;
    } else if (groupStart_ && (word == "fonttbl" || word == "colortbl" || word == "stylesheet" ||
                               word == "info" || word == "pict")) {
      // Groups nested in this one copy the flag, so the font names inside a font table stay out as
      // well.
      state().skip = true;
    }
    pendingSkip_ = 0;
  }

  // A character of the document's text; the fallback after \uN is passed over.
  void consume(QChar c) {
    if (pendingSkip_ > 0) {
      --pendingSkip_;
      return;
    }
    text(c);
  }

  void text(QChar c) {
    if (state().skip) return;
    run_ += c;
  }

  void paragraph() {
    if (state().skip) return;
    // Text gathered so far has to reach body_ before the break does.
    flush();
    body_ += QStringLiteral("<br/>");
  }

  void flush() {
    if (run_.isEmpty()) return;
    const State& s = state();
    // Escaped before the tags are added, otherwise the tags themselves would show as text.
    QString piece = run_.toHtmlEscaped();
    if (s.underline) piece = QStringLiteral("<u>") + piece + QStringLiteral("</u>");
    if (s.italic) piece = QStringLiteral("<i>") + piece + QStringLiteral("</i>");
    if (s.bold) piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
    body_ += piece;
    run_.clear();
  }

  // Only a reference: the byte array must outlive the Reader.
  const QByteArray& doc_;
  qsizetype pos_ = 0;
  QVector<State> states_;
  QString run_;
  QString body_;
  int pendingSkip_ = 0;
  bool groupStart_ = false;
};

}  // namespace

QString toHtml(const QByteArray& document) { return Reader(document).html(); }

}  // namespace rtf
