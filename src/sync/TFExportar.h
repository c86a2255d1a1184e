#pragma once

#include <QDialog>

#include <memory>
#include "db/Query.h"

class QTimer;
class TDmItems_Pedidos;
class TDmPedidos;
namespace Ui {
class TFExportar;
}

// Copies the orders the notebook took and has not exported yet, with their items, from the
// export source into the working database. Each order arrives whole or not at all: its
// header and items are one commit, and an order already there is skipped, so exporting
// again copies nothing twice.
class TFExportar : public QDialog {
  Q_OBJECT
 public:
  TFExportar(TDmPedidos& pedidos, TDmItems_Pedidos& items, QWidget* parent = nullptr);
  ~TFExportar() override;

  // How long after showing the export starts, so the window is painted first.
  static constexpr int kStartMs = 100;

  // Runs the export now (the timer calls it); returns how many orders were exported.
  int Exportar();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void setFirstTexts();
  // The order of that row with its items, in one commit; false (nothing written) when it
  // failed.
  bool exportOrder(int row);

  std::unique_ptr<Ui::TFExportar> ui_;
  QTimer* Timer = nullptr;
  TDmPedidos& pedidos_;
  TDmItems_Pedidos& items_;
  bool running_ = false;

 public:
  // The export source: its orders not exported yet, and the items of one order.
  db::Query Qy_pedidos;
  db::Query Qy_items_pedidos;
};
