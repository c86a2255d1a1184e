#pragma once

#include <QString>

#include "print/Report.h"

class QWidget;

namespace db {
class DataModule;
}

// The printed listing of advances: "Listagem de Adiantamentos" on every page, the headings,
// one line per advance (date, counterpart, observation, value) and the sum of the values.
class AdvanceListing {
 public:
  explicit AdvanceListing(const QString& nameHeading);
  AdvanceListing(const AdvanceListing&) = delete;
  AdvanceListing& operator=(const AdvanceListing&) = delete;

  print::Report& report() { return report_; }

  // Shows the rows of the module's open list in the preview; nothing when it is empty.
  void show(db::DataModule& dm, QWidget* parent);

 private:
  print::Report report_;
};
