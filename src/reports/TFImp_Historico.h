#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFImp_Historico;
}
namespace db {
class DataModule;
}

// "Histórico de Compras": asks the period of the purchase history of the client selected in
// the clients list, and prints it.
class TFImp_Historico : public QDialog {
  Q_OBJECT
 public:
  // `clientes` lists the clients; its current row is the client whose history prints.
  explicit TFImp_Historico(db::DataModule& clientes, QWidget* parent = nullptr);
  ~TFImp_Historico() override;

  void FormShow();
  void BtImprimirClick();
  void BtVoltarClick() { reject(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  db::DataModule& clientes_;
  std::unique_ptr<Ui::TFImp_Historico> ui_;
};
