/*
 * Builds the document's HTML from a list of line references rather than by editing text.
 * fillTemplate() lists the template's lines, inserts the letterhead and item blocks at their
 * markers, then writes the lines in order, each through the Part that owns its placeholders. A
 * line's part number is both the index of that Part and the sign of which text the line comes
 * from, so the numbering must agree with the order in which Parts are added. Filling does no
 * escaping, so typed text needs html() first.
 */
#include "orders/OrderTemplate.h"

#include <QStringView>
#include <QVector>
#include <algorithm>
#include <array>
#include <vector>

namespace orders {

// Position pairs a name with its value, so a name added or moved in these lists needs the same
// change where the values are put together. No name begins another in its list; if one did, the
// earlier would win.
const QStringList kHeaderPlaceholders = {"ALIN",   "TAM",   "COR",  "STYLE1",
                                         "STYLE2", "TEXTO", "FONTE"};
const QStringList kItemPlaceholders = {"QUANT1", "UNI1",   "COD1",   "ESPEC1",
                                       "DESC1",  "PRECO1", "TOTAL1", "IPI1"};
const QStringList kOrderPlaceholders = {
    "DATA1",       "NUM1",      "FORNECEDOR1", "CLIENTE1",   "CLIENTE2",
    "EMAIL1",      "ORDEM1",    "ENDERECO1",   "CEP1",       "CIDADE1",
    "UF1",         "ENDERECO2", "CEP2",        "CIDADE2",    "UF2",
    "ENDERECO3",   "BAIRRO3",   "CEP3",        "CIDADE3",    "UF3",
    "INSCR1",      "INSCR2",    "FONE1",       "PAGAMENTO1", "TRANSPORTADORA1",
    "OBSERVACAO1", "SUFRAMA1",  "TOTALTOTAL"};

// Matching ignores case and word limits, so new markup must not contain a placeholder word ahead
// of the real one. The attribute align is no match for ALIN, as it differs at the fourth letter.
const QStringList& headerRowTemplate() {
  static const QStringList lines = {
      R"(<tr>)",
      R"(<td width="100%" align="center">)",
      R"(<p align="ALIN"><font face="FONTE" size="TAM" color="COR">STYLE1 TEXTO STYLE2</font></p>)",
      R"(</td>)",
      R"(</tr>)",
  };
  return lines;
}

const QStringList& itemRowTemplate() {
  static const QStringList lines = {
      R"(<tr>)",
      R"(<td width="8%" height="28" align="center"><font size="2" face="Arial">&nbsp;QUANT1&nbsp;&nbsp;</font></td>)",
      R"(<td width="6%" height="28" align="center"><font size="2" face="Arial">UNI1&nbsp;</font></td>)",
      R"(<td width="15%" height="28" align="left"><font size="2" face="Arial">&nbsp;Cod1&nbsp;</font></td>)",
      R"(<td width="35%" height="28" align="left"><font size="2" face="Arial">&nbsp;<font size="2" face="Arial">ESPEC1</font></font></td>)",
      R"(<td width="9%" height="28" align="right"><font size="2" face="Arial">PRECO1&nbsp;</font></td>)",
      R"(<td width="10%" height="28" align="right"><font size="2" face="Arial">DESC1&nbsp;&nbsp;</font></td>)",
      R"(<td width="10%" height="28" align="right"><font size="2" face="Arial">TOTAL1<font size="2" face="Arial">&nbsp;</font></font></td>)",
      R"(<td width="7%" height="28" align="right"><font size="2" face="Arial">IPI1<font size="2" face="Arial">&nbsp;</font></font></td>)",
      R"(</tr>)",
  };
  return lines;
}

namespace {

// The placeholders of one part of the document with their values; each is filled once, at
// its first occurrence in the lines given, in order, to this part.
class Part {
 public:
  // Both lists are held by reference and must outlive the Part. Names are grouped by upper-case
  // first letter so that fill() tests only those that can start at a character; a name must not be
  // empty, and is found only if it starts with an ASCII character.
  Part(const QStringList& names, const QStringList& values)
      : names_(names), values_(values), used_(names.size(), false), left_(names.size()) {
    for (int i = 0; i < names.size(); ++i) {
      const ushort first = names[i].at(0).toUpper().unicode();
      if (first < 128) starts_[first].push_back(i);
    }
  }

  void fill(QString& out, QStringView line) {
    qsizetype copied = 0;
    for (qsizetype p = 0; left_ > 0 && p < line.size(); ++p) {
      const ushort c = line[p].toUpper().unicode();
      if (c >= 128) continue;
      for (const int i : starts_[c]) {
        if (used_[i] || !line.sliced(p).startsWith(names_[i], Qt::CaseInsensitive)) continue;
        out += line.sliced(copied, p - copied);
        // value() gives an empty string past the end of the list, so a placeholder without a value
        // is removed.
        out += values_.value(i);
        used_[i] = true;
        --left_;
        // For QUANT1 found at 2, copied becomes 8 and p becomes 7, which the loop raises to 8, the
        // first character after the word.
        copied = p + names_[i].size();
        p = copied - 1;
        break;
      }
    }
    out += line.sliced(copied);
  }

