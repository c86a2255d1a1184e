#pragma once

#include <QVariant>
#include <QVector>
#include <deque>

#include "print/PageModel.h"
#include "print/ReportContext.h"

namespace print {

class Band;
class Report;

// Lays a report out into pages, one page at a time on demand, so that the preview shows the
// first page while the rest is still to come. Rows are read from the report's row source as
// the layout reaches them, each once, looking one row ahead to see where groups end.
//
// A band that does not fit in what is left of the page (above the page footer) moves to the
// next page column or, after the last column, to the next page; a band taller than an empty
// page prints anyway and runs over. The report must outlive the builder.
class PageModelBuilder {
 public:
  explicit PageModelBuilder(Report& report);
  // A builder whose model is already complete (e.g. laid out elsewhere).
  explicit PageModelBuilder(PageModel finished);

  bool isFinished() const { return finished_; }
  // Lays out one more page; false when the report was already complete.
  bool layoutNextPage();
  // Lays out pages until `pages` are complete or the report is.
  void layoutUntil(int pages);
  // Lays out what is left; the model then has every page and page counts are filled in.
  const PageModel& finish() &;
  PageModel finish() &&;

  // The pages completed so far.
  const PageModel& model() const { return model_; }
  int pageCount() const { return model_.pageCount(); }

 private:
  enum class Kind { Title, GroupHeader, Detail, GroupFooter, Summary };
  struct Step {
    Kind kind;
    int level;
    int row;
  };

  void refill();
  QVector<QVariant> keysOf(int row) const;
  void process(const Step& step);
  void place(Band& band, int row, bool flowing);
  void setRow(int row);
  void ensurePage();
  void endPage();
  void completeModel();

  Report* report_ = nullptr;
  PageModel model_;
  ReportContext ctx_;

  // Steps worked out from the rows read so far and not yet laid out.
  std::deque<Step> steps_;
  bool started_ = false;
  bool dataDone_ = false;
  bool finished_ = false;
  int nextRow_ = 0;
  int startLevel_ = 0;  // outermost group that starts with the next row
  QVector<QVariant> keys_;
  QVector<QVariant> nextKeys_;

  // The page being filled.
  Page page_;
  bool pageOpen_ = false;
  double y_ = 0;
  double columnTop_ = 0;
  double bottom_ = 0;
  int column_ = 0;
  bool body_ = false;  // anything but the page header and the title on the page
  int lastPlacedRow_ = -1;
};

// Lays the whole report out at once.
PageModel layOut(Report& report);

}  // namespace print
