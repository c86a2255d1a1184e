#pragma once

#include <QString>

#include "labels/LabelSheet.h"

namespace labels {

// What keeps a sheet from being laid out, as the message the user reads; which field the
// message is about. No problem: an empty text.
struct SheetProblem {
  enum class Field { Columns, Margins, Font };
  QString text;
  Field field = Field::Columns;

  bool isEmpty() const { return text.isEmpty(); }
};

// At least one column and one row, at most 48 labels, room for the labels between the
// margins, and a font size above zero; checked in that order.
SheetProblem checkSheet(const LabelSheet& sheet);

}  // namespace labels
