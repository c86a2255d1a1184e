#include "ui/EditForm.h"

#include <QAbstractButton>
#include <QShowEvent>
#include <QToolButton>

#include "db/DbError.h"
#include "db/RowCheck.h"
#include "db/Station.h"
#include "ui/ControlMark.h"
#include "ui/DialogService.h"
#include "ui/LookupChooser.h"
#include "ui/MaskedField.h"
#include "ui/NumberField.h"
#include "ui/TFUtil.h"
#include "ui/TextField.h"

EditForm::EditForm(const Station& station, db::DataModule& module, QWidget* parent)
    : QDialog(parent), station_(station), module_(module) {}

QString EditForm::captionOf(Mode mode) {
  switch (mode) {
    case Mode::Insert:
      return QStringLiteral("&Inserir");
    case Mode::Alter:
      return QStringLiteral("&Alterar");
    case Mode::View:
      break;
  }
  return QStringLiteral("&Ok");
}

void EditForm::setUpForm(QAbstractButton* confirm, QAbstractButton* cancel, QWidget* firstField,
                         TextField* city, TextField* state) {
  confirm_ = confirm;
  first_ = firstField;
  city_ = city;
  state_ = state;
  confirm_->setText(captionOf(mode_));
  // Writing changes a register: disabled on a notebook.
  setMark(confirm_, ControlMark::ServerOnly);
  connect(confirm_, &QAbstractButton::clicked, this, &EditForm::BtconfirmaClick);
  connect(cancel, &QAbstractButton::clicked, this, &EditForm::BtVoltarClick);
  // The small new and alter buttons beside a lookup are for the mouse: Tab and Enter go
  // from the lookup straight to the next field.
  for (QToolButton* button : findChildren<QToolButton*>()) button->setFocusPolicy(Qt::NoFocus);
}

void EditForm::bind(QWidget* field, const QString& column) { fields_.append({field, column}); }

void EditForm::setMode(Mode mode) {
  mode_ = mode;
  confirm_->setText(captionOf(mode));
}

void EditForm::Carrega_Campos(bool externo, int key, const db::Values& values) {
  for (const auto& [field, column] : fields_) {
    const QVariant v = values.value(column);
    if (auto* number = qobject_cast<NumberField*>(field)) {
      if (v.isNull())
        number->clear();
      else
        number->setValue(v.toDouble());
    } else if (auto* lookup = qobject_cast<LookupChooser*>(field)) {
      lookup->setKey(v.isNull() ? -1 : v.toInt());
    } else if (auto* line = qobject_cast<QLineEdit*>(field)) {
      line->setText(v.toString());
    }
  }
  externo_ = externo;
  codigoAtual_ = key;
  loaded_ = values;
}

db::Values EditForm::fieldValues() const {
  db::Values values;
  for (const auto& [field, column] : fields_) {
    if (auto* number = qobject_cast<NumberField*>(field))
      values.insert(column, number->value());
    else if (auto* masked = qobject_cast<MaskedField*>(field))
      values.insert(column, masked->text());  // with the mask's literals and blanks
    else if (auto* lookup = qobject_cast<LookupChooser*>(field))
      values.insert(column, lookup->key());
    else if (auto* line = qobject_cast<QLineEdit*>(field))
      values.insert(column, line->text());
  }
  return values;
}

void EditForm::Limpa_Campos() {
  TFUtil::Limpa_Campos(this);
  if (city_) city_->setText(QStringLiteral("PORTO ALEGRE"));
  if (state_) state_->setText(QStringLiteral("RS"));
  codigoAtual_ = -1;
  loaded_ = db::Values();
  if (first_) first_->setFocus(Qt::OtherFocusReason);
}

void EditForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window system shows a window again when it is restored from the task bar: that is no
  // new opening, and what was typed stays.
  if (!event->spontaneous()) FormShow();
}

