#include "orders/HeaderSettings.h"

#include <QScopeGuard>
#include <algorithm>
#include <utility>

#include "db/TDmOpcoes.h"
#include "db/Transaction.h"
#include "db/WriteScope.h"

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
  const QRgb rgb = color.rgb() & 0xFFFFFF;
  for (const auto& [colourName, value] : kColours)
    if ((value & 0xFFFFFF) == rgb) return QString::fromLatin1(colourName);
  return QStringLiteral("clBlack");
}

void get_style(const QString& name, QFont& font) {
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
  db::Query& q = opcoes.Qy_get_cabecalho;
  q.close();
  q.open();
  HeaderSettings settings;
  settings.count = std::clamp(q.asInteger(QStringLiteral("num_linhas")), 0, 4);
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    HeaderLine& line = settings.lines[i];
    line.text = q.asString("linha" + n);
    const QString family = q.asString("font" + n);
    line.font = QFont(family.isEmpty() ? kDefaultFamily : family);
    const int size = q.asInteger("tam" + n);
    line.font.setPointSize(size > 0 ? size : kDefaultSize);
    get_style(q.asString("style" + n), line.font);
    line.color = get_cor(q.asString("cor" + n));
  }
  q.close();
  settings.attach = anexo_pedido(q.transaction());
  return settings;
}

void Altera_Cabecalho(TDmOpcoes& opcoes, const HeaderSettings& settings) {
  db::Query& q = opcoes.Qy_up_cabecalho;
  q.setParam(QStringLiteral("num_linhas"), settings.count);
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    const HeaderLine& line = settings.lines[i];
    q.setParam("linha" + n, i < settings.count ? line.text : QString());
    q.setParam("font" + n, line.font.family());
    q.setParam("cor" + n, get_name_cor(line.color));
    q.setParam("tam" + n, line.font.pointSize());
    q.setParam("style" + n, get_name_style(line.font));
  }
  db::WriteScope write(q.transaction());
  const auto closeStatement = qScopeGuard([&q] { q.close(); });
  Altera_Anexo(q.transaction(), settings.attach);
  q.execute();
  q.close();
  write.commit();
}

}  // namespace orders
