#pragma once

#include "print/Report.h"

class QWidget;
namespace db {
class DataModule;
}

// The printed agenda: the rows the agenda panel lists, one line each with the date and
// time and the appointment, on Letter paper.
class TQrAgenda {
 public:
  TQrAgenda();
  TQrAgenda(const TQrAgenda&) = delete;
  TQrAgenda& operator=(const TQrAgenda&) = delete;

  print::Report& report() { return report_; }

  // Shows the panel's list as it stands in the preview; nothing when it is empty. The
  // list's current row is the same afterwards.
  static void Imprime(db::DataModule& dm, QWidget* parent = nullptr);

 private:
  print::Report report_;
};
