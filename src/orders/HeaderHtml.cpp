/*
 * Turns a letterhead line's Qt font and colour into the HTML terms of the order document. The
 * point size is looked up in ascending limits, the style becomes nested tags, and the colour is
 * matched exactly against the named ones. What fits no entry keeps a default: size 7 or black.
 */
#include "orders/HeaderHtml.h"

#include <utility>

namespace orders {

namespace {

// Points up to each HTML font size; above the last, size 7.
constexpr int kSizeLimits[] = {8, 10, 12, 14, 18, 24};

const std::pair<QRgb, const char*> kNames[] = {
    {qRgb(128, 0, 0), "maroon"},    {qRgb(255, 0, 0), "red"},        {qRgb(0, 128, 0), "green"},
    {qRgb(128, 128, 0), "olive"},   {qRgb(0, 255, 0), "lime"},       {qRgb(255, 255, 0), "yellow"},
    {qRgb(0, 0, 128), "navy"},      {qRgb(128, 0, 128), "purple"},   {qRgb(0, 128, 128), "teal"},
    {qRgb(128, 128, 128), "gray"},  {qRgb(192, 192, 192), "silver"}, {qRgb(0, 0, 255), "blue"},
    {qRgb(255, 0, 255), "fuchsia"}, {qRgb(0, 255, 255), "aqua"},     {qRgb(255, 255, 255), "white"},
};

}  // namespace

HeaderHtml get_config_em_HTM(const HeaderLine& line) {
  HeaderHtml html;
  const int points = line.font.pointSize();
  int size = 7;
  for (int i = 0; i < 6; ++i) {
    // The first limit not below the size wins: 10 points stops at the second limit and gives 2,
    // while 25 passes all six and keeps 7.
    if (points <= kSizeLimits[i]) {
      size = i + 1;
      break;
    }
  }
  html.size = QString::number(size);
  if (line.font.bold()) html.open += QStringLiteral("<b>");
  if (line.font.italic()) html.open += QStringLiteral("<i>");
  if (line.font.underline()) html.open += QStringLiteral("<u>");
  if (line.font.underline()) html.close += QStringLiteral("</u>");
  if (line.font.italic()) html.close += QStringLiteral("</i>");
  if (line.font.bold()) html.close += QStringLiteral("</b>");
  html.colour = QStringLiteral("black");
  // Alpha is masked off on both sides, so only red, green and blue decide; black has no entry and
  // comes from the default.
  const QRgb rgb = line.color.rgb() & 0xFFFFFF;
  for (const auto& [value, name] : kNames)
    if ((value & 0xFFFFFF) == rgb) html.colour = QString::fromLatin1(name);
  return html;
}

}  // namespace orders
