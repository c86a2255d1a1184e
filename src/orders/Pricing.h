#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <functional>

// The derived values of an order item and the identification texts of an order. Every
// screen and report computes them here, from the stored columns, each time; none is stored.
namespace pricing {

// desconto, desconto2 ... desconto5, in percent (10 means 10 %), applied in this order.
using Discounts = std::array<double, 5>;

// The stored values of one item that its price comes from.
struct Item {
  double preco = 0;       // unit price
  double quantidade = 0;  // packages when the packaging option is on, else units
  double embalagem = 0;   // units in one package
  Discounts discounts{};
};

// One stored column of an item's row, by name.
using ColumnReader = std::function<QVariant(const QString& column)>;

// The item of a stored row; null columns count as 0. `priceColumn` names the stored unit
// price, which the order report selects as preco1.
Item itemOf(const ColumnReader& column, const QString& priceColumn = QStringLiteral("preco"));

// preco × embalagem with the packaging option on, else preco; 0 when one of them is beyond
// what any entry field takes (see computable).
double packagePrice(const Item& item, bool packaging);

// Whether the item's figures can enter a total: each stays within what an entry field could
// ever take (with a wide margin). An item written by other means with a figure such as 1e308
// is not computable.
bool computable(const Item& item, bool packaging);

// Preco_Total: package price × quantidade, reduced by the five discounts in cascade. Nothing
// is rounded; amounts are rounded only when shown. 0 for an item that is not computable, so
// that no total is ever infinite or not a number.
double itemTotal(const Item& item, bool packaging);

// itemTotal as an SQL expression over the columns of the items alias `i`, for reports that sum
// many orders in one query. It applies the same discounts as one product (a null column counts
// as 0); the last bits of the result may differ, which no shown figure reveals. An item that is
// not computable counts as 0 here too, so the engine never overflows.
QString itemTotalSql(bool packaging);

// Where a discount text is shown: the item grid of the order form ("10 + 5", at most 40
// characters) or the order document ("10+5", at most 20).
enum class DiscountForm { ItemList, Document };

// Descontos: the non-zero discounts in the general number format, joined by the form's
// separator. The separator also comes when the text is still empty (0, 5 gives " + 5").
QString discountText(const Discounts& discounts, DiscountForm form);

// Num_Pedido: "125-1" for order 125 of station 1.
QString orderNumber(int code, const QString& micro);

// grupo: empty outside a monthly series (num_grupo -1), else "3/2" for the second order of
// series 3 (num_pedido_grupo counts from 0).
QString seriesText(int numGrupo, int numPedidoGrupo);

}  // namespace pricing
