#pragma once

#include <QDialog>
#include <QList>
#include <memory>
#include <optional>

#include "labels/LabelSheet.h"

class QLineEdit;
struct Station;
namespace db {
class Transaction;
}
namespace Ui {
class TFOpcoes_Etiquetas;
}

// "Configurações das Etiquetas": the label sheet of the station, kept in etiquetas.ini of its
// data folder, with a sample sheet to see before saving.
class TFOpcoes_Etiquetas : public QDialog {
  Q_OBJECT
 public:
  // `read` is the transaction the sample addresses are read in.
  TFOpcoes_Etiquetas(const Station& station, db::Transaction& read, QWidget* parent = nullptr);
  ~TFOpcoes_Etiquetas() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void EdTipo_FolhaChange();
  // What leaving a field does to a text that is no number of its kind.
  void fixField(QLineEdit* field);
  // The sheet the fields describe once each was left; nullopt (after its message) when it
  // cannot be laid out.
  std::optional<labels::LabelSheet> validSheet();
  void BtAlterarClick();
  void BtVisualizarClick();

  const Station& station_;
  db::Transaction& read_;
  std::unique_ptr<Ui::TFOpcoes_Etiquetas> ui_;
  QList<QLineEdit*> numbers_;
};
