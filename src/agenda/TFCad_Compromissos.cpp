/*
 * Moves an appointment record between the database values and the form's widgets, and checks what
 * was typed before it is saved. The appointment text is bound by name and left to EditForm, while
 * day, time and observation are carried by hand, so Carrega_Campos and fieldValues must stay
 * mirror images. The single "data" value is split over two widgets on loading and joined again
 * through hora().
 */
#include "agenda/TFCad_Compromissos.h"

#include "agenda/TDmAgenda.h"
#include "ui/TFUtil.h"
#include "ui_TFCad_Compromissos.h"

TFCad_Compromissos::TFCad_Compromissos(const Station& station, TDmAgenda& agenda,
                                       std::function<QDate()> dayOnScreen, QWidget* parent)
    : EditForm(station, agenda, parent),
      agenda_(agenda),
      dayOnScreen_(std::move(dayOnScreen)),
      ui_(std::make_unique<Ui::TFCad_Compromissos>()) {
  ui_->setupUi(this);
  setUpForm(ui_->Btconfirma, ui_->BtVoltar, ui_->EdCompromisso);
  bind(ui_->EdCompromisso, "compromisso");
}

TFCad_Compromissos::~TFCad_Compromissos() = default;

void TFCad_Compromissos::Carrega_Campos(bool externo, int key, const db::Values& values) {
  EditForm::Carrega_Campos(externo, key, values);
  const QDateTime when = values.value("data").toDateTime();
  ui_->EdData->setDate(when.date());
  if (when.isValid())
    ui_->EdHora->setText(when.time().toString(QStringLiteral("hh:mm")));
  else
    ui_->EdHora->clear();
  ui_->EdObs->setText(values.value("obs").toString());
}

// The day is proposed after the base class has done its own clearing; without a dayOnScreen_
// function the date stays as that call left it.
void TFCad_Compromissos::Limpa_Campos() {
  EditForm::Limpa_Campos();
  if (dayOnScreen_) ui_->EdData->setDate(dayOnScreen_());
}

QTime TFCad_Compromissos::hora() const {
  return QTime::fromString(ui_->EdHora->text(), QStringLiteral("hh:mm"));
}

db::Values TFCad_Compromissos::fieldValues() const {
  db::Values values = EditForm::fieldValues();
  // Qt turns an invalid time beside a valid date into midnight, so a typed "25:10" would become
  // 00:00 here if validate() had not refused it.
  values.insert("data", QDateTime(ui_->EdData->date(), hora()));
  values.insert("obs", ui_->EdObs->text());
  return values;
}

// The first failed check ends the method. The lookup of taken times comes last because it needs a
// date and a time already known to be valid.
bool TFCad_Compromissos::validate() {
  using Kind = TFUtil::Kind;
  if (TFUtil::Mensagem(ui_->EdCompromisso->text().trimmed().isEmpty(),
                       QStringLiteral("Você deve informar o compromisso."), ui_->EdCompromisso,
                       Kind::Information))
    return false;
  if (TFUtil::Mensagem(!ui_->EdData->hasDate(), QStringLiteral("Você digitou uma data inválida."),
                       ui_->EdData, Kind::Information))
    return false;
  if (TFUtil::Mensagem(!hora().isValid(), QStringLiteral("Você digitou uma hora inválida."),
                       ui_->EdHora, Kind::Information))
    return false;
  // Two appointments at one time are refused; a free slot there is no appointment.
  if (inserting() &&
      TFUtil::Mensagem(
          agenda_.Verifica_Data_Com_Compromisso(QDateTime(ui_->EdData->date(), hora())),
          QStringLiteral("Já existe um compromisso marcado para este horário."), ui_->EdHora,
          Kind::Information))
    return false;
  return true;
}

QString TFCad_Compromissos::successMessage() const {
  return QStringLiteral("Compromisso cadastrado com sucesso.");
}
