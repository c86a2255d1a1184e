#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <QVector>
#include <memory>
#include <utility>

#include "db/DataModule.h"
#include "sync/OrderExport.h"

class QTimer;
class TDmPedidos;
namespace Ui {
class TFExportar;
}

// Copies the orders the notebook took and has not exported yet, with their items, from the
// export source into the working database. Each order arrives whole or not at all: its
// header and items are one commit, and an order exported before is skipped, so exporting
// again copies nothing twice. The orders that could not be exported are named at the end,
// each with the database's reason, since a refresh of the notebook would lose them.
class TFExportar : public QDialog {
  Q_OBJECT
 public:
  explicit TFExportar(TDmPedidos& pedidos, QWidget* parent = nullptr);
  ~TFExportar() override;

  // How long after showing the export starts, so the window is painted first.
  static constexpr int kStartMs = 100;

  // Runs the export now (the timer calls it); returns how many orders were exported.
  int Exportar();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Outcome { Exported, ExportedBefore, Failed };
  struct OrderResult {
    Outcome outcome = Outcome::Exported;
    QString reason;  // of a failure: Portuguese words, then the engine's text
    bool connectionLost = false;
  };

  void setFirstTexts();
  // The order of that row with its items, in one commit; nothing is written when it fails.
  OrderResult exportOrder(int row);
  // The order's number as the order list shows it (code-station).
  QString orderNumber(int row) const;
  void reportFailures(const QList<std::pair<QString, QString>>& failed);

  std::unique_ptr<Ui::TFExportar> ui_;
  QTimer* Timer = nullptr;
  OrderExport export_;
  QVector<db::Values> orders_;  // of the export under way
  bool running_ = false;
};
