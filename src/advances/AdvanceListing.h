#pragma once

#include <QString>
#include <memory>

#include "print/Report.h"
#include "print/RowSource.h"

class QWidget;

// The printed listing of advances: "Listagem de Adiantamentos" on every page, the headings,
// one line per advance (date, counterpart, observation, value) and the sum of the values.
class AdvanceListing {
 public:
  explicit AdvanceListing(const QString& nameHeading);
  AdvanceListing(const AdvanceListing&) = delete;
  AdvanceListing& operator=(const AdvanceListing&) = delete;

  print::Report& report() { return report_; }

  // Shows `rows` in the preview; nothing when there are none.
  void show(const std::shared_ptr<print::MemoryRows>& rows, QWidget* parent);

 private:
  print::Report report_;
};
