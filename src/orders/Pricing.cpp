#include "orders/Pricing.h"

#include "db/Format.h"
#include "db/Query.h"

namespace pricing {

Item itemAt(const db::Query& q, int row, const QString& priceColumn) {
  static const char* const kDiscountColumns[] = {"desconto", "desconto2", "desconto3", "desconto4",
                                                 "desconto5"};
  Item item;
  item.preco = q.value(row, priceColumn).toDouble();
  item.quantidade = q.value(row, QStringLiteral("quantidade")).toDouble();
  item.embalagem = q.value(row, QStringLiteral("embalagem")).toDouble();
  for (int i = 0; i < 5; ++i)
    item.discounts[i] = q.value(row, QString::fromLatin1(kDiscountColumns[i])).toDouble();
  return item;
}

double packagePrice(const Item& item, bool packaging) {
  return packaging ? item.preco * item.embalagem : item.preco;
}

double itemTotal(const Item& item, bool packaging) {
  double total = packagePrice(item, packaging) * item.quantidade;
  for (const double d : item.discounts) total = total - d * total / 100;
  return total;
}

QString itemTotalSql(bool packaging) {
  // A null price, package or quantity makes the product null, read as 0; the five factors are
  // kept as whole percentages and divided once, which the engine evaluates faster.
  QString sql = packaging ? QStringLiteral("coalesce(i.preco * i.embalagem * i.quantidade, 0)")
                          : QStringLiteral("coalesce(i.preco * i.quantidade, 0)");
  for (const char* d : {"desconto", "desconto2", "desconto3", "desconto4", "desconto5"})
    sql += QStringLiteral(" * (100 - coalesce(i.%1, 0))").arg(QLatin1String(d));
  return '(' + sql + " / 1e10)";
}

QString discountText(const Discounts& discounts, DiscountForm form) {
  const bool list = form == DiscountForm::ItemList;
  const QString separator = list ? QStringLiteral(" + ") : QStringLiteral("+");
  const int length = list ? 40 : 20;
  QString text;
  if (discounts[0] != 0) text = format::general(discounts[0]);
  for (int i = 1; i < 5; ++i)
    if (discounts[i] != 0) text += separator + format::general(discounts[i]);
  return text.left(length);
}

QString orderNumber(int code, const QString& micro) { return QString::number(code) + '-' + micro; }

QString seriesText(int numGrupo, int numPedidoGrupo) {
  if (numGrupo == -1) return QString();
  return QString::number(numGrupo) + '/' + QString::number(numPedidoGrupo + 1);
}

}  // namespace pricing
