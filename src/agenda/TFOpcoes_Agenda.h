#pragma once

#include <QDialog>
#include <memory>

struct Station;
struct AgendaOptions;
class TDmAgenda;

namespace Ui {
class TFOpcoes_Agenda;
}

// "Opções da agenda": the working hours of each weekday, from which the days not shown yet
// get their free slots.
class TFOpcoes_Agenda : public QDialog {
  Q_OBJECT
 public:
  TFOpcoes_Agenda(const Station& station, TDmAgenda& agenda, QWidget* parent = nullptr);
  ~TFOpcoes_Agenda() override;

  // Loads the fields from the chosen weekday's options.
  void Carrega_Dia();
  // "&Aplicar": the chosen weekday only; the dialog stays open.
  void BtAplicarClick();
  // "Aplicar a &todos": every weekday; the dialog closes.
  void BtAplicar_TodosClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The checks in their order; true when every one passed.
  bool validate();
  AgendaOptions shownOptions() const;
  void saved();

  const Station& station_;
  TDmAgenda& agenda_;
  std::unique_ptr<Ui::TFOpcoes_Agenda> ui_;
};
