#pragma once

#include "labels/LabelLayout.h"

namespace labels {

// The four lines of an address label: name, address, city, and state with the postal code
// beside it (`Nome`, `Endereco`, `Cidade`, `Estado`, `CEP`), from `left` millimetres; the
// postal code `cepOffset` millimetres right of the state's start.
class SimpleLabelReport : public LabelReport {
 public:
  SimpleLabelReport(double left, double cepOffset);
};

}  // namespace labels
