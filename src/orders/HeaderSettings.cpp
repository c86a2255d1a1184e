/*
 * Translates the letterhead between the text form of the options row and Qt fonts and colours.
 * get_cabecalho() reads the row and replaces missing or out-of-range values with usable ones;
 * Altera_Cabecalho() goes the other way and stores the result. Both directions share one colour
 * table and one builder of style names, so a name written by one is understood by the other.
 */
#include "orders/HeaderSettings.h"

#include <algorithm>
#include <utility>

#include "db/TDmOpcoes.h"

namespace orders {

namespace {

const std::pair<const char*, QRgb> kColours[] = {
    {"clBlack", qRgb(0, 0, 0)},        {"clMaroon", qRgb(128, 0, 0)},
    {"clGreen", qRgb(0, 128, 0)},      {"clOlive", qRgb(128, 128, 0)},
    {"clNavy", qRgb(0, 0, 128)},       {"clPurple", qRgb(128, 0, 128)},
    {"clTeal", qRgb(0, 128, 128)},     {"clGray", qRgb(128, 128, 128)},
    {"clSilver", qRgb(192, 192, 192)}, {"clRed", qRgb(255, 0, 0)},
    {"clLime", qRgb(0, 255, 0)},       {"clYellow", qRgb(255, 255, 0)},
    {"clBlue", qRgb(0, 0, 255)},       {"clFuchsia", qRgb(255, 0, 255)},
    {"clAqua", qRgb(0, 255, 255)},     {"clWhite", qRgb(255, 255, 255)},
};

// Bit 1 bold, 2 italic, 4 underline, 8 strike-out, as the names list them.
QString styleName(int set) {
  static const char* const kNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
  QStringList parts;
  for (int bit = 0; bit < 4; ++bit)
    if (set & (1 << bit)) parts << QString::fromLatin1(kNames[bit]);
  // A set of 3 gives "[fsBold,fsItalic]", and 0 gives "[]".
  return '[' + parts.join(',') + ']';
}

const QString kDefaultFamily = QStringLiteral("Arial");
constexpr int kDefaultSize = 10;

}  // namespace

QColor get_cor(const QString& name) {
  for (const auto& [colourName, rgb] : kColours)
    if (name == QLatin1String(colourName)) return QColor(rgb);
  return QColor(Qt::black);
}

QString get_name_cor(const QColor& color) {
  // qRgb() sets full alpha, so both sides are cut to their 24 colour bits before they are
  // compared.
  const QRgb rgb = color.rgb() & 0xFFFFFF;
  for (const auto& [colourName, value] : kColours)
    if ((value & 0xFFFFFF) == rgb) return QString::fromLatin1(colourName);
  return QStringLiteral("clBlack");
}

void get_style(const QString& name, QFont& font) {
  // All 16 sets are spelled out and compared as whole strings, so order and case count:
  // "[fsItalic,fsBold]" matches none and leaves the set at 0.
  int set = 0;
  for (int candidate = 0; candidate < 16; ++candidate)
    if (styleName(candidate) == name) set = candidate;
  font.setBold(set & 1);
  font.setItalic(set & 2);
  font.setUnderline(set & 4);
  font.setStrikeOut(set & 8);
}

QString get_name_style(const QFont& font) {
  return styleName((font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
                   (font.strikeOut() ? 8 : 0));
}

HeaderSettings get_cabecalho(TDmOpcoes& opcoes) {
  const StoredHeader stored = opcoes.header();
  HeaderSettings settings;
  // There are four lines: a stored 7 becomes 4 and -1 becomes 0, so loops up to count stay inside
  // the array.
  settings.count = std::clamp(stored.num_linhas, 0, 4);
  for (int i = 0; i < 4; ++i) {
    const StoredHeaderLine& from = stored.lines[i];
    HeaderLine& line = settings.lines[i];
    line.text = from.linha;
    line.font = QFont(from.font.isEmpty() ? kDefaultFamily : from.font);
    // QFont takes only point sizes above zero, hence the default for a stored 0 or less.
    line.font.setPointSize(from.tam > 0 ? from.tam : kDefaultSize);
    get_style(from.style, line.font);
    line.color = get_cor(from.cor);
  }
  settings.attach = anexo_pedido(opcoes.workingDatabase().Trans);
  return settings;
}

void Altera_Cabecalho(TDmOpcoes& opcoes, const HeaderSettings& settings) {
  StoredHeader stored;
  stored.num_linhas = settings.count;
  for (int i = 0; i < 4; ++i) {
    const HeaderLine& line = settings.lines[i];
    // Past the count only the text is dropped; font, size, colour and style are stored for all
    // four lines.
    stored.lines[i] = {i < settings.count ? line.text : QString(), line.font.family(),
                       line.font.pointSize(), get_name_cor(line.color), get_name_style(line.font)};
  }
  // The attachment's format is saved with the letterhead, in the same commit.
  opcoes.setHeader(stored,
                   [&settings](db::Transaction& write) { Altera_Anexo(write, settings.attach); });
}

}  // namespace orders
