/*
 * Reads typed text as a number, judges it and writes accepted numbers back in display form. The
 * text is the only state: value(), problem(), settle() and the calculator each parse it anew
 * through reading(). value() and problem() apply the same tests, one answering NaN and the other a
 * sentence. Leaving by keyboard goes through focusNextPrevChild(), which calls check() and then
 * settle(); other losses of focus only settle.
 */
#include "ui/NumberField.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <cmath>
#include <limits>

#include "ui/Calculator.h"
#include "ui/DisplayFormat.h"
#include "ui/FieldWidth.h"
#include "ui/PopupIcons.h"
#include "ui/TFUtil.h"

namespace {

// NaN compares unequal even to itself, so a caller must test for it with std::isnan, not ==.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// What the user typed, as a message quotes it: a pasted page of digits is not repeated whole.
QString quoted(const QString& text) {
  // 30 characters are quoted whole; of 31, the first 30 are followed by three dots.
  constexpr qsizetype kLongest = 30;
  const QString t = text.trimmed();
  return QLatin1Char('"') + (t.size() > kLongest ? t.left(kLongest) + QStringLiteral("...") : t) +
         QLatin1Char('"');
}

}  // namespace

NumberField::NumberField(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QAction* open = addAction(ui::calculatorIcon(palette()), QLineEdit::TrailingPosition);
  open->setToolTip(QStringLiteral("Calculadora"));
  connect(open, &QAction::triggered, this, &NumberField::showCalculator);
}

// Both bounds are inclusive. Infinity and NaN fail even when no range is set.
bool NumberField::inRange(double value) const {
  return std::isfinite(value) && (!bounded_ || (min_ <= value && value <= max_));
}

double NumberField::value() const {
  using Status = ui::TypedNumber::Status;
  const ui::TypedNumber r = reading();
  // Blank counts as 0 only where 0 is allowed: with a range of 1 to 10 it gives NaN.
  if (r.status == Status::Blank) return inRange(0) ? 0.0 : kNotANumber;
  return r.status == Status::Number && inRange(r.value) ? r.value : kNotANumber;
}

QString NumberField::problem() const {
  using Status = ui::TypedNumber::Status;
  const ui::TypedNumber r = reading();
  const QString name = caption();
  const QString field =
      name.isEmpty() ? QStringLiteral("Este campo") : QStringLiteral("O campo \"%1\"").arg(name);
  const QString range =
      QStringLiteral("de %1 a %2")
          .arg(ui::formatNumber(min_, decimals_), ui::formatNumber(max_, decimals_));
  const QString fix = QStringLiteral(" Corrija-o e tente novamente.");
  switch (r.status) {
    case Status::Blank:
      if (inRange(0)) return {};
      // 0 is finite, so only a range that excludes it leads here, and `range` then holds bounds
      // that were really set.
      return field + QStringLiteral(" precisa de um valor ") + range + QLatin1Char('.');
    case Status::NotANumber:
      return field + QStringLiteral(" recebeu ") + quoted(text()) +
             QStringLiteral(
                 ", que não é um número. Digite só algarismos, com ponto entre os "
                 "milhares") +
             (decimals_ > 0 ? QStringLiteral(" e vírgula antes dos decimais, como em 1.234,56.")
                            : QStringLiteral(", como em 1.234."));
    case Status::TooManyPlaces:
      if (decimals_ == 0)
        return field + QStringLiteral(" aceita só números inteiros; o valor informado é ") +
               quoted(text()) + QLatin1Char('.') + fix;
      return field +
             (decimals_ == 1
                  ? QStringLiteral(" aceita no máximo 1 casa decimal")
                  : QStringLiteral(" aceita no máximo %1 casas decimais").arg(decimals_)) +
             QStringLiteral("; o valor informado é ") + quoted(text()) + QLatin1Char('.') + fix;
    case Status::Number:
      if (inRange(r.value)) return {};
      if (bounded_)
        return field + QStringLiteral(" aceita valores ") + range +
               QStringLiteral("; o valor informado é ") + quoted(text()) + QLatin1Char('.') + fix;
      // Without bounds, inRange() fails only for a value that is not finite.
      return field + QStringLiteral(" recebeu ") + quoted(text()) +
             QStringLiteral(", um número grande demais.") + fix;
  }
  return {};
}

bool NumberField::check() {
  const QString why = problem();
  // Called for accepted text too, with a false condition and an empty message.
  return !TFUtil::Mensagem(!why.isEmpty(), why, this, TFUtil::Kind::Information);
}

bool NumberField::checkAll(const QList<NumberField*>& fields) {
  // Null and disabled entries are skipped, and stopping at the first refusal shows one message at
  // a time.
  for (NumberField* field : fields)
    if (field && field->isEnabled() && !field->check()) return false;
  return true;
}

