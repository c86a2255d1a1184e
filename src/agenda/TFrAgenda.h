#pragma once

#include <QDate>
#include <memory>

#include "ui/RegisterListPanel.h"

struct Station;
class TDmAgenda;
class TFCad_Compromissos;
class TFOpcoes_Agenda;

namespace Ui {
class TFrAgenda;
}

// The agenda panel of the main window: one day's time slots and appointments chosen on a
// month calendar ("Calendário"), or the appointments holding a text within a period
// ("Pesquisa"). A day gets its free slots the first time it shows.
class TFrAgenda : public RegisterListPanel {
  Q_OBJECT
 public:
  TFrAgenda(const Station& station, TDmAgenda& agenda, QWidget* parent = nullptr);
  ~TFrAgenda() override;

  // The first display goes to today; later ones keep the day shown before.
  void inicializa() override;
  void Atualiza_Agenda() { refresh(); }
  // Creates the calendar day's free slots when it has none yet, then refreshes.
  void Verifica_Dia();

  // The day on the calendar.
  QDate dia() const;
  // Puts month, year and calendar on `day` without reacting to those changes, and shows it.
  void mostraDia(const QDate& day);

  void BtHojeClick() { mostraDia(QDate::currentDate()); }
  void BtRenovarClick();
  void BtConfigClick();
  void BtImprimirClick();

  TFCad_Compromissos& form();
  TFOpcoes_Agenda& opcoes();

 protected:
  QString buildFilter() const override;
  QString buildOrder() const override { return QStringLiteral("order by data"); }
  EditForm& editForm() override;
  QVector<ReferenceCheck> referenceChecks() const override { return {}; }
  QString deleteConfirmation() const override;

 private:
  void monthOrYearChosen();
  void calendarChosen();
  void modeChosen();
  bool searching() const;

  TDmAgenda& agenda_;
  std::unique_ptr<Ui::TFrAgenda> ui_;
  bool shownOnce_ = false;
  bool syncing_ = false;
  TFCad_Compromissos* form_ = nullptr;
  TFOpcoes_Agenda* opcoes_ = nullptr;
};
