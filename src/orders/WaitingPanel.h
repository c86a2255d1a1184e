#pragma once

#include <QFrame>
#include <memory>

namespace Ui {
class WaitingPanel;
}

// "Aguarde," / "Montando o Pedido...": shown over a window while an order document is made,
// with a progress bar over the order's items and a turning hourglass.
class WaitingPanel : public QFrame {
  Q_OBJECT
 public:
  explicit WaitingPanel(QWidget* parent);
  ~WaitingPanel() override;

  // Shows the panel in the middle of its parent with the bar at 0, and lets the screen
  // repaint.
  void begin();
  // The number of steps the bar counts to.
  void setSteps(int steps);
  // Advances the bar by one; repaints now and then, so a long order does not wait on it.
  void step();
  // Stops the hourglass and hides the panel.
  void end();

 private:
  void repaintNow();

  std::unique_ptr<Ui::WaitingPanel> ui_;
  qint64 lastRepaint_ = 0;
};

// The wait cursor over every window of the program while `wait`, else the normal one back.
void seta_cursor(bool wait);
