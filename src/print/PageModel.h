#pragma once

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <variant>
#include <vector>

#include "print/TextStyle.h"

class QTextDocument;

// The laid-out report: pages of positioned items, all geometry in millimetres from the top-left
// corner of the sheet. Plain data that the painter draws and tests inspect.
namespace print {

struct TextItem {
  QString name;  // of the element that printed it
  QRectF rect;  // a width of 0 prints unclipped from x (left), around x (centre) or up to x (right)
  QString text;
  Font font;
  Align align = Align::Left;
  bool wordWrap = false;
  QString pageCountPattern;  // "%2" still to be replaced by the page count once it is known
};

struct LineItem {
  QString name;
  QLineF line;
  double penWidth = 0.2;
};

struct BoxItem {
  QString name;
  QRectF rect;
  double penWidth = 0.2;  // 0: no border
  double radius = 0;      // rounded corners
  QColor fill;            // invalid: not filled
};

struct RichTextItem {
  QString name;
  QRectF rect;
  QString html;
};

// One page of a rich-text document paginated elsewhere (its page size set, in its own units):
// the slice from `page` times the page height on, drawn into `rect`.
struct DocumentPageItem {
  QString name;
  QRectF rect;
  std::shared_ptr<const QTextDocument> document;
  int page = 0;
  double unitsPerMm = 1;  // of the document's layout
};

using PageItem = std::variant<TextItem, LineItem, BoxItem, RichTextItem, DocumentPageItem>;

struct Page {
  QSizeF size;  // of the sheet
  std::vector<PageItem> items;

  // The texts in the order they were laid out.
  QStringList texts() const;
  std::vector<const TextItem*> textItems() const;
  // The first text item that reads `text`, or that element `name` printed; nullptr if none.
  const TextItem* findText(const QString& text) const;
  const TextItem* findNamed(const QString& name) const;
  // The texts that element `name` printed on this page, in order.
  QStringList textsOf(const QString& name) const;
};

struct PageModel {
  std::vector<Page> pages;

  int pageCount() const { return static_cast<int>(pages.size()); }
};

}  // namespace print
