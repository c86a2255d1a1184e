/*
 * A calculator that works strictly from left to right, and the pop-up that feeds it keys. Buttons
 * and keyboard both end in CalculatorPopup::press, which passes one character to Calculator::press
 * and shows the new display text. Digits gather in entry_ until an operator or '=' makes apply()
 * fold them into result_. Accepting finishes the pending operation first and then emits the value.
 */
#include "ui/Calculator.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <cmath>

#include "ui/DisplayFormat.h"

void Calculator::setValue(double value) {
  result_ = value;
  pending_ = QChar();
  entry_.clear();
  error_ = false;
}

double Calculator::value() const {
  if (entry_.isEmpty()) return result_;
  return ui::parseNumber(entry_);
}

// The typed text is shown raw, so a trailing comma as in "1," stays visible while typing.
QString Calculator::display() const {
  if (error_) return QStringLiteral("Erro");
  if (!entry_.isEmpty()) return entry_;
  return ui::formatValue(result_, {});
}

// Folds the operand into result_ by the pending operator; without one, the operand becomes the
// result. For 2 + 3 * 4 =, the '*' first makes 5 and the '=' then makes 20, with no operator
// precedence. With nothing typed, value() is the result itself, so 5 + = gives 10.
void Calculator::apply() {
  const double operand = value();
  if (pending_.isNull()) {
    result_ = operand;
  } else if (pending_ == QLatin1Char('+')) {
    result_ += operand;
  } else if (pending_ == QLatin1Char('-')) {
    result_ -= operand;
  } else if (pending_ == QLatin1Char('*')) {
    result_ *= operand;
  } else if (pending_ == QLatin1Char('/')) {
    if (operand == 0) {
      error_ = true;
      result_ = 0;
    } else {
      result_ /= operand;
    }
  }
  // An overflow to infinity ends in the same error state as a division by zero.
  if (!std::isfinite(result_)) {
    error_ = true;
    result_ = 0;
  }
  entry_.clear();
}

void Calculator::press(QChar key) {
  if (key == QLatin1Char('C') || key == QLatin1Char('c')) {
    setValue(0);
    return;
  }
  // After an error any key starts again from zero, and the key itself still counts.
  if (error_) setValue(0);
  if (key.isDigit()) {
    // A lone zero gives way to the next digit, so 0 then 5 reads "5", while "0," keeps its zero.
    if (entry_ == QLatin1String("0")) entry_.clear();
    if (entry_.size() < 15) entry_ += key;
  } else if (key == QLatin1Char(',') || key == QLatin1Char('.')) {
    if (entry_.isEmpty()) entry_ = QStringLiteral("0");
    if (!entry_.contains(QLatin1Char(','))) entry_ += QLatin1Char(',');
  } else if (key == QLatin1Char('\b')) {
    // Erases only what is being typed; a finished result stays, and shows again once entry_ is
    // empty.
    entry_.chop(1);
  } else if (key == QLatin1Char('+') || key == QLatin1Char('-') || key == QLatin1Char('*') ||
             key == QLatin1Char('/')) {
    // A second operator in a row only replaces the first.
    if (!entry_.isEmpty() || pending_.isNull()) apply();
    pending_ = key;
  } else if (key == QLatin1Char('=')) {
    apply();
    // With no operator pending, the next number typed replaces the result instead of joining it.
    pending_ = QChar();
  }
}

CalculatorPopup::CalculatorPopup(QWidget* parent) : QFrame(parent, Qt::Popup) {
  setFrameShape(QFrame::Box);
  setFocusPolicy(Qt::StrongFocus);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(3, 3, 3, 3);
  grid->setSpacing(2);
  display_ = new QLabel(this);
  display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  display_->setFrameShape(QFrame::Panel);
  display_->setFrameShadow(QFrame::Sunken);
  grid->addWidget(display_, 0, 0, 1, 4);
  struct Key {
    const char* caption;
    char key;
    int row, col;
  };
  static const Key keys[] = {
      {"C", 'C', 1, 0}, {"\u2190", '\b', 1, 1}, {"\u00f7", '/', 1, 2}, {"\u00d7", '*', 1, 3},
      {"7", '7', 2, 0}, {"8", '8', 2, 1},       {"9", '9', 2, 2},      {"\u2212", '-', 2, 3},
      {"4", '4', 3, 0}, {"5", '5', 3, 1},       {"6", '6', 3, 2},      {"+", '+', 3, 3},
      {"1", '1', 4, 0}, {"2", '2', 4, 1},       {"3", '3', 4, 2},      {"=", '=', 4, 3},
      {"0", '0', 5, 0}, {",", ',', 5, 1},
  };
  for (const Key& k : keys) {
    auto* button = new QToolButton(this);
    button->setText(QString::fromUtf8(k.caption));
    // The buttons never take the focus, so typed keys keep reaching the pop-up's keyPressEvent.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(28, 24);
    const QChar key = QLatin1Char(k.key);
    connect(button, &QToolButton::clicked, this, [this, key] { press(key); });
    grid->addWidget(button, k.row, k.col);
  }
  auto* ok = new QToolButton(this);
  ok->setText(QStringLiteral("OK"));
  ok->setFocusPolicy(Qt::NoFocus);
  ok->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  connect(ok, &QToolButton::clicked, this, &CalculatorPopup::accept);
  grid->addWidget(ok, 5, 2, 1, 2);
}

void CalculatorPopup::start(double value) {
  calc_.setValue(value);
  display_->setText(calc_.display());
}

void CalculatorPopup::press(QChar key) {
  calc_.press(key);
  display_->setText(calc_.display());
}

void CalculatorPopup::accept() {
  // Completes what is pending: 2 + 3 followed by OK hands over 5, not 3.
  calc_.press(QLatin1Char('='));
  hide();
  emit accepted(calc_.value());
}

void CalculatorPopup::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      accept();
      return;
    case Qt::Key_Escape:
      hide();
      return;
    case Qt::Key_Backspace:
      press(QLatin1Char('\b'));
      return;
    case Qt::Key_Delete:
      press(QLatin1Char('C'));
      return;
    default:
      break;
  }
  const QString text = event->text();
  // Goes by the character produced, not the key code, so the keypad and the main keys act alike.
  if (text.size() == 1 && QStringLiteral("0123456789,.+-*/=cC").contains(text[0])) {
    press(text[0]);
    return;
  }
  QFrame::keyPressEvent(event);
}
