/*
 * Draws a turning hourglass from a timer-driven angle. Each tick advances the angle and asks for a
 * repaint; paintEvent() rotates the painter about the widget's centre and draws glass and sand in
 * those turned coordinates. stop() resets the angle, so the glass rests upright.
 */
#include "orders/HourglassAnimation.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>

HourglassAnimation::HourglassAnimation(QWidget* parent)
    : QWidget(parent), timer_(new QTimer(this)) {
  timer_->setInterval(80);
  connect(timer_, &QTimer::timeout, this, [this] {
    // 15 degrees every 80 ms makes a full turn in 24 ticks, about 1.9 seconds.
    angle_ = (angle_ + 15) % 360;
    update();
  });
}

void HourglassAnimation::start() { timer_->start(); }

void HourglassAnimation::stop() {
  timer_->stop();
  angle_ = 0;
  update();
}

bool HourglassAnimation::running() const { return timer_->isActive(); }

void HourglassAnimation::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal side = std::min(width(), height()) - 4;
  p.translate(width() / 2.0, height() / 2.0);
  p.rotate(angle_);
  const qreal h = side / 2, w = side / 3;
  // One path passes through the centre twice, which makes two triangles meeting at the neck.
  QPainterPath glass;
  glass.moveTo(-w, -h);
  glass.lineTo(w, -h);
  glass.lineTo(0, 0);
  glass.lineTo(w, h);
  glass.lineTo(-w, h);
  glass.lineTo(0, 0);
  glass.closeSubpath();
  p.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
  p.setBrush(palette().color(QPalette::Base));
  p.drawPath(glass);
  // The sand: a heap below, what is left above.
  p.setBrush(QColor(194, 154, 72));
  p.setPen(Qt::NoPen);
  p.drawPolygon(QPolygonF({{-w * 0.6, h}, {w * 0.6, h}, {0, h * 0.45}}));
  p.drawPolygon(QPolygonF({{-w * 0.4, -h * 0.6}, {w * 0.4, -h * 0.6}, {0, -h * 0.05}}));
}
