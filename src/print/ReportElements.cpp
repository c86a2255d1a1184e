#include "print/ReportElements.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>

#include "print/PageModel.h"
#include "print/ReportContext.h"

namespace print {

namespace {

// A number as the reports print it: "1.234,50", "-12", "12,5 %", "R$ 10,00"; or a company
// tax number (CNPJ), whose letters make it wider than the old digits alone.
bool isNumberText(const QString& text) {
  static const QRegularExpression number(
      QStringLiteral(R"(^\s*(R\$\s*)?[-+]?[\d.]*\d(,\d+)?\s*%?\s*$)"));
  static const QRegularExpression cnpj(
      QStringLiteral(R"(^\s*[0-9A-Z ]{2}\.[0-9A-Z ]{3}\.[0-9A-Z ]{3}/[0-9A-Z ]{4}-[0-9 ]{2}\s*$)"));
  return number.match(text).hasMatch() || cnpj.match(text).hasMatch();
}

// A number or a whole text is never cut: one too wide for its rectangle first gets a smaller font
// (down to kSmallest of its size), then the rectangle grows away from its aligned edge, to the left
// for the usual right-aligned figures.
void fitNumber(TextItem& item) {
  constexpr double kSmallest = 0.75;
  constexpr double kSlack = 0.3;  // mm: printers and screens round glyph widths differently
  const double room = item.rect.width();
  const double natural = textWidthMm(item.text, item.font) + kSlack;
  if (natural <= room) return;
  item.font.pointSize *= std::max(kSmallest, room / natural);
  const double extra = textWidthMm(item.text, item.font) + kSlack - room;
  if (extra <= 0) return;
  switch (item.align) {
    case Align::Right:
      item.rect.setLeft(item.rect.left() - extra);
      break;
    case Align::Center:
      item.rect.adjust(-extra / 2, 0, extra / 2, 0);
      break;
    case Align::Left:
      item.rect.setRight(item.rect.right() + extra);
      break;
  }
}

}  // namespace

namespace {

// Measured on an image of a fixed, fine resolution, so that the result does not depend on the
// screen.
constexpr double kPixelsPerMm = 40;

const QImage& measuringDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_Mono);
    image.setDotsPerMeterX(static_cast<int>(kPixelsPerMm * 1000));
    image.setDotsPerMeterY(static_cast<int>(kPixelsPerMm * 1000));
    return image;
  }();
  return device;
}

QFont measuredFont(const Font& font) {
  QFont f(font.family);
  f.setPointSizeF(font.pointSize);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// Fonts are measured only with a window system; without one a page is laid out unmeasured.
bool canMeasure() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

}  // namespace

double textWidthMm(const QString& text, const Font& font) {
  if (!canMeasure()) return 0;
  return QFontMetricsF(measuredFont(font), &measuringDevice()).horizontalAdvance(text) /
         kPixelsPerMm;
}

double wrappedHeightMm(const QString& text, const Font& font, double widthMm) {
  if (!canMeasure()) return 0;
  QTextLayout layout(text, measuredFont(font), &measuringDevice());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  double height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(widthMm * kPixelsPerMm);
    height += line.height();
  }
  layout.endLayout();
  return height / kPixelsPerMm;
}

QString TextElement::textFor(const ReportContext& ctx) const {
  switch (source) {
    case Source::Fixed:
      return text;
    case Source::Column: {
      const QVariant v = ctx.value(column);
      return format ? format(v) : defaultText(v);
    }
    case Source::Computed:
      return compute ? compute(ctx) : QString();
    case Source::PageNumber:
      return text.arg(ctx.pageNumber());
  }
  return {};
}

void TextElement::layOut(const ReportContext& ctx, QPointF origin, Page& page) const {
  TextItem item;
  item.name = name;
  item.rect = rect.translated(origin);
  item.text = textFor(ctx);
  item.font = font;
  item.align = align;
  item.wordWrap = wordWrap;
  if (source == Source::PageNumber && item.text.contains(QLatin1String("%2")))
    item.pageCountPattern = item.text;
  if (!item.wordWrap && item.rect.width() > 0 && (whole || isNumberText(item.text)))
    fitNumber(item);
  page.items.emplace_back(std::move(item));
}

void LineElement::layOut(const ReportContext&, QPointF origin, Page& page) const {
  page.items.emplace_back(LineItem{name, line.translated(origin), penWidth});
}

void BoxElement::layOut(const ReportContext&, QPointF origin, Page& page) const {
  page.items.emplace_back(BoxItem{name, rect.translated(origin), penWidth, radius, fill});
}

void RichTextElement::setPlainText(const QString& plain) {
  html = QStringLiteral("<p>") + plain.toHtmlEscaped().replace('\n', QLatin1String("<br>")) +
         QStringLiteral("</p>");
}

void RichTextElement::layOut(const ReportContext&, QPointF origin, Page& page) const {
  page.items.emplace_back(RichTextItem{name, rect.translated(origin), html});
}

}  // namespace print
