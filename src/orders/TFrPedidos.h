#pragma once

#include <QVariantMap>
#include <memory>

#include "orders/OrderContext.h"
#include "reports/OrderSelection.h"
#include "ui/RegisterListPanel.h"

namespace Ui {
class TFrPedidos;
}
class TFCad_Pedidos;

// The orders panel of the main window, shown at start-up: the orders matching the filters of
// " Pesquisa Seletiva " in one of four orders, their count, and the order operations.
class QMenu;

class TFrPedidos : public RegisterListPanel {
  Q_OBJECT
 public:
  explicit TFrPedidos(const OrderContext& ctx, QWidget* parent = nullptr);
  ~TFrPedidos() override;

  // The first time the order dates open on the current month; every time the list refreshes.
  void inicializa() override;
  void Atualiza_Pedidos();

  // The filter of the last refresh: its conditions and the values bound to them. The
  // commission and history reports select their orders with it.
  const QString& currentFilter() const { return filter(); }
  const QVariantMap& currentFilterValues() const { return filterValues_; }

  // The commission and history reports over the orders the list selects.
  void BtComissoesClick();
  void BtComissoes_DetalhadoClick();
  void BtComissao_VendedorClick();
  void bthistClick();

  void BtAlterarClick() override;
  void BtExcluirClick() override;
  // "&Excluir Grupo": the pop-up with its two ways of deleting a monthly series.
  void btexcluir_grupoClick();
  void ExcluirGrupoInteiro1Click();
  void Excluirtodos1Click();
  QMenu* PopupMenu1() const { return popupMenu1_; }
  // Runs whenever the selected order changes: the notebook rule of the delete buttons.
  void Qy_listaAfterScroll();

  // The order form, created on first use.
  TFCad_Pedidos& form();

 protected:
  QString buildFilter() const override;
  QString buildOrder() const override;
  EditForm& editForm() override;
  QVector<ReferenceCheck> referenceChecks() const override { return {}; }
  QString deleteConfirmation() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void clientChanged(bool byCode);
  // What the reports take of the list: its filter, date fields and seller; the item rule.
  reports::OrderSelection reportSelection() const;
  reports::ItemTotal itemTotal() const;
  // Deletes the selected order's series from position `fromPosition` on, order by order.
  void excluiGrupo(int fromPosition);

  const OrderContext& ctx_;
  std::unique_ptr<Ui::TFrPedidos> ui_;
  bool lookupsSet_ = false;
  bool datesSet_ = false;
  bool syncingClient_ = false;
  mutable QVariantMap filterValues_;
  TFCad_Pedidos* form_ = nullptr;
  QMenu* popupMenu1_ = nullptr;
};