 private:
  const QStringList& names_;
  const QStringList& values_;
  QVector<bool> used_;
  qsizetype left_;
  std::array<QVector<int>, 128> starts_;
};

// A line of the document: the part it belongs to (0 the template, then the letterhead
// blocks, then the item rows) and its number in that part's lines.
struct Line {
  int part;
  int number;
};

bool isMarker(const QString& line, QLatin1StringView marker) {
  return line.trimmed().compare(marker, Qt::CaseInsensitive) == 0;
}

// `count` blocks of `blockLines` lines, parts from `firstPart` on, inserted two lines below
// the template's marker line, or below the first line when there is none.
void insertBlocks(QList<Line>& lines, const QStringList& templateLines, QLatin1StringView marker,
                  int firstPart, int count, int blockLines) {
  qsizetype at = 1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Only template lines are tested, because a block line's number does not index templateLines.
    // The line after the marker stays above the blocks: with the marker at 4, the first block line
    // lands at 6.
    if (lines[i].part == 0 && isMarker(templateLines[lines[i].number], marker)) {
      at = i + 2;
      break;
    }
  }
  // A marker on the last line gives a position one past the end, which first() and sliced() do not
  // accept.
  at = std::min(at, lines.size());
  QList<Line> blocks;
  blocks.reserve(qsizetype(count) * blockLines);
  for (int b = 0; b < count; ++b)
    for (int n = 0; n < blockLines; ++n) blocks.push_back({firstPart + b, n});
  lines = lines.first(at) + blocks + lines.sliced(at);
}

void insere_cabecalho(QList<Line>& lines, const QStringList& templateLines, int count) {
  insertBlocks(lines, templateLines, QLatin1StringView("<CABECALHO>"), 1, count,
               int(headerRowTemplate().size()));
}

void Insere_linhas_HTM(QList<Line>& lines, const QStringList& templateLines, int firstPart,
                       int count) {
  insertBlocks(lines, templateLines, QLatin1StringView("<ITEMS>"), firstPart, count,
               int(itemRowTemplate().size()));
}

}  // namespace

QString fillTemplate(const QString& templateText, const DocumentValues& values) {
  const QString lineBreak =
      templateText.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
  QStringList templateLines = templateText.split('\n');
  // A final line break leaves an empty last piece. Kept, it would add a blank line, since each
  // line written gets its own break.
  if (templateText.endsWith('\n')) templateLines.removeLast();
  for (QString& line : templateLines)
    if (line.endsWith('\r')) line.chop(1);

  QList<Line> lines;
  lines.reserve(templateLines.size());
  for (int i = 0; i < templateLines.size(); ++i) lines.push_back({0, i});
  const int headers = int(values.headers.size());
  insere_cabecalho(lines, templateLines, headers);
  Insere_linhas_HTM(lines, templateLines, 1 + headers, int(values.items.size()));

  // Parts go in by number: with 2 headers and 3 items, 0 is the order, 1 and 2 the letterhead, 3
  // to 5 the items. Part 0 keeps its state across the blocks in between, so an order placeholder
  // is filled once in the whole template.
  std::vector<Part> parts;
  parts.reserve(1 + headers + values.items.size());
  parts.emplace_back(kOrderPlaceholders, values.order);
  for (const QStringList& header : values.headers) parts.emplace_back(kHeaderPlaceholders, header);
  for (const QStringList& item : values.items) parts.emplace_back(kItemPlaceholders, item);

  QString out;
  out.reserve(templateText.size() + values.items.size() * 1200 + qsizetype{headers} * 200);
  for (const Line& line : lines) {
    const QString& text = line.part == 0         ? templateLines[line.number]
                          : line.part <= headers ? headerRowTemplate()[line.number]
                                                 : itemRowTemplate()[line.number];
    parts[line.part].fill(out, text);
    out += lineBreak;
  }
  return out;
}

QString html(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    switch (c.unicode()) {
      case '&':
        out += QLatin1String("&amp;");
        break;
      case '<':
        out += QLatin1String("&lt;");
        break;
      case '>':
        out += QLatin1String("&gt;");
        break;
      case '"':
        out += QLatin1String("&quot;");
        break;
      case '\'':
        out += QLatin1String("&#39;");
        break;
      case '\r':
        out += QLatin1String("<br>");
        // CR LF counts as one break, so its LF is skipped; two LFs in a row give two.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        break;
      case '\n':
        out += QLatin1String("<br>");
        break;
      default:
        // ISO 8859-1 covers exactly the first 256 code points. Above them, the euro sign U+20AC
        // becomes reference 8364, and a surrogate pair is joined first, so D83D DE00 becomes
        // 128512.
        if (c.unicode() <= 0xFF) {
          out += c;
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
          out += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, text[i + 1]));
          ++i;
        } else {
          out += QStringLiteral("&#%1;").arg(int(c.unicode()));
        }
    }
  }
  return out;
}

}  // namespace orders
