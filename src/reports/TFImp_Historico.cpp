/*
 * Checks the two typed dates, prints the purchase history of the client on the list's current row
 * and closes the dialog as accepted. Showing the dialog leads through showEvent to FormShow, which
 * puts the focus on the first date. A blank date passes the check and leaves its side of the
 * period open.
 */
#include "reports/TFImp_Historico.h"

#include <QShowEvent>

#include "db/DataModule.h"
#include "reports/TQrHistorico_Compras2.h"
#include "ui/TFUtil.h"
#include "ui_TFImp_Historico.h"

TFImp_Historico::TFImp_Historico(db::DataModule& clientes, QWidget* parent)
    : QDialog(parent), clientes_(clientes), ui_(std::make_unique<Ui::TFImp_Historico>()) {
  ui_->setupUi(this);
  connect(ui_->BtImprimir, &QAbstractButton::clicked, this, &TFImp_Historico::BtImprimirClick);
  connect(ui_->BtVoltar, &QAbstractButton::clicked, this, &TFImp_Historico::BtVoltarClick);
}

TFImp_Historico::~TFImp_Historico() = default;

void TFImp_Historico::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored from the task bar: what was typed stays
  FormShow();
}

void TFImp_Historico::FormShow() {
  TFUtil::Coloca_KeyDown(this, ui_->EdData1);
  ui_->EdData1->setFocus(Qt::OtherFocusReason);
}

void TFImp_Historico::BtImprimirClick() {
  // A date half typed or not in the calendar would silently widen the period.
  for (DateField* field : {ui_->EdData1, ui_->EdData2})
    if (TFUtil::Mensagem(!field->isBlank() && !field->hasDate(),
                         QStringLiteral("Você deve informar uma data válida."), field,
                         TFUtil::Kind::Information))
      return;
  // With no clients listed there is no current key to print for, so the dialog stays open.
  if (clientes_.listEmpty()) return;
  const int client = clientes_.currentKey();
  TQrHistorico_Compras2::Imprime(clientes_.workingDatabase().Trans, client, ui_->EdData1->date(),
                                 ui_->EdData2->date(), this);
  // The dialog closes after printing; the early returns above keep it open with the typed dates.
  accept();
}
