#include "ui/NumberField.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

#include "ui/Calculator.h"
#include "ui/DisplayFormat.h"
#include "ui/PopupIcons.h"

NumberField::NumberField(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QAction* open = addAction(ui::calculatorIcon(palette()), QLineEdit::TrailingPosition);
  open->setToolTip(QStringLiteral("Calculadora"));
  connect(open, &QAction::triggered, this, &NumberField::showCalculator);
}

double NumberField::value() const { return ui::parseNumber(text()); }

void NumberField::setValue(double value) { setText(shownText(value)); }

QString NumberField::shownText(double value) const {
  // At least the field's places, more when the value has them: showing never rounds it.
  for (int places = decimals_; places < 10; ++places) {
    const QString text = ui::formatNumber(value, places);
    if (ui::parseNumber(text) == value) return text;
  }
  return ui::formatNumber(value, 10);
}

void NumberField::setDecimals(int decimals) { decimals_ = std::clamp(decimals, 0, 10); }

void NumberField::setRange(double minimum, double maximum) {
  bounded_ = true;
  min_ = std::min(minimum, maximum);
  max_ = std::max(minimum, maximum);
}

void NumberField::settle() {
  const bool blank = text().trimmed().isEmpty();
  double v = value();
  if (bounded_) {
    const double clamped = std::clamp(v, min_, max_);
    if (blank && clamped == v) return;
    v = clamped;
  } else if (blank) {
    return;
  }
  const QString shown = shownText(v);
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
