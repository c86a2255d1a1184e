#include "orders/OrderPages.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QTextDocument>
#include <memory>

namespace orders {

namespace {

// Laid out for a fixed resolution rather than the screen's, so that a document breaks its
// lines and pages alike on every station.
constexpr int kLayoutDpi = 600;
constexpr double kUnitsPerMm = kLayoutDpi / 25.4;

// The document with the device its layout measures fonts on, which must live as long.
class LaidOutDocument : public QTextDocument {
 public:
  LaidOutDocument() : device_(1, 1, QImage::Format_Mono) {
    const int dotsPerMetre = qRound(kLayoutDpi / 0.0254);
    device_.setDotsPerMeterX(dotsPerMetre);
    device_.setDotsPerMeterY(dotsPerMetre);
    documentLayout()->setPaintDevice(&device_);
  }

 private:
  QImage device_;
};

}  // namespace

print::PageModel orderPages(const QString& html) {
  auto doc = std::make_shared<LaidOutDocument>();
  doc->setDocumentMargin(0);
  // What the template leaves without a face reads in the report font.
  QFont font(QStringLiteral("Arial"), 9);
  font.setHintingPreference(QFont::PreferNoHinting);
  doc->setDefaultFont(font);
  const QRectF body(kMarginMm, kMarginMm, kSheetWidthMm - 2 * kMarginMm,
                    kSheetHeightMm - 2 * kMarginMm);
  doc->setPageSize(body.size() * kUnitsPerMm);
  doc->setHtml(html);

  print::PageModel model;
  const int pages = std::max(1, doc->pageCount());
  model.pages.reserve(pages);
  for (int page = 0; page < pages; ++page) {
    print::Page sheet;
    sheet.size = QSizeF(kSheetWidthMm, kSheetHeightMm);
    sheet.items.emplace_back(
        print::DocumentPageItem{QStringLiteral("pedido"), body, doc, page, kUnitsPerMm});
    model.pages.push_back(std::move(sheet));
  }
  return model;
}

}  // namespace orders
