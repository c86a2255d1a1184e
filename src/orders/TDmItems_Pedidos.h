#pragma once

#include <QVector>
#include <functional>
#include <optional>

#include "db/DataModule.h"

// Data module of the order items. Qy_lista holds the items of one order for the order form,
// Qy_totais the same items for the total under its grid (both take cod_pedido and micro);
// their package price (valor), Preco_Total and Descontos are calculated at every read. The
// check tells whether any item names a product.
class TDmItems_Pedidos : public db::DataModule {
  Q_OBJECT
 public:
  explicit TDmItems_Pedidos(db::WorkingDatabase& wdb, QObject* parent = nullptr);

  // The station's packaging option as held in memory; asked at every calculation, so a change
  // shows at the next refresh. Off until set.
  void setPackaging(std::function<bool()> flag) { packaging_ = std::move(flag); }
  bool packaging() const { return packaging_ && packaging_(); }

  // Over all items of the order: the represented company's commission when `comissao`, else
  // the seller's commission when `comissao_vendedor`, else the order total; 0 without items.
  double Calcula_Valor_Total_Pedido(int cod_pedido, const QString& micro, bool comissao,
                                    bool comissao_vendedor);

  // Opens the list of the order's items for the order form, keeping the selected item when
  // it is still there, else the first.
  void openItems(int cod_pedido, const QString& micro);
  // The selected item of that list, every column by name; none when it holds no item.
  std::optional<db::Values> currentItem() const;
  // Every item of that list, calculated columns included.
  QVector<db::Values> listedItems();
  // The total under the order form's grid: the sum of the order's item totals.
  double itemsTotal(int cod_pedido, const QString& micro);

 private:
  std::function<bool()> packaging_;
  db::Query Qy_totais;
  // Its own cursor over the item list, so a report's sums never move the order form's list.
  db::Query Qy_valor_pedido;
};
