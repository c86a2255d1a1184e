/*
 * Edits the slot interval and the start and end times of one weekday, and writes them to that
 * weekday or to the whole week. Choosing a weekday reloads the other lists from the agenda module,
 * and both apply buttons go through validate() and then shownOptions(). A list without a choice
 * (index -1) stands for a missing value: loading can produce it, and validate() refuses to save
 * it.
 */
#include "agenda/TFOpcoes_Agenda.h"

#include <QShowEvent>

#include <utility>

#include "agenda/TDmAgenda.h"
#include "db/Schema.h"
#include "ui/DialogService.h"
#include "ui/EditForm.h"
#include "ui/TFUtil.h"
#include "ui_TFOpcoes_Agenda.h"

namespace {

// Pads with a zero to two places: 5 gives "05" and 23 stays "23".
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Chooses `value` when the list holds it, else leaves the list without a choice.
void chooseOrEmpty(ChoiceList* list, int value) {
  // findData() returns -1 for a value that is not listed, and index -1 clears the choice. A stored
  // minute of 7, for example, is not among 0, 5, ... 55, so the list shows nothing and validate()
  // asks for a minute before saving.
  const int index = list->findData(value);
  list->setCurrentIndex(index);
}

}  // namespace

TFOpcoes_Agenda::TFOpcoes_Agenda(const Station& station, TDmAgenda& agenda, QWidget* parent)
    : QDialog(parent),
      station_(station),
      agenda_(agenda),
      ui_(std::make_unique<Ui::TFOpcoes_Agenda>()) {
  ui_->setupUi(this);
  // The weekday key serves as both text and data, so code() later returns the very key that
  // Le_Opcoes and Grava_Opcoes are given.
  for (const QString& dia : db::schema::weekdayKeys()) ui_->CbDia->addChoice(dia, dia);
  ui_->CbDia->setCurrentIndex(0);
  const std::pair<const char*, int> intervals[] = {
      {"10 min", 10}, {"15 min", 15}, {"20 min", 20}, {"30 min", 30}, {"1 hora", 60}};
  for (const auto& [text, minutes] : intervals)
    ui_->CbIntervalo->addChoice(QString::fromLatin1(text), minutes);
  ui_->CbIntervalo->setCurrentIndex(0);
  for (ChoiceList* hour : {ui_->CbHora_Inicial, ui_->CbHora_Final})
    for (int h = 0; h <= 23; ++h) hour->addChoice(twoDigits(h), h);
  for (ChoiceList* minute : {ui_->CbMin_Inicial, ui_->CbMin_Final})
    for (int m = 0; m <= 55; m += 5) minute->addChoice(twoDigits(m), m);
  // Connected only after the lists are filled: adding choices and setting the index can change the
  // current weekday, and that would read the agenda while the dialog is still being built. The
  // first load is left to showEvent().
  connect(ui_->CbDia, &QComboBox::currentIndexChanged, this, &TFOpcoes_Agenda::Carrega_Dia);
  connect(ui_->BtAplicar, &QAbstractButton::clicked, this, &TFOpcoes_Agenda::BtAplicarClick);
  connect(ui_->BtAplicar_Todos, &QAbstractButton::clicked, this,
          &TFOpcoes_Agenda::BtAplicar_TodosClick);
  connect(ui_->BtCancelar, &QAbstractButton::clicked, this, &QDialog::reject);
}

TFOpcoes_Agenda::~TFOpcoes_Agenda() = default;

void TFOpcoes_Agenda::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored from the task bar: what was typed stays
  TFUtil::Coloca_KeyDown(this, ui_->CbDia);
  applyNotebookRule(station_, this);
  // The dialog object can be shown again after a cancel, so the options are read anew here;
  // otherwise the values abandoned last time would still be in the lists.
  Carrega_Dia();
  ui_->CbDia->setFocus(Qt::OtherFocusReason);
}

void TFOpcoes_Agenda::Carrega_Dia() {
  if (ui_->CbDia->currentIndex() < 0) return;
  const std::optional<AgendaOptions> options = agenda_.Le_Opcoes(ui_->CbDia->code().toString());
  if (!options) {
    // A weekday without options makes no slots: nothing is shown chosen for it.
    for (ChoiceList* field : {ui_->CbIntervalo, ui_->CbHora_Inicial, ui_->CbMin_Inicial,
                              ui_->CbHora_Final, ui_->CbMin_Final})
      field->setCurrentIndex(-1);
    return;
  }
  if (options->intervalo <= 0)
    ui_->CbIntervalo->setCurrentIndex(-1);  // no interval, no slots: shown as none chosen
  else if (const int index = ui_->CbIntervalo->findData(options->intervalo); index >= 0)
    ui_->CbIntervalo->setCurrentIndex(index);
  chooseOrEmpty(ui_->CbHora_Inicial, options->hora_inicial);
  chooseOrEmpty(ui_->CbMin_Inicial, options->min_inicial);
  chooseOrEmpty(ui_->CbHora_Final, options->hora_final);
  chooseOrEmpty(ui_->CbMin_Final, options->min_final);
}

bool TFOpcoes_Agenda::validate() {
  using Kind = TFUtil::Kind;
  const std::pair<ChoiceList*, const char*> checks[] = {
      {ui_->CbHora_Inicial, "Você deve informar a hora inicial das consultas."},
      {ui_->CbMin_Inicial, "Você deve informar minuto inicial das consultas."},
      {ui_->CbHora_Final, "Você deve informar a hora final das consultas."},
      {ui_->CbMin_Final, "Você deve informar a minuto final das consultas."},
      {ui_->CbIntervalo, "Você deve informar o intervalo entre cada horário."},
  };
  // The table's order decides which message comes first, since the loop stops at the first list
  // without a choice. The messages hold accented letters, hence fromUtf8 rather than the
  // fromLatin1 used for the plain interval texts.
  for (const auto& [field, message] : checks)
    if (TFUtil::Mensagem(field->currentIndex() < 0, QString::fromUtf8(message), field,
                         Kind::Information))
      return false;
  return true;
}

// The values are matched to the fields of AgendaOptions by position: interval first, then start
// hour and minute, then end hour and minute. A day from 08:00 to 18:00 in steps of 30 minutes
// gives {30, 8, 0, 18, 0}. Reordering the fields of that struct would mix them up without a
// compile error.
AgendaOptions TFOpcoes_Agenda::shownOptions() const {
  return AgendaOptions{ui_->CbIntervalo->code().toInt(), ui_->CbHora_Inicial->code().toInt(),
                       ui_->CbMin_Inicial->code().toInt(), ui_->CbHora_Final->code().toInt(),
                       ui_->CbMin_Final->code().toInt()};
}

void TFOpcoes_Agenda::saved() {
  DialogService::instance().message(
      DialogService::Kind::Information, TFUtil::titleOf(DialogService::Kind::Information),
      QStringLiteral("Alterações efetuadas com sucesso."), DialogService::Buttons::Ok, this);
}

void TFOpcoes_Agenda::BtAplicarClick() {
  if (!validate()) return;
  agenda_.Grava_Opcoes(ui_->CbDia->code().toString(), shownOptions());
  saved();
}

void TFOpcoes_Agenda::BtAplicar_TodosClick() {
  if (!validate()) return;
  agenda_.Grava_Opcoes_Todos(shownOptions());
  saved();
  accept();
}
