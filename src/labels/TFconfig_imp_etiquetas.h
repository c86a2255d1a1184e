#pragma once

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class TFconfig_imp_etiquetas;
}

// "Imprimir Etiquetas": the label position of the sheet where printing starts, 1 to 1100.
class TFconfig_imp_etiquetas : public QDialog {
  Q_OBJECT
 public:
  explicit TFconfig_imp_etiquetas(QWidget* parent = nullptr);
  ~TFconfig_imp_etiquetas() override;

  // The dialog of `owner`, made on first use and kept with it.
  static TFconfig_imp_etiquetas& of(QWidget* owner);

  // Shows the dialog from position 1; the position confirmed, or nullopt when cancelled.
  std::optional<int> Pergunta_Posicao();
  int posicao() const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<Ui::TFconfig_imp_etiquetas> ui_;
};
