#pragma once

#include <memory>

#include "print/Report.h"
#include "print/RowSource.h"

class QWidget;

// The printed agenda: the rows the agenda panel lists, one line each with the date and
// time and the appointment, on Letter paper.
class TQrAgenda {
 public:
  TQrAgenda();
  TQrAgenda(const TQrAgenda&) = delete;
  TQrAgenda& operator=(const TQrAgenda&) = delete;

  print::Report& report() { return report_; }

  // Shows `rows` (the panel's list as it stands) in the preview; nothing when there are none.
  static void Imprime(const std::shared_ptr<print::MemoryRows>& rows, QWidget* parent = nullptr);

 private:
  print::Report report_;
};
