#pragma once

#include <QString>

namespace ui {

// What a text typed into a number field says.
struct TypedNumber {
  enum class Status {
    Blank,          // nothing but blanks
    Number,         // a number, in `value` (infinite when it has more digits than a double)
    NotANumber,     // anything else: letters, "1e5", two commas, a point not between thousands
    TooManyPlaces,  // a number, in `value`, with more places after the comma than allowed
  };
  Status status = Status::Blank;
  double value = 0;
};

// Reads a number as a Brazilian types it: an optional minus, digits with a full stop between
// thousands ("1.234.567"), and at most one decimal comma followed by at most `decimals`
// places ("1.234,5", "1234,56", ",5"). A full stop is never a decimal point: "1.5" is no
// number, so that nothing the user typed is read as something else.
TypedNumber readTypedNumber(const QString& text, int decimals);

}  // namespace ui
