#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

struct OrderContext;
class OrderDocument;
class QAbstractButton;
class QProgressDialog;
class TFrPedidos;

// "Enviar &Listados" of the orders panel: every order the list shows under its filter (a
// day's orders, say) goes to its represented company, one message per company with all of
// that company's orders attached (as HTML or PDF, as configured). A company without an
// e-mail gets nothing; a company whose hand-off fails is named and the others still go.
class OrderBatchMail : public QObject {
  Q_OBJECT
 public:
  OrderBatchMail(const OrderContext& ctx, TFrPedidos& panel, QAbstractButton* button);
  ~OrderBatchMail() override;

  void BtEnviar_ListadosClick();

  static inline const QString kSubject = QStringLiteral("Pedidos de Compra");

 private:
  QProgressDialog& progress();

  const OrderContext& ctx_;
  TFrPedidos& panel_;
  std::unique_ptr<OrderDocument> document_;
  QPointer<QProgressDialog> progress_;
};
