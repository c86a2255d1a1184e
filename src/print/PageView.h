#pragma once

#include <QWidget>

namespace print {

struct Page;

// Shows one page of a report as a sheet of paper at a zoom (1: real size on the screen).
class PageView : public QWidget {
  Q_OBJECT
 public:
  explicit PageView(QWidget* parent = nullptr);

  // Not owned; set again whenever the model it lives in may have moved. nullptr: no page.
  void setPage(const Page* page);
  const Page* page() const { return page_; }
  void setZoom(double zoom);
  double zoom() const { return zoom_; }
  // The zoom at which the page fits in `area`, with the view's border around it.
  double zoomToFit(const QSize& area) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double pixelsPerMm() const;

  const Page* page_ = nullptr;
  double zoom_ = 1;
};

}  // namespace print
