#pragma once

#include <QDate>

#include "ui/MaskedField.h"

class QCalendarWidget;
class QFrame;

// A date typed as dd/mm/yyyy or picked from a calendar that drops down from the button at
// its right (or Alt+Down, F4). An empty field means no date; text that is no real date
// (31/02/2024, a half-typed one) also reads as no date, and isBlank() tells the two apart.
// The whole date is selected when the field receives the focus (other than by a click, which
// places the cursor), and when a date is set while it has the focus, so that digits typed
// then write a new date.
class DateField : public MaskedField {
  Q_OBJECT
 public:
  explicit DateField(QWidget* parent = nullptr);

  // Invalid when blank or not a real date.
  QDate date() const;
  bool hasDate() const { return date().isValid(); }
  // An invalid date empties the field.
  void setDate(const QDate& date);

  void showCalendar();
  bool isCalendarOpen() const;
  // The drop-down calendar, created on first use.
  QCalendarWidget* calendar();

  InputKind inputKind() const override { return InputKind::Date; }

  // The first and the last day the database can hold: a calendar goes no further.
  static QDate firstDate() { return QDate(1, 1, 1); }
  static QDate lastDate() { return QDate(9999, 12, 31); }

 signals:
  // The user picked a date from the calendar.
  void datePicked(const QDate& date);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void pick(const QDate& date);

  QFrame* popup_ = nullptr;
  QCalendarWidget* calendar_ = nullptr;
};
