#include "app/TFOpcoes.h"

#include <QShowEvent>

#include "app/AppObjects.h"
#include "app/TFPrincipal.h"
#include "db/TDmOpcoes.h"
#include "ui/TFUtil.h"
#include "ui_TFOpcoes.h"

TFOpcoes::TFOpcoes(AppObjects& app, QWidget* parent)
    : QDialog(parent), app_(app), ui_(std::make_unique<Ui::TFOpcoes>()) {
  ui_->setupUi(this);
  connect(ui_->Btconfirma, &QPushButton::clicked, this, &TFOpcoes::BtconfirmaClick);
  connect(ui_->BtVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

TFOpcoes::~TFOpcoes() = default;

void TFOpcoes::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored from the task bar: what was typed stays
  FormShow();
}

void TFOpcoes::FormShow() {
  TFUtil::Coloca_KeyDown(this, ui_->Ckmultiplicar);
  // No server-only button here: a notebook may change the option in its own database.
  if (TFPrincipal* principal = app_.principal()) principal->carrega_config_note(this);
  ui_->Ckmultiplicar->setChecked(app_.station().packaging);
}

void TFOpcoes::BtconfirmaClick() {
  using Kind = DialogService::Kind;
  if (DialogService::instance().message(Kind::Confirmation, TFUtil::titleOf(Kind::Confirmation),
                                        QStringLiteral("Você realmente deseja alterar esta opção?"),
                                        DialogService::Buttons::YesNo,
                                        this) != DialogService::Button::Yes)
    return;
  const bool value = ui_->Ckmultiplicar->isChecked();
  // A database error leaves here: the station's copy stays as it was and the window open.
  app_.opcoes()->Altera_Embalagem(value);
  app_.station().packaging = value;
  accept();
}
