/*
 * Asks at which label position printing starts. of() hands back one dialog per owner, so the same
 * widgets serve again and again; Pergunta_Posicao() therefore resets the field before it runs the
 * dialog, and showEvent() selects the value for overtyping. An event filter handles Enter and
 * Escape in the field.
 */
#include "labels/TFconfig_imp_etiquetas.h"

#include <QKeyEvent>
#include <QPointer>
#include <QShowEvent>

#include "ui/TFUtil.h"
#include "ui_TFconfig_imp_etiquetas.h"

TFconfig_imp_etiquetas::TFconfig_imp_etiquetas(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFconfig_imp_etiquetas>()) {
  ui_->setupUi(this);
  connect(ui_->BtImprimir, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
  // The spin field is left alone by the form's key conventions: Enter moves on from it here.
  ui_->EdPosicao->installEventFilter(this);
  TFUtil::Coloca_KeyDown(this, ui_->BtImprimir);
}

TFconfig_imp_etiquetas::~TFconfig_imp_etiquetas() = default;

TFconfig_imp_etiquetas& TFconfig_imp_etiquetas::of(QWidget* owner) {
  if (!owner) {
    static QPointer<TFconfig_imp_etiquetas> unowned;
    if (!unowned) unowned = new TFconfig_imp_etiquetas;  // lives until the program ends
    return *unowned;
  }
  // Direct children only: a dialog kept by a widget nested inside the owner belongs to that
  // widget.
  if (auto* kept = owner->findChild<TFconfig_imp_etiquetas*>(QString(), Qt::FindDirectChildrenOnly))
    return *kept;
  return *new TFconfig_imp_etiquetas(owner);
}

std::optional<int> TFconfig_imp_etiquetas::Pergunta_Posicao() {
  ui_->EdPosicao->setValue(1);
  if (exec() != QDialog::Accepted) return std::nullopt;
  return posicao();
}

void TFconfig_imp_etiquetas::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored from the task bar: what was typed stays
  // Typing replaces the 1 shown.
  ui_->EdPosicao->setFocus(Qt::OtherFocusReason);
  ui_->EdPosicao->selectAll();
}

int TFconfig_imp_etiquetas::posicao() const { return ui_->EdPosicao->value(); }

bool TFconfig_imp_etiquetas::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->EdPosicao && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Typed digits become the value now, before the focus moves, so posicao() reads what is on
      // screen.
      ui_->EdPosicao->interpretText();
      ui_->BtImprimir->setFocus(Qt::TabFocusReason);
      // Returning true ends the key here, so the same Enter cannot also press a default button.
      return true;
    }
    if (key == Qt::Key_Escape) {
      reject();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
