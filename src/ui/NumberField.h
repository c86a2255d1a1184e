#pragma once

#include <QLineEdit>
#include <QList>
#include <algorithm>

#include "ui/InputField.h"
#include "ui/TypedNumber.h"

class CalculatorPopup;

// A number typed as a Brazilian types it: digits, a full stop between thousands and one
// decimal comma with at most decimals() places ("1.000.000,00" is a million); the numeric
// keypad's decimal key types the comma. Whatever is typed or pasted stays in the field as it
// is: text that reads as no number, with too many places or outside the field's range is
// refused with a message naming the limit when the field is left by Tab or Enter (the focus
// stays) and when a form checks it before writing, never read as another number. Once left,
// an accepted number shows with thousands separators and decimals() places. A calculator
// drops down from the button at its right (or Alt+Down, F4). A blank field reads 0.
class NumberField : public QLineEdit, public InputField {
  Q_OBJECT
  Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
  Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
  Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
  Q_PROPERTY(QString caption READ caption WRITE setCaption)
 public:
  explicit NumberField(QWidget* parent = nullptr);

  // The number the text reads when the field accepts it; NaN otherwise, so that a value read
  // without a check is refused by the database instead of being stored as another number.
  double value() const;
  void setValue(double value);

  // Empty when the text is accepted; otherwise why not, in a sentence for the user that names
  // the field (caption()) and the limit it broke.
  QString problem() const;
  bool isAcceptable() const { return problem().isEmpty(); }
  // Shows problem() and puts the focus here when the text is refused; true when accepted.
  bool check();
  // check() on each enabled field in turn, stopping at the first refused one.
  static bool checkAll(const QList<NumberField*>& fields);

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

  // The name the messages give the field ("Preço"), as its label reads without the colon.
  QString caption() const { return caption_; }
  void setCaption(const QString& caption) { caption_ = caption; }

  void showCalculator();
  bool isCalculatorOpen() const;

  InputKind inputKind() const override { return InputKind::Calculator; }
  void clearInput() override { clear(); }

  // The widest number the field shows: its bounds as shown, or money's -9.999.999,99 when it
  // has none. The field is never narrower than that.
  QString widestText() const;
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Tab, Backtab and Enter (which the keyboard conventions turn into Tab) leave only an
  // accepted number.
  bool focusNextPrevChild(bool next) override;

 private:
  ui::TypedNumber reading() const { return ui::readTypedNumber(text(), decimals_); }
  bool inRange(double value) const;
  // An accepted number shows in its display form; a blank field or a refused text stays.
  void settle();
  QString shownText(double value) const;

  int decimals_ = 2;
  bool bounded_ = false;
  double min_ = 0;
  double max_ = 0;
  QString caption_;
  CalculatorPopup* calculator_ = nullptr;
};
