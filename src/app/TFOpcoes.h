#pragma once

#include <QDialog>
#include <memory>

class AppObjects;
namespace Ui {
class TFOpcoes;
}

// "Configurações do Sistema": switches the packaging option, in the database and in the
// station's copy that the calculations read.
class TFOpcoes : public QDialog {
  Q_OBJECT
 public:
  explicit TFOpcoes(AppObjects& app, QWidget* parent = nullptr);
  ~TFOpcoes() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void BtconfirmaClick();

  AppObjects& app_;
  std::unique_ptr<Ui::TFOpcoes> ui_;
};
