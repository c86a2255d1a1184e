/*
 * Shows either the slots of one calendar day or the result of a search, and opens the edit form,
 * the options dialog and the printed list from there. Changes of day pass through mostraDia(),
 * which aligns the month, year and calendar widgets and then has Verifica_Dia() create the slots
 * before the list is refreshed. The calendar widget itself holds the current day, and
 * buildFilter() reads it, so slots and list refer to the same date.
 */
#include "agenda/TFrAgenda.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QScopedValueRollback>
#include <QSpinBox>

#include "agenda/TDmAgenda.h"
#include "agenda/TFCad_Compromissos.h"
#include "agenda/TFOpcoes_Agenda.h"
#include "agenda/TQrAgenda.h"
#include "db/Station.h"
#include "registers/RegisterParts.h"
#include "ui/DateField.h"
#include "ui/ListGrid.h"
#include "ui_TFrAgenda.h"

TFrAgenda::TFrAgenda(const Station& station, TDmAgenda& agenda, QWidget* parent)
    : RegisterListPanel(station, agenda, parent),
      agenda_(agenda),
      ui_(std::make_unique<Ui::TFrAgenda>()) {
  ui_->setupUi(this);
  GridColumn data = registers::textColumn("data", "Data", 110);
  data.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
  // In this column format mm is the month and nn the minutes, unlike the Qt pattern "hh:mm" of the
  // edit form.
  data.format = QStringLiteral("dd/mm/yyyy hh:nn");
  setUpPanel(ui_->GrProces, ui_->LbTotal,
             {data, registers::textColumn("compromisso", "Compromisso", 500)}, ui_->BtInserir,
             ui_->BtAlterar, ui_->BtExcluir);
  for (QLineEdit* field :
       {static_cast<QLineEdit*>(ui_->EdCompromisso), static_cast<QLineEdit*>(ui_->EdData1),
        static_cast<QLineEdit*>(ui_->EdData2)})
    addTextFilter(field);
  ui_->PnPesquisa->hide();
  // A day typed into the calendar stays within the days the database can hold.
  ui_->Calendario->setDateRange(DateField::firstDate(), DateField::lastDate());
  // The handlers are connected after the date range is set, so a selection change caused by the
  // range does not load a day. The first day is loaded by inicializa().
  connect(ui_->RbCalendario, &QAbstractButton::toggled, this, &TFrAgenda::modeChosen);
  connect(ui_->CbMes, &QComboBox::currentIndexChanged, this, &TFrAgenda::monthOrYearChosen);
  connect(ui_->EdAno, &QSpinBox::valueChanged, this, &TFrAgenda::monthOrYearChosen);
  connect(ui_->Calendario, &QCalendarWidget::selectionChanged, this, &TFrAgenda::calendarChosen);
  connect(ui_->BtHoje, &QAbstractButton::clicked, this, &TFrAgenda::BtHojeClick);
  connect(ui_->BtRenovar, &QAbstractButton::clicked, this, &TFrAgenda::BtRenovarClick);
  connect(ui_->BtConfig, &QAbstractButton::clicked, this, &TFrAgenda::BtConfigClick);
  connect(ui_->BtImprimir, &QAbstractButton::clicked, this, &TFrAgenda::BtImprimirClick);
}

TFrAgenda::~TFrAgenda() = default;

void TFrAgenda::inicializa() {
  if (!shownOnce_) {
    shownOnce_ = true;
    mostraDia(QDate::currentDate());
    return;
  }
  refresh();
}

QDate TFrAgenda::dia() const { return ui_->Calendario->selectedDate(); }

void TFrAgenda::mostraDia(const QDate& day) {
  {
    // Each setter below can emit a change signal that leads back here. Going from 15 January 2024
    // to 20 March 2025, the month change alone would otherwise show 1 March 2024 and create slots
    // for a day nobody chose. The guard ends with this block, before the day is loaded.
    const QScopedValueRollback guard(syncing_, true);
    ui_->CbMes->setCurrentIndex(day.month() - 1);
    ui_->EdAno->setValue(day.year());
    ui_->Calendario->setSelectedDate(day);
  }
  Verifica_Dia();
}

void TFrAgenda::Verifica_Dia() {
  agenda_.Cria_Horarios(dia());
  refresh();
}

void TFrAgenda::monthOrYearChosen() {
  if (syncing_) return;
  // The index counts from 0, so no choice (-1) becomes month 0 and is ignored. Day 1 is used
  // because it exists in every month, whereas keeping the 31st would fail for June.
  const int month = ui_->CbMes->currentIndex() + 1;
  if (month < 1) return;
  mostraDia(QDate(ui_->EdAno->value(), month, 1));
}

void TFrAgenda::calendarChosen() {
  if (syncing_) return;
  // Passing the calendar's own day back through mostraDia() brings the month and year fields along
  // when the chosen day lies in another month.
  mostraDia(dia());
}

void TFrAgenda::modeChosen() {
  // Only the panels change; the list follows at the next refresh.
  ui_->PnCalendario->setVisible(!searching());
  ui_->PnPesquisa->setVisible(searching());
}

bool TFrAgenda::searching() const { return ui_->RbPesquisa->isChecked(); }

QString TFrAgenda::buildFilter() const {
  AgendaFilter filter;
  if (!searching()) {
    filter.day = dia();
  } else {
    filter.compromisso = ui_->EdCompromisso->text();
    // An end of the period without a date stays unset in the filter, so either date may be given
    // alone.
    if (ui_->EdData1->hasDate()) filter.from = ui_->EdData1->date();
    if (ui_->EdData2->hasDate()) filter.to = ui_->EdData2->date();
  }
  return agenda_.listFilter(filter);
}

TFCad_Compromissos& TFrAgenda::form() {
  // Created at first use and then reused; as a child of this panel it is deleted with it. The form
  // gets a function instead of a date so that each new appointment takes the day the calendar
  // holds at that moment.
  if (!form_)
    form_ = new TFCad_Compromissos(
        station(), agenda_, [this] { return dia(); }, this);
  return *form_;
}

EditForm& TFrAgenda::editForm() { return form(); }

TFOpcoes_Agenda& TFrAgenda::opcoes() {
  if (!opcoes_) opcoes_ = new TFOpcoes_Agenda(station(), agenda_, this);
  return *opcoes_;
}

QString TFrAgenda::deleteConfirmation() const {
  return QStringLiteral("Você realmente deseja excluir este compromisso?");
}

void TFrAgenda::BtRenovarClick() {
  // In search mode the calendar is hidden, so the day to be emptied would not be visible to the
  // user.
  if (searching()) return;
  if (!confirm(QStringLiteral("Essa operação excluirá todos os compromissos marcados neste dia. "
                              "Você realmente deseja excluí-los?")))
    return;
  agenda_.Renovar_Dia(dia());
  // Must follow Renovar_Dia(): it asks for the day's slots again and refreshes the list.
  Verifica_Dia();
}

void TFrAgenda::BtConfigClick() { opcoes().exec(); }

void TFrAgenda::BtImprimirClick() {
  if (listEmpty()) return;
  TQrAgenda::Imprime(agenda_.listedRows(), this);
  ui_->GrProces->followQuery();
}
