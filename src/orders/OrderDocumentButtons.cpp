/*
 * Turns a click on either button into the selected order's document, made afresh each time through
 * OrderDocument, then previewed or mailed. Both click handlers call generate() first and stop on
 * an empty path, which means no order or a failure already shown. The preview reads the pages that
 * call left in document_, and the mail needs the file it wrote, so neither step may come before
 * it.
 */
#include "orders/OrderDocumentButtons.h"

#include <QAbstractButton>
#include <exception>

#include "db/DbError.h"
#include "db/Station.h"
#include "db/WorkingDatabase.h"
#include "orders/OrderAttachment.h"
#include "orders/OrderContext.h"
#include "orders/OrderDocument.h"
#include "orders/OrderFolder.h"
#include "orders/TDmPedidos.h"
#include "print/PageModelBuilder.h"
#include "ui/DialogService.h"
#include "ui/ListGrid.h"
#include "ui/RegisterListPanel.h"
#include "ui/ShellService.h"
#include "ui/TFUtil.h"

namespace {

void showError(const QString& text, QWidget* parent) {
  DialogService::instance().message(DialogService::Kind::Error,
                                    TFUtil::titleOf(DialogService::Kind::Error), text,
                                    DialogService::Buttons::Ok, parent);
}

const QString kSubject = QStringLiteral("Pedido de Compra");

}  // namespace

// The panel is also the QObject parent and so deletes this object. The context is kept by
// reference and must outlive it.
OrderDocumentButtons::OrderDocumentButtons(const OrderContext& ctx, RegisterListPanel& panel,
                                           QAbstractButton* print, QAbstractButton* send)
    : QObject(&panel),
      ctx_(ctx),
      panel_(panel),
      document_(std::make_unique<OrderDocument>(ctx, &panel)) {
  connect(print, &QAbstractButton::clicked, this, &OrderDocumentButtons::BtImprimir2Click);
  connect(send, &QAbstractButton::clicked, this, &OrderDocumentButtons::BtImprimirClick);
}

// Defined here, where OrderDocument is complete, because the header only declares it and
// unique_ptr needs the full type to delete it.
OrderDocumentButtons::~OrderDocumentButtons() = default;

QString OrderDocumentButtons::generate() {
  const db::Values order = panel_.dataModule().currentRow();
  const int code = order.value(QStringLiteral("cod_pedido")).toInt();
  // A row without a usable cod_pedido reads as 0 and ends here with no message.
  if (code <= 0) return {};
  QString path;
  try {
    path = document_->gera_HTM_pedido(code, order.value(QStringLiteral("micro")).toString());
  } catch (const db::DbError& e) {
    showError(e.text(), &panel_);
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()), &panel_);
  }
  // Reached after a failure too, since both handlers above fall through with path still empty, so
  // the grid gets the focus back either way.
  if (ListGrid* grid = panel_.grid()) grid->setFocus();
  return path;
}

void OrderDocumentButtons::BtImprimir2Click() {
  const QString path = generate();
  if (path.isEmpty()) return;
  DialogService::instance().preview(std::make_shared<print::PageModelBuilder>(document_->pages()),
                                    &panel_);
}

void OrderDocumentButtons::BtImprimirClick() {
  const QString path = generate();
  if (path.isEmpty()) return;
  const db::Values order = panel_.dataModule().currentRow();
  try {
    const QString attachment =
        orders::anexo_pedido(ctx_.pedidos.workingDatabase().Trans) == orders::AttachAs::Pdf
            ? orders::pdfPath(ctx_.station.dataFolder,
                              order.value(QStringLiteral("cod_pedido")).toInt(),
                              order.value(QStringLiteral("micro")).toString())
            : path;
    SendMailMAPI(kSubject, kSubject, order.value(QStringLiteral("email")).toString(), attachment);
  } catch (...) {
    showError(QStringLiteral("Erro ao criar e-mail."), &panel_);
  }
}

// A non-zero result is shown here and returned, not thrown, so the catch in BtImprimirClick sees
// exceptions only and does not add a second message.
int OrderDocumentButtons::SendMailMAPI(const QString& subject, const QString& body,
                                       const QString& recipient, const QString& attachment) {
  const int result =
      ShellService::instance().sendMail(subject, body, recipient.trimmed(), attachment, &panel_);
  if (result != 0) showError(QStringLiteral("Erro ao enviar e-mail (%1).").arg(result), &panel_);
  return result;
}
