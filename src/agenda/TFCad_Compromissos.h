#pragma once

#include <QDate>
#include <QDateTime>
#include <functional>
#include <memory>
#include <utility>

#include "ui/EditForm.h"

class TDmAgenda;

namespace Ui {
class TFCad_Compromissos;
}

// The edit form of an appointment: its text, day, time and observation. A new one is
// proposed on the day the agenda shows.
class TFCad_Compromissos : public EditForm {
  Q_OBJECT
 public:
  TFCad_Compromissos(const Station& station, TDmAgenda& agenda, std::function<QDate()> dayOnScreen,
                     QWidget* parent = nullptr);
  ~TFCad_Compromissos() override;

  void Carrega_Campos(bool externo, int key, const db::Values& values) override;
  void Limpa_Campos() override;
  db::Values fieldValues() const override;

  // The time typed, invalid unless it reads hh:nn as a time of the day.
  QTime hora() const;

 protected:
  bool validate() override;
  QString successMessage() const override;

 private:
  TDmAgenda& agenda_;
  std::function<QDate()> dayOnScreen_;
  std::unique_ptr<Ui::TFCad_Compromissos> ui_;
};
