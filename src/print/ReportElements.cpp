#include "print/ReportElements.h"

#include "print/PageModel.h"
#include "print/ReportContext.h"

namespace print {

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