void NumberField::setValue(double value) { setText(shownText(value)); }

QString NumberField::shownText(double value) const {
  // Its places, no more; and no "-0,00".
  const double scale = std::pow(10.0, decimals_);
  // With 2 places, 2.346 becomes 234.6, then 235, then 2.35; halves round away from zero.
  const double rounded = std::round(value * scale) / scale;
  // Adding 0.0 turns -0.0, which -0.004 rounds to, into plain 0. If scaling overflowed, the
  // unrounded value is formatted instead.
  return ui::formatNumber(std::isfinite(rounded) ? rounded + 0.0 : value, decimals_);
}

void NumberField::setDecimals(int decimals) {
  // 12 becomes 10 and -1 becomes 0. Text already in the field is not rewritten.
  decimals_ = std::clamp(decimals, 0, 10);
  updateGeometry();
}

QString NumberField::widestText() const {
  constexpr double kMoney = 9999999.99;
  const QString low = shownText(bounded_ ? min_ : -kMoney);
  const QString high = shownText(bounded_ ? max_ : kMoney);
  const QFontMetrics metrics = fontMetrics();
  // Compared in pixels, as the minus sign counts: for -5 to 5 the lower bound is the wider.
  return metrics.horizontalAdvance(low) > metrics.horizontalAdvance(high) ? low : high;
}

QSize NumberField::minimumSizeHint() const {
  QSize size = QLineEdit::minimumSizeHint();
  size.setWidth(std::max(size.width(), ui::fieldWidthFor(*this, widestText())));
  return size;
}

QSize NumberField::sizeHint() const {
  QSize size = QLineEdit::sizeHint();
  // QLineEdit's own hint knows nothing of the range, so it is raised to the minimum width.
  size.setWidth(std::max(size.width(), minimumSizeHint().width()));
  return size;
}

void NumberField::setRange(double minimum, double maximum) {
  bounded_ = true;
  // Bounds given in reverse are swapped: setRange(10, 1) allows 1 to 10.
  min_ = std::min(minimum, maximum);
  max_ = std::max(minimum, maximum);
  updateGeometry();
}

void NumberField::settle() {
  const ui::TypedNumber r = reading();
  // Blank text stops here as well, so an empty field is not filled with a zero.
  if (r.status != ui::TypedNumber::Status::Number || !inRange(r.value)) return;
  const QString shown = shownText(r.value);
  // setText() drops the selection and the undo history, so text already in display form is left
  // alone.
  if (shown != text()) setText(shown);
}

void NumberField::focusOutEvent(QFocusEvent* event) {
  // Opening the calculator takes the focus without leaving the field.
  if (event->reason() != Qt::PopupFocusReason) settle();
  QLineEdit::focusOutEvent(event);
}

// Returning true for refused text tells Qt the key was dealt with, which keeps the focus here.
bool NumberField::focusNextPrevChild(bool next) {
  // Qt also moves the focus on when a focused field is hidden or disabled: no message then.
  if (isVisible() && isEnabled() && !check()) return true;
  settle();
  return QLineEdit::focusNextPrevChild(next);
}

void NumberField::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F4 ||
      (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
    showCalculator();
    return;
  }
  // The keypad's decimal key is the decimal comma, whatever the keyboard layout puts on it.
  const QString typed = event->text();
  if ((event->modifiers() & Qt::KeypadModifier) &&
      (typed == QLatin1String(".") || typed == QLatin1String(","))) {
    // insert() replaces any selected text, as typing does; the return after it keeps the base
    // class from typing the key again.
    insert(QStringLiteral(","));
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void NumberField::showCalculator() {
  // Created once and kept, so `accepted` is connected once; connecting at each opening would run
  // the handler several times.
  if (!calculator_) {
    calculator_ = new CalculatorPopup(this);
    connect(calculator_, &CalculatorPopup::accepted, this, [this](double v) {
      // The result is not tested against the range here: one outside it stays in the field and is
      // refused on the next check.
      setValue(v);
      setFocus(Qt::PopupFocusReason);
      settle();
    });
  }
  const ui::TypedNumber r = reading();
  // A number outside the range still starts the calculator; blank or unreadable text starts it at
  // 0.
  const bool readable = r.status == ui::TypedNumber::Status::Number && std::isfinite(r.value);
  calculator_->start(readable ? r.value : 0);
  calculator_->adjustSize();
  calculator_->move(mapToGlobal(rect().bottomLeft()));
  calculator_->show();
  // focusOutEvent() looks for this reason; with another one, opening the calculator would reformat
  // the text.
  calculator_->setFocus(Qt::PopupFocusReason);
}

// The pointer stays null until the calculator is first opened.
bool NumberField::isCalculatorOpen() const { return calculator_ && calculator_->isVisible(); }
