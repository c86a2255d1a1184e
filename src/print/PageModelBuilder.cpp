/*
 * Turns a report and its rows into finished pages. refill() reads a row and queues the steps it
 * causes, process() updates the totals and picks the band for a step, and place() puts that band
 * on the page, breaking to a new column or page where needed. ensurePage() and endPage() open and
 * close a page with its header and footer. layoutNextPage() drives this until one more page is
 * complete, and completeModel() fills in the page count at the end.
 */
#include "print/PageModelBuilder.h"

#include "print/Report.h"

namespace print {

namespace {
// Bands are measured in millimetres with fractions; this much over still fits.
constexpr double kFitTolerance = 1e-6;
}  // namespace

PageModelBuilder::PageModelBuilder(Report& report) : report_(&report) {
  ctx_.totalIndex_ = &report.totalIndex();
  // One slot per total, and below one per group, sized once here: the report's totals and groups
  // must be defined before the builder is made.
  ctx_.totals_.fill(0, static_cast<int>(report.totals().size()));
  ctx_.groupStart_.fill(0, report.groupCount());
  ctx_.source_ = report.rows();
  if (report.rows()) report.rows()->rewind();
}

PageModelBuilder::PageModelBuilder(PageModel finished)
    : model_(std::move(finished)), finished_(true) {}

bool PageModelBuilder::layoutNextPage() {
  if (finished_) return false;
  const int before = model_.pageCount();
  while (model_.pageCount() == before) {
    if (steps_.empty()) refill();
    // refill() queues nothing more once the summary has been queued, so a queue still empty here
    // means the last page can be closed.
    if (steps_.empty()) {
      ensurePage();  // a report that printed nothing still has its page
      endPage();
      completeModel();
      break;
    }
    const Step step = steps_.front();
    steps_.pop_front();
    process(step);
  }
  return true;
}

void PageModelBuilder::layoutUntil(int pages) {
  while (!finished_ && model_.pageCount() < pages) layoutNextPage();
}

const PageModel& PageModelBuilder::finish() & {
  while (layoutNextPage()) {
  }
  return model_;
}

PageModel PageModelBuilder::finish() && {
  // Inside this function *this is an lvalue, so the call goes to the & overload and not back to
  // this one.
  finish();
  return std::move(model_);
}

PageModel layOut(Report& report) { return PageModelBuilder(report).finish(); }

void PageModelBuilder::completeModel() {
  finished_ = true;
  const int count = model_.pageCount();
  for (Page& page : model_.pages)
    for (PageItem& item : page.items)
      if (auto* t = std::get_if<TextItem>(&item); t && !t->pageCountPattern.isEmpty()) {
        // arg() replaces the lowest-numbered marker left, so "3 / %2" in a report of 7 pages
        // becomes "3 / 7".
        t->text = t->pageCountPattern.arg(count);
        t->pageCountPattern.clear();
      }
}

QVector<QVariant> PageModelBuilder::keysOf(int row) const {
  const RowView view(report_->rows(), row);
  QVector<QVariant> keys(report_->groupCount());
  for (int l = 0; l < keys.size(); ++l) keys[l] = report_->group(l).key(view);
  return keys;
}

// Works out the steps of the next row: the headers of the groups it starts, its detail, and,
// looking at the row after it, the footers of the groups it ends; the summary after the last.
void PageModelBuilder::refill() {
  if (dataDone_) return;
  RowSource* rows = report_->rows();
  const int groups = report_->groupCount();
  const int r = nextRow_;
  const bool has = rows ? rows->fetch(r) : r == 0;  // without rows the detail prints once
  if (!started_) {
    started_ = true;
    steps_.push_back({Kind::Title, -1, has ? 0 : -1});
    if (has) keys_ = keysOf(0);
  }
  // With a source that has no rows this comes right after the title, so neither detail nor group
  // bands print and the summary gets row -1.
  if (!has) {
    steps_.push_back({Kind::Summary, -1, r - 1});
    dataDone_ = true;
    return;
  }
  ++nextRow_;
  if (r > 0) keys_ = nextKeys_;
  // Headers go from the outermost group that changed inwards; for the first row startLevel_ is 0,
  // so all groups start.
  for (int l = startLevel_; l < groups; ++l) steps_.push_back({Kind::GroupHeader, l, r});
  steps_.push_back({Kind::Detail, -1, r});

  const bool hasNext = rows && rows->fetch(r + 1);
  // Stays 0 after the last row, which closes every group.
  int endLevel = 0;
  if (hasNext) {
    nextKeys_ = keysOf(r + 1);
    endLevel = groups;
    // The outermost changed key ends its group and all groups inside it, even those whose own key
    // is the same. With keys (A, 1, x) followed by (A, 2, x), endLevel is 1: footers print for
    // levels 2 and 1, and the next row prints headers 1 and 2.
    for (int l = 0; l < groups; ++l)
      if (nextKeys_[l] != keys_[l]) {
        endLevel = l;
        break;
      }
  }
  for (int l = groups - 1; l >= endLevel; --l) steps_.push_back({Kind::GroupFooter, l, r});
  startLevel_ = endLevel;
  if (!hasNext) {
    steps_.push_back({Kind::Summary, -1, r});
    dataDone_ = true;
  }
}

void PageModelBuilder::process(const Step& step) {
  switch (step.kind) {
    case Kind::Title:
      place(report_->title, step.row, false);
      // The title spans the full width, so on its page the columns start below it rather than at
      // the top.
      if (pageOpen_) columnTop_ = y_;
      break;
    case Kind::GroupHeader: {
      Group& group = report_->group(step.level);
      ctx_.groupStart_[step.level] = step.row;
      const auto& totals = report_->totals();
      // Totals restart here even if the header band does not print. A total whose resetLevel
      // matches no group is never reset and runs over the whole report.
      for (size_t i = 0; i < totals.size(); ++i)
        if (totals[i].resetLevel == step.level) ctx_.totals_[static_cast<int>(i)] = 0;
      // Only after body content, so that the first group does not leave behind a page with nothing
      // but the title.
      if (group.newPage && pageOpen_ && body_) endPage();
      place(group.header, step.row, true);
      break;
    }
    case Kind::Detail: {
      const RowView view(report_->rows(), step.row);
      const auto& totals = report_->totals();
      // Added before the detail is placed, so a running total printed in the row includes that
      // row; group footers come later and see the full sum.
      for (size_t i = 0; i < totals.size(); ++i)
        ctx_.totals_[static_cast<int>(i)] += totals[i].value(view);
      place(report_->detail, step.row, true);
      break;
    }
    case Kind::GroupFooter:
      place(report_->group(step.level).footer, step.row, true);
      break;
    case Kind::Summary:
      place(report_->summary, step.row, true);
      break;
  }
}

void PageModelBuilder::setRow(int row) {
  // refill() has already looked at the following row by the time a band prints, so the source is
  // pointed back at the band's own row. Row -1 means no row and leaves the source where it is.
  ctx_.row_ = row;
  if (report_->rows() && row >= 0) report_->rows()->setCurrent(row);
}

void PageModelBuilder::place(Band& band, int row, bool flowing) {
  if (!band.isPresent() || !band.visible) return;
  setRow(row);
  if (band.beforePrint && !band.beforePrint(band, ctx_)) return;
  // Checked again because beforePrint may have set the height to 0.
  if (!band.isPresent()) return;
  ensurePage();
  const PageSetup& setup = report_->page;
  const double h = band.height;
  QPointF origin(setup.margins.left(), y_);
  if (flowing) {
    // On A4 portrait with 10 mm margins and a 15 mm page footer, bottom_ is 272: a 20 mm band at y
    // 252 still fits, one at 255 moves on. If the page has no body yet and no column is left, the
    // band prints here anyway, since a new page would give it no more room.
    if (y_ + h > bottom_ + kFitTolerance) {
      if (column_ + 1 < setup.columns) {
        ++column_;
        y_ = columnTop_;
      } else if (body_) {
        endPage();
        ensurePage();
      }
      setRow(row);  // the page footer and header printed their own rows
    }
    origin = QPointF(setup.columnLeft(column_), y_);
    body_ = true;
  }
  band.layOut(ctx_, origin, page_);
  y_ += h;
  lastPlacedRow_ = row;
}

void PageModelBuilder::ensurePage() {
  if (pageOpen_) return;
  const PageSetup& setup = report_->page;
  page_ = Page{setup.pageSize(), {}};
  pageOpen_ = true;
  y_ = setup.margins.top();
  column_ = 0;
  body_ = false;
  ctx_.page_ = model_.pageCount() + 1;
  const Band& footer = report_->pageFooter;
  // The footer's space is reserved whenever it has a height, even while it is not visible.
  bottom_ = page_.size.height() - setup.margins.bottom() - (footer.isPresent() ? footer.height : 0);
  Band& header = report_->pageHeader;
  if (header.isPresent() && header.visible && (ctx_.page_ > 1 || report_->pageHeaderOnFirstPage) &&
      (!header.beforePrint || header.beforePrint(header, ctx_)) && header.isPresent()) {
    header.layOut(ctx_, QPointF(setup.margins.left(), y_), page_);
    y_ += header.height;
  }
  columnTop_ = y_;
}

void PageModelBuilder::endPage() {
  if (!pageOpen_) return;
  const PageSetup& setup = report_->page;
  Band& footer = report_->pageFooter;
  if (footer.isPresent() && footer.visible) {
    const int row = ctx_.row_;
    // When a band did not fit, the context already holds that band's row, which belongs to the
    // next page. The footer gets the last row placed on this page instead, and the context's row
    // is put back afterwards.
    setRow(lastPlacedRow_);
    if (!footer.beforePrint || footer.beforePrint(footer, ctx_)) {
      const double top = page_.size.height() - setup.margins.bottom() - footer.height;
      footer.layOut(ctx_, QPointF(setup.margins.left(), top), page_);
    }
    setRow(row);
  }
  model_.pages.push_back(std::move(page_));
  page_ = Page{};
  pageOpen_ = false;
}

}  // namespace print
