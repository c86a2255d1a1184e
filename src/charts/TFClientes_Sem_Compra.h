#pragma once

#include <QDate>
#include <QDialog>
#include <QVector>
#include <memory>

#include "charts/SalesFigures.h"

struct OrderContext;
class LapsedClientsList;
class TFCad_Clientes;
class TFImp_Historico;
namespace Ui {
class TFClientes_Sem_Compra;
}

// "Clientes sem compra": the clients whose last order (of one represented company or one
// seller, when chosen) is more than some days old, the longest ago first, with the day and
// total of that order. From it the register's own actions: alter the client, print the
// purchase history, the labels of a visit round and the listing.
class TFClientes_Sem_Compra : public QDialog {
  Q_OBJECT
 public:
  explicit TFClientes_Sem_Compra(const OrderContext& ctx, QWidget* parent = nullptr);
  ~TFClientes_Sem_Compra() override;

  // The day the days are counted to; today unless set.
  void setToday(const QDate& today) { today_ = today; }

  // On opening: 60 days, nothing chosen, listed.
  void FormShow();
  void BtAtualizarClick();
  // The selected client's form, to alter (to view on a notebook).
  void BtAlterarClick();
  // The selected client's purchase history, over a period asked first.
  void BtHistoricoClick();
  // The labels and the listing of every client listed.
  void BtEtiquetasClick();
  void BtListagemClick();

  const QVector<charts::LapsedClient>& clients() const { return clients_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QDate today() const { return today_.isValid() ? today_ : QDate::currentDate(); }
  void fillGrid();
  int selectedClient() const;  // -1 when none
  // The register's list of the clients shown, for the register's printing; false when empty.
  bool listForPrinting();

  const OrderContext& ctx_;
  std::unique_ptr<Ui::TFClientes_Sem_Compra> ui_;
  QDate today_;
  bool lookupsSet_ = false;
  QVector<charts::LapsedClient> clients_;
  LapsedClientsList* list_ = nullptr;
  TFCad_Clientes* form_ = nullptr;        // created on first use
  TFImp_Historico* historico_ = nullptr;  // created on first use
};
