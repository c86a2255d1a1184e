/*
 * Couples a masked text line with a drop-down calendar built on first use. The text is the only
 * store of the date: date() parses it at each call and setDate() rewrites it, so typed digits and
 * calendar picks end in the same place. The trailing button and the keys lead to showCalendar(),
 * and the calendar answers through pick().
 */
#include "ui/DateField.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "ui/PopupIcons.h"

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");
}

DateField::DateField(QWidget* parent) : MaskedField(QStringLiteral("99/99/9999"), parent) {
  QAction* open = addAction(ui::calendarIcon(palette()), QLineEdit::TrailingPosition);
  open->setToolTip(QStringLiteral("Calendário"));
  connect(open, &QAction::triggered, this, &DateField::showCalendar);
}

QDate DateField::date() const {
  if (isBlank()) return {};
  return QDate::fromString(text(), kFormat);
}

void DateField::setDate(const QDate& date) {
  if (date.isValid())
    QLineEdit::setText(date.toString(kFormat));
  else
    clear();
  if (hasFocus()) selectAll();
}

QCalendarWidget* DateField::calendar() {
  // popup_ and calendar_ are created together, so a non-null popup_ vouches for both. The field is
  // the popup's parent and deletes it.
  if (!popup_) {
    popup_ = new QFrame(this, Qt::Popup);
    popup_->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(1, 1, 1, 1);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setGridVisible(true);
    calendar_->setDateRange(firstDate(), lastDate());
    layout->addWidget(calendar_);
    connect(calendar_, &QCalendarWidget::clicked, this, &DateField::pick);
    // clicked reports the mouse only; activated adds the Enter key.
    connect(calendar_, &QCalendarWidget::activated, this, &DateField::pick);
  }
  return calendar_;
}

void DateField::showCalendar() {
  QCalendarWidget* cal = calendar();
  cal->setSelectedDate(hasDate() ? date() : QDate::currentDate());
  popup_->adjustSize();
  // The popup is a window of its own, so its position is in screen coordinates.
  popup_->move(mapToGlobal(rect().bottomLeft()));
  popup_->show();
  cal->setFocus(Qt::PopupFocusReason);
}

bool DateField::isCalendarOpen() const { return popup_ && popup_->isVisible(); }

// datePicked goes out last, so a slot that reads date() already gets the new day.
void DateField::pick(const QDate& date) {
  if (popup_) popup_->hide();
  setDate(date);
  setFocus(Qt::PopupFocusReason);
  emit datePicked(date);
}

void DateField::focusInEvent(QFocusEvent* event) {
  MaskedField::focusInEvent(event);
  // Coming back to the window keeps what was selected; a click places the cursor itself.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason) selectAll();
}

void DateField::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F4 ||
      (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
    showCalendar();
    return;
  }
  MaskedField::keyPressEvent(event);
}
