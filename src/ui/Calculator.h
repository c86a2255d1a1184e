#pragma once

#include <QFrame>
#include <QString>

class QLabel;

// The arithmetic of the pop-up calculator: a running result, one pending operation and the
// number being typed, as a pocket calculator works.
class Calculator {
 public:
  // Keys: digits, ',' (or '.'), '+', '-', '*', '/', '=' and '\b' (erase a digit); 'C' clears.
  void press(QChar key);
  void setValue(double value);
  // The number shown: what is being typed, else the last result.
  double value() const;
  QString display() const;

 private:
  void apply();

  double result_ = 0;
  QChar pending_;
  QString entry_;  // typed digits with ',' as decimal mark; empty when none typed
  bool error_ = false;
};

// The calculator dropped down under a number field: keys or buttons; Enter or "OK" gives
// the value to the field, Escape closes it without changing anything.
class CalculatorPopup : public QFrame {
  Q_OBJECT
 public:
  explicit CalculatorPopup(QWidget* parent);

  void start(double value);
  double value() const { return calc_.value(); }

 signals:
  void accepted(double value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void press(QChar key);
  void accept();

  Calculator calc_;
  QLabel* display_;
};
