#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "print/ReportElements.h"

namespace print {

class ReportContext;

// A horizontal strip of a report printed as a whole: a page header, a group header, a detail
// line... Its elements are placed from its top-left corner; it spans the printable width, or
// one page column on pages of several columns.
class Band {
 public:
  Band() = default;
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;

  // In millimetres; a band of no height is not part of the report.
  double height = 0;
  bool visible = true;
  // Called each time the band is about to print, with the row it prints; may change the
  // band's elements and height; returning false leaves the band out this time.
  std::function<bool(Band&, const ReportContext&)> beforePrint;

  bool isPresent() const { return height > 0; }

  TextElement& addText(const QString& name, const QRectF& rect, const QString& text,
                       const Font& font = {}, Align align = Align::Left);
  TextElement& addField(const QString& name, const QRectF& rect, const QString& column,
                        ValueFormat format = {}, const Font& font = {}, Align align = Align::Left);
  TextElement& addComputed(const QString& name, const QRectF& rect, TextFunction compute,
                           const Font& font = {}, Align align = Align::Left);
  // `pattern` takes the page number for %1 and the page count for %2.
  TextElement& addPageNumber(const QString& name, const QRectF& rect,
                             const QString& pattern = QStringLiteral("Página: %1"),
                             const Font& font = {}, Align align = Align::Left);
  LineElement& addLine(const QString& name, QPointF from, QPointF to, double penWidth = 0.2);
  LineElement& addHLine(const QString& name, double x, double y, double width,
                        double penWidth = 0.2);
  LineElement& addVLine(const QString& name, double x, double y, double height,
                        double penWidth = 0.2);
  BoxElement& addBox(const QString& name, const QRectF& rect, double penWidth = 0.2,
                     double radius = 0, const QColor& fill = {});
  RichTextElement& addRichText(const QString& name, const QRectF& rect, const QString& html = {});

  const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
  // The element of that name; nullptr when there is none.
  Element* find(const QString& name) const;
  // The text element of that name; throws std::out_of_range when there is none.
  TextElement& text(const QString& name) const;

  // Adds what the band prints, its top-left corner at `origin`.
  void layOut(const ReportContext& ctx, QPointF origin, Page& page) const;

 private:
  template <class T>
  T& add(const QString& name) {
    auto e = std::make_unique<T>(name);
    T& ref = *e;
    elements_.push_back(std::move(e));
    return ref;
  }

  std::vector<std::unique_ptr<Element>> elements_;
};

}  // namespace print