void EditForm::FormShow() {
  TFUtil::Coloca_KeyDown(this, first_);
  applyNotebookRule(station_, this);
  gravou_ = false;
  savedKey_ = -1;
  if (inserting()) Limpa_Campos();
  if (first_) first_->setFocus(Qt::OtherFocusReason);
}

void EditForm::BtconfirmaClick() {
  if (viewing()) {
    close();
    return;
  }
  // A number its field refuses (no number, outside its range) stops the save at that field.
  for (const auto& [field, column] : fields_) {
    auto* number = qobject_cast<NumberField*>(field);
    if (number && number->isEnabled() && !number->check()) return;
  }
  if (!validate()) return;
  const bool alter = !inserting();
  try {
    savedKey_ =
        alter ? module_.alterIfUnchanged(!externo_, true, fieldValues(), codigoAtual_, loaded_)
              : module_.insertOrAlter(!externo_, true, fieldValues(), codigoAtual_, false);
  } catch (const db::RowChanged& change) {
    if (reloadAfterChange(change)) {
      // The stored values over the loaded ones: columns of other tables stay as listed.
      db::Values stored = loaded_;
      for (auto it = change.current().begin(); it != change.current().end(); ++it)
        stored.insert(it.key(), it.value());
      Carrega_Campos(externo_, codigoAtual_, stored);
    }
    return;
  } catch (const db::DbError& e) {
    // The message names the field; the cursor goes to it.
    for (const auto& [field, column] : fields_)
      if (!e.field().isEmpty() && column.compare(e.field(), Qt::CaseInsensitive) == 0)
        field->setFocus(Qt::OtherFocusReason);
    throw;
  }
  gravou_ = true;  // only once the row is written and committed
  written(savedKey_, alter);
  if (alter) {
    accept();
    return;
  }
  DialogService::instance().message(DialogService::Kind::Information,
                                    TFUtil::titleOf(DialogService::Kind::Information),
                                    successMessage(), DialogService::Buttons::Ok, this);
  if (externo_)
    accept();
  else
    Limpa_Campos();  // the next record can be typed at once
}

bool EditForm::reloadAfterChange(const db::RowChanged& change) {
  using DS = DialogService;
  if (change.deleted()) {
    DS::instance().message(DS::Kind::Warning, TFUtil::titleOf(DS::Kind::Warning), change.text(),
                           DS::Buttons::Ok, this);
    return false;
  }
  const bool reload =
      DS::instance().message(
          DS::Kind::Confirmation, TFUtil::titleOf(DS::Kind::Confirmation),
          change.text() + QStringLiteral("\n\nDeseja carregar o registro como está gravado "
                                         "agora? Os valores digitados aqui serão descartados."),
          DS::Buttons::YesNo, this) == DS::Button::Yes;
  // The record shows anew: the keys start again at its first field, as when it was opened.
  if (reload && first_) first_->setFocus(Qt::OtherFocusReason);
  return reload;
}

void applyNotebookRule(const Station& station, QWidget* window) {
  if (!station.notebook || !window) return;
  disableServerOnlyButtons(window);
}

void openFormToInsert(EditForm& target, LookupChooser& lookup) {
  const int previous = lookup.key();
  target.setMode(EditForm::Mode::Insert);
  target.setExterno(true);
  target.exec();
  int key = previous;
  if (target.Gravou())
    key = target.savedKey() != -1 ? target.savedKey() : target.dataModule().Get_Max();
  lookup.setKey(key);
  lookup.setFocus(Qt::OtherFocusReason);
}

void openFormToAlter(EditForm& target, LookupChooser& lookup, bool externo) {
  const int key = lookup.key();
  if (key == -1) return;
  // The chosen record alone, as stored now.
  const std::optional<db::Values> row = target.dataModule().record(key);
  target.setMode(target.station().notebook ? EditForm::Mode::View : EditForm::Mode::Alter);
  target.Carrega_Campos(externo, key, row.value_or(db::Values()));
  target.exec();
  lookup.setKey(key);
  lookup.setFocus(Qt::OtherFocusReason);
}
