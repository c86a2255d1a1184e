#pragma once

#include <QWidget>

class QTimer;

// A turning hourglass drawn by the program, shown while an order document is made.
class HourglassAnimation : public QWidget {
  Q_OBJECT
 public:
  explicit HourglassAnimation(QWidget* parent = nullptr);

  void start();
  void stop();
  bool running() const;
  QSize sizeHint() const override { return {40, 40}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTimer* timer_;
  int angle_ = 0;
};
