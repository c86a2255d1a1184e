#pragma once

#include <QLineEdit>
#include <algorithm>

#include "ui/InputField.h"

class CalculatorPopup;

// A number typed with the Brazilian decimal comma (a typed '.' becomes ','; one comma, at
// most decimals() places after it), shown with thousands separators and decimals() places
// once the field is left, with a calculator that drops down from the button at its right
// (or Alt+Down, F4). Blank or unparsable text reads 0. With bounds, a value outside them is
// replaced by the nearer bound when the field is left. value() is always the number the
// field shows once left (clamped, to its places), even while it still has the focus, so a
// form saved from the keyboard saves what the user then sees.
class NumberField : public QLineEdit, public InputField {
  Q_OBJECT
  Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
  Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
  Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
 public:
  explicit NumberField(QWidget* parent = nullptr);

  double value() const;
  void setValue(double value);

  // Places shown after the comma (2 unless set).
  int decimals() const { return decimals_; }
  void setDecimals(int decimals);

  void setRange(double minimum, double maximum);
  // Each sets one bound and turns the bounds on (the other one stays as it was, 0 at first).
  void setMinimum(double minimum) { setRange(minimum, std::max(minimum, max_)); }
  void setMaximum(double maximum) { setRange(std::min(min_, maximum), maximum); }
  void clearRange() { bounded_ = false; }
  bool hasRange() const { return bounded_; }
  double minimum() const { return min_; }
  double maximum() const { return max_; }

  void showCalculator();
  bool isCalculatorOpen() const;

  InputKind inputKind() const override { return InputKind::Calculator; }
  void clearInput() override { clear(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Clamps into the bounds and shows the value in its display form; a blank field within
  // the bounds stays blank.
  void settle();
  // `value` clamped into the bounds and rounded to the field's places.
  double settled(double value) const;
  QString shownText(double value) const;

  int decimals_ = 2;
  bool bounded_ = false;
  double min_ = 0;
  double max_ = 0;
  CalculatorPopup* calculator_ = nullptr;
};
