#pragma once

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <functional>

#include "print/TextStyle.h"
#include "print/ValueFormat.h"

namespace print {

class ReportContext;
struct Page;

// Something placed in a band. Positions are in millimetres from the band's top-left corner and
// may be changed up to the moment the band prints (a band's before-print handler does that).
class Element {
 public:
  explicit Element(QString name) : name(std::move(name)) {}
  virtual ~Element() = default;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  QString name;
  bool visible = true;

  // Adds what the element prints, with the band's top-left corner at `origin`.
  virtual void layOut(const ReportContext& ctx, QPointF origin, Page& page) const = 0;
};

using TextFunction = std::function<QString(const ReportContext&)>;

// The width in millimetres that `text` takes in `font` on the page.
double textWidthMm(const QString& text, const Font& font);
// The height in millimetres that `text` takes in `font` wrapped to `widthMm`, at words where it
// can and anywhere in a word longer than the line, as a wrapped text prints.
double wrappedHeightMm(const QString& text, const Font& font, double widthMm);

// A text: fixed, bound to a column (with a format), computed when the band prints, or the page
// number. A width of 0 leaves it unclipped; otherwise it is clipped to its rectangle and may
// wrap at words. A number (a company tax number too) is never clipped, nor a text marked whole
// (a code, which cut reads as another): one that does not fit is printed smaller and, if need
// be, beyond its rectangle on the side away from its alignment.
class TextElement : public Element {
 public:
  enum class Source { Fixed, Column, Computed, PageNumber };

  explicit TextElement(QString name) : Element(std::move(name)) {}

  QRectF rect;
  Font font;
  Align align = Align::Left;
  bool wordWrap = false;
  bool whole = false;

  Source source = Source::Fixed;
  QString text;        // Fixed; for PageNumber the pattern: %1 the page, %2 the page count
  QString column;      // Column
  ValueFormat format;  // Column; none prints the default text of the value
  TextFunction compute;

  void setText(const QString& fixed) {
    source = Source::Fixed;
    text = fixed;
  }
  // What the element reads for the row and page being laid out.
  QString textFor(const ReportContext& ctx) const;

  void layOut(const ReportContext& ctx, QPointF origin, Page& page) const override;
};

class LineElement : public Element {
 public:
  explicit LineElement(QString name) : Element(std::move(name)) {}

  QLineF line;
  double penWidth = 0.2;

  void layOut(const ReportContext& ctx, QPointF origin, Page& page) const override;
};

class BoxElement : public Element {
 public:
  explicit BoxElement(QString name) : Element(std::move(name)) {}

  QRectF rect;
  double penWidth = 0.2;  // 0: no border
  double radius = 0;
  QColor fill;

  void layOut(const ReportContext& ctx, QPointF origin, Page& page) const override;
};

// A rich-text area showing an HTML document (plain text goes in escaped).
class RichTextElement : public Element {
 public:
  explicit RichTextElement(QString name) : Element(std::move(name)) {}

  QRectF rect;
  QString html;

  void setPlainText(const QString& plain);
  void layOut(const ReportContext& ctx, QPointF origin, Page& page) const override;
};

}  // namespace print
