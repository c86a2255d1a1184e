#pragma once

#include <QByteArray>
#include <QString>

// The small part of RTF the receipt writes and reads back for its printed body.
namespace rtf {

// `text` as literal RTF text: a backslash and braces escaped, Latin-1 letters as \'xx,
// anything beyond Latin-1 as \uN? (UTF-16 units), a tab as \tab. The result is plain ASCII.
QString escape(const QString& text);

// The document's text as HTML for the report's rich-text area: bold (\b, \b0), italic and
// underline, paragraphs (\par, \line), tabs, escaped symbols, \'xx (Latin-1) and \uN with
// its fallback skipped. Destinations (font and colour tables, \* groups) are left out,
// other control words ignored. Blanks stay as they are in the document.
QString toHtml(const QByteArray& document);

}  // namespace rtf
