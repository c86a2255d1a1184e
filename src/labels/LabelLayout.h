#pragma once

#include <QString>
#include <vector>

#include "labels/LabelSheet.h"
#include "print/Report.h"

// How a label sheet becomes a page layout. Heights are worked out in report pixels of 1/96
// inch with 3,77 pixels to the millimetre, fractions dropped, as the sheets in use were
// measured that way.
namespace labels {

constexpr double kPixelsPerMm = 3.77;

// The height of one label with the gap below it, in report pixels.
int labelHeight(const LabelSheet& sheet);
// Where the lines of a label hang from: m of the line positions (m − 10, m + 10, ...).
int lineBase(int labelHeight);

// A label report: one label per row, its texts placed from m, the page and its columns from
// the sheet. The rows are filled down the first column, then the next, then a new page.
class LabelReport {
 public:
  LabelReport();
  virtual ~LabelReport() = default;
  LabelReport(const LabelReport&) = delete;
  LabelReport& operator=(const LabelReport&) = delete;

  print::Report& report() { return report_; }

  // The sheet's page, margins, columns and label height; every text in the sheet's font
  // size, placed down from m.
  void applySheet(const LabelSheet& sheet);

 protected:
  // A text of the label that starts `left` millimetres from the label's left edge and
  // `fromBase` report pixels below m.
  print::TextElement& addColumnLine(const QString& name, const QString& column, double left,
                                    int fromBase);
  print::TextElement& addComputedLine(const QString& name, print::TextFunction compute, double left,
                                      int fromBase);

 private:
  struct Line {
    print::TextElement* element;
    double left;
    int fromBase;
  };
  print::Report report_;
  std::vector<Line> lines_;
};

}  // namespace labels
