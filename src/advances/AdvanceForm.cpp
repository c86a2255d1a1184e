/*
 * Edits one advance, with everything that differs between the two kinds taken from an AdvanceKind.
 * The counterpart, value and observation travel through the base class's column bindings, while
 * the date is moved by hand in Carrega_Campos() and fieldValues(). The counterpart list is
 * attached once, by whichever comes first of showing the form and loading a record. The context
 * and the kind are held by reference, so both must outlive the form.
 */
#include "advances/AdvanceForm.h"

#include <QDate>

#include "advances/AdvanceKind.h"
#include "advances/AdvanceModule.h"
#include "advances/AdvancesContext.h"
#include "ui/TFUtil.h"
#include "ui_AdvanceForm.h"

namespace {

// validate() reads a true result as a failed check.
bool information(bool condition, const QString& text, QWidget* control) {
  return TFUtil::Mensagem(condition, text, control, TFUtil::Kind::Information);
}

}  // namespace

// The base class needs the module before ctx_ and kind_ are initialised, so it is fetched through
// the parameters.
AdvanceForm::AdvanceForm(const AdvancesContext& ctx, const AdvanceKind& kind, QWidget* parent)
    : EditForm(ctx.station, kind.module(ctx), parent),
      ctx_(ctx),
      kind_(kind),
      ui_(std::make_unique<Ui::AdvanceForm>()) {
  ui_->setupUi(this);
  ui_->LbContraparte->setText(kind.formLabel);
  ui_->BtNova_Contraparte->setToolTip(kind.insertHint);
  ui_->BtAlterar_Contraparte->setToolTip(kind.alterHint);
  setUpForm(ui_->Btconfirma, ui_->BtVoltar, ui_->EdContraparte);
  // These names are the keys of the values exchanged with the module. EdData has no binding, so a
  // change to how "data" is handled must be made on both the load and the save side.
  bind(ui_->EdContraparte, kind.counterpartColumn);
  bind(ui_->EdValor, "valor");
  bind(ui_->EdObs, "obs");
  connect(ui_->BtNova_Contraparte, &QAbstractButton::clicked, this,
          [this] { openFormToInsert(counterpartForm(), *ui_->EdContraparte); });
  connect(ui_->BtAlterar_Contraparte, &QAbstractButton::clicked, this,
          [this] { openFormToAlter(counterpartForm(), *ui_->EdContraparte, false); });
}

AdvanceForm::~AdvanceForm() = default;

void AdvanceForm::showEvent(QShowEvent* event) {
  // The lookup is bound to its list when the form first shows.
  if (!lookupSet_) {
    ui_->EdContraparte->setLookup(&kind_.counterparts(ctx_));
    lookupSet_ = true;
  }
  EditForm::showEvent(event);
}

EditForm& AdvanceForm::counterpartForm() {
  // The form is created with this one as its parent, which owns it; the raw pointer only remembers
  // it for the next click.
  if (!counterpartForm_) counterpartForm_ = kind_.makeCounterpartForm(ctx_, this);
  return *counterpartForm_;
}

void AdvanceForm::Carrega_Campos(bool externo, int key, const db::Values& values) {
  // A record can be loaded before the form first shows, so the lookup gets its list before the
  // base class fills in the counterpart.
  if (!lookupSet_) {
    ui_->EdContraparte->setLookup(&kind_.counterparts(ctx_));
    lookupSet_ = true;
  }
  EditForm::Carrega_Campos(externo, key, values);
  const QVariant date = values.value("data");
  // The column may arrive as a plain date or as a date with time; only the day reaches the field.
  // A null value takes the second path and gives an invalid date.
  ui_->EdData->setDate(date.typeId() == QMetaType::QDate ? date.toDate()
                                                         : date.toDateTime().date());
}

void AdvanceForm::Limpa_Campos() {
  EditForm::Limpa_Campos();
  ui_->EdData->setDate(QDate::currentDate());
  ui_->EdContraparte->setFocus(Qt::OtherFocusReason);
}

db::Values AdvanceForm::fieldValues() const {
  db::Values values = EditForm::fieldValues();
  values.insert("data", ui_->EdData->date());
  return values;
}

bool AdvanceForm::validate() {
  // The && chain stops at the first failed check, so one message appears at a time, in the order
  // counterpart, value, date.
  return !information(ui_->EdContraparte->currentText().trimmed().isEmpty(),
                      kind_.missingCounterpart, ui_->EdContraparte) &&
         !information(ui_->EdValor->value() == 0,
                      QStringLiteral("Você deve especificar o valor do adiantamento."),
                      ui_->EdValor) &&
         !information(!ui_->EdData->hasDate(),
                      QStringLiteral("Você deve informar a data do adiantamento."), ui_->EdData);
}

QString AdvanceForm::successMessage() const {
  return QStringLiteral("Adiantamento cadastrado com sucesso.");
}
