#include "ui/NumberField.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>
#include <algorithm>
#include <cmath>

#include "ui/Calculator.h"
#include "ui/DisplayFormat.h"
#include "ui/PopupIcons.h"

namespace {

// Keeps what is typed or pasted to one decimal comma and the field's places after it.
class NumberValidator : public QValidator {
 public:
  explicit NumberValidator(NumberField* field) : QValidator(field), field_(field) {}

  State validate(QString& input, int& /*pos*/) const override {
    const qsizetype comma = input.indexOf(QLatin1Char(','));
    if (comma < 0) return Acceptable;
    if (field_->decimals() == 0 || input.indexOf(QLatin1Char(','), comma + 1) >= 0) return Invalid;
    int places = 0;
    for (qsizetype i = comma + 1; i < input.size(); ++i)
      if (input[i].isDigit()) ++places;
    return places > field_->decimals() ? Invalid : Acceptable;
  }

 private:
  const NumberField* field_;
};

}  // namespace

NumberField::NumberField(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setValidator(new NumberValidator(this));
  QAction* open = addAction(ui::calculatorIcon(palette()), QLineEdit::TrailingPosition);
  open->setToolTip(QStringLiteral("Calculadora"));
  connect(open, &QAction::triggered, this, &NumberField::showCalculator);
}

double NumberField::value() const { return settled(ui::parseNumber(text())); }

double NumberField::settled(double value) const {
  if (bounded_) value = std::clamp(value, min_, max_);
  // What the field shows: its places, no more.
  const double scale = std::pow(10.0, decimals_);
  const double rounded = std::round(value * scale) / scale;
  return std::isfinite(rounded) ? rounded + 0.0 : value;  // no "-0,00"
}

void NumberField::setValue(double value) { setText(shownText(value)); }

QString NumberField::shownText(double value) const {
  return ui::formatNumber(settled(value), decimals_);
}

void NumberField::setDecimals(int decimals) { decimals_ = std::clamp(decimals, 0, 10); }

void NumberField::setRange(double minimum, double maximum) {
  bounded_ = true;
  min_ = std::min(minimum, maximum);
  max_ = std::max(minimum, maximum);
}

void NumberField::settle() {
  // A blank field within the bounds stays blank; otherwise it shows what value() reads.
  if (text().trimmed().isEmpty() && (!bounded_ || (min_ <= 0 && 0 <= max_))) return;
  const QString shown = shownText(value());
  if (shown != text()) setText(shown);
}

void NumberField::focusOutEvent(QFocusEvent* event) {
  // Opening the calculator takes the focus without leaving the field.
  if (event->reason() != Qt::PopupFocusReason) settle();
  QLineEdit::focusOutEvent(event);
}

void NumberField::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F4 ||
      (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
    showCalculator();
    return;
  }
  const QString typed = event->text();
  if (typed.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    const QChar c = typed[0];
    if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
      insert(QStringLiteral(","));
      return;
    }
    // Only digits and a sign are typed; other printable keys are refused.
    if (c.isPrint() && !c.isDigit() && c != QLatin1Char('-')) return;
  }
  QLineEdit::keyPressEvent(event);
}

void NumberField::showCalculator() {
  if (!calculator_) {
    calculator_ = new CalculatorPopup(this);
    connect(calculator_, &CalculatorPopup::accepted, this, [this](double v) {
      setValue(v);
      setFocus(Qt::PopupFocusReason);
      settle();
    });
  }
  calculator_->start(value());
  calculator_->adjustSize();
  calculator_->move(mapToGlobal(rect().bottomLeft()));
  calculator_->show();
  calculator_->setFocus(Qt::PopupFocusReason);
}

bool NumberField::isCalculatorOpen() const { return calculator_ && calculator_->isVisible(); }
