#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Filling the order template: the letterhead blocks and the item rows are inserted as lines
// below their marker lines, then every placeholder word is filled with its value in one pass
// from the top, so that a value is never read again (a client named "TOTAL1 LTDA" stays
// what it is). A placeholder is filled at its first occurrence within its own part: the
// letterhead's in each letterhead block, the item's in each item row, the order's in the
// template's own text. Case is ignored, and a word may sit inside another word.
namespace orders {

// The placeholders of each part, in the order of their values.
extern const QStringList kHeaderPlaceholders;  // ALIN TAM COR STYLE1 STYLE2 TEXTO FONTE
extern const QStringList kItemPlaceholders;    // QUANT1 UNI1 COD1 ESPEC1 DESC1 PRECO1 TOTAL1 IPI1
extern const QStringList kOrderPlaceholders;   // DATA1 NUM1 ... SUFRAMA1, then TOTALTOTAL

// The lines of one letterhead block and of one item row.
const QStringList& headerRowTemplate();
const QStringList& itemRowTemplate();

// What fills the template, each value already HTML: one list per letterhead line, one per
// item, and the order's values, each in its placeholders' order.
struct DocumentValues {
  QList<QStringList> headers;
  QList<QStringList> items;
  QStringList order;
};

// The document from the template text. Every line of the result ends with the template's
// line break (CRLF when the template has one, else LF).
QString fillTemplate(const QString& templateText, const DocumentValues& values);

// Typed text as HTML text: & < > " ' as entities, line breaks as <br>, and characters that
// ISO 8859-1 lacks as numeric references, so the document can be written in it.
QString html(const QString& text);

}  // namespace orders
