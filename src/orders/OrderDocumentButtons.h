#pragma once

#include <QObject>
#include <QString>
#include <memory>

struct OrderContext;
class OrderDocument;
class QAbstractButton;
class RegisterListPanel;

// "&Imprimir" and "Enviar &Pedido" of the orders panel: the selected order's document shown in
// the print preview, or attached (as HTML or PDF, as configured) to a new message to its
// represented company.
class OrderDocumentButtons : public QObject {
  Q_OBJECT
 public:
  OrderDocumentButtons(const OrderContext& ctx, RegisterListPanel& panel, QAbstractButton* print,
                       QAbstractButton* send);
  ~OrderDocumentButtons() override;

  // "&Imprimir": the document in the program's print preview, from which the user prints or
  // saves a PDF; its HTML is written all the same.
  void BtImprimir2Click();
  // "Enviar &Pedido": the document attached to a message to the represented company.
  void BtImprimirClick();
  // Hands the message to the mail program; a result other than 0 is shown as an error.
  int SendMailMAPI(const QString& subject, const QString& body, const QString& recipient,
                   const QString& attachment);

 private:
  // The selected order's document, or empty when there is none or it failed (said so).
  QString generate();

  const OrderContext& ctx_;
  RegisterListPanel& panel_;
  std::unique_ptr<OrderDocument> document_;
};
