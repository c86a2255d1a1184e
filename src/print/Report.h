#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "print/Band.h"
#include "print/PageSetup.h"
#include "print/ReportContext.h"
#include "print/RowSource.h"

namespace print {

// Rows that share the value of `key` print between the group's header and footer. Groups
// nest in the order they were added: level 0 is the outermost.
struct Group {
  using Key = std::function<QVariant(const RowView&)>;

  Key key;
  Band header;
  Band footer;
  // Each group after the first starts on a new page.
  bool newPage = false;
};

// A banded report definition: the bands, the page and the rows. Everything may be changed
// until the report is laid out; handlers may change it while it is laid out.
//
// Order on the paper: page header on every page (title below it on the first page only), then
// per row the headers of the groups that start, the detail, the footers of the groups that
// end, and the summary after the last row. The page footer closes every page at its bottom.
// Without rows the detail prints once; with rows but none fetched, only the title, the page
// header and footer and the summary print.
class Report {
 public:
  Report() = default;
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  PageSetup page;
  Band pageHeader;
  Band title;
  Band detail;
  Band summary;
  Band pageFooter;
  bool pageHeaderOnFirstPage = true;

  Group& addGroup(const QString& column);
  Group& addGroup(Group::Key key);
  int groupCount() const { return static_cast<int>(groups_.size()); }
  Group& group(int level) const { return *groups_.at(level); }

  // A running sum over the detail rows laid out, read with ReportContext::total(name). It
  // starts again at 0 whenever a group of `resetLevel` starts (below 0: never).
  void addTotal(const QString& name, const QString& column, int resetLevel = -1);
  void addTotal(const QString& name, std::function<double(const RowView&)> value,
                int resetLevel = -1);

  void setRows(std::shared_ptr<RowSource> rows) { rows_ = std::move(rows); }
  RowSource* rows() const { return rows_.get(); }

  // The text element of that name in any band; throws std::out_of_range when there is none.
  TextElement& text(const QString& name);
  // Every band: page header, title, group headers, detail, group footers, summary, footer.
  std::vector<Band*> bands();

  struct Total {
    QString name;
    std::function<double(const RowView&)> value;
    int resetLevel;
  };
  const std::vector<Total>& totals() const { return totals_; }
  const QHash<QString, int>& totalIndex() const { return totalIndex_; }

 private:
  std::vector<std::unique_ptr<Group>> groups_;
  std::vector<Total> totals_;
  QHash<QString, int> totalIndex_;
  std::shared_ptr<RowSource> rows_;
};

}  // namespace print
