#include "ui/ControlMark.h"

#include <QVariant>
#include <QWidget>

void setMark(QWidget* widget, int mark) { widget->setProperty(ControlMark::property, mark); }

int mark(const QWidget* widget) {
  return widget ? widget->property(ControlMark::property).toInt() : ControlMark::None;
}
