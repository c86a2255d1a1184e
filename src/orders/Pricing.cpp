#include "orders/Pricing.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "db/Format.h"

namespace pricing {

namespace {

const char* const kDiscountColumns[] = {"desconto", "desconto2", "desconto3", "desconto4",
                                        "desconto5"};

// Far beyond any figure the entry fields let through (prices below ten million, quantities
// and packages below a million, percentages up to a thousand), and small enough that no
// product of an item's figures overflows. An item holding a larger one was written by other
// means; it counts as 0 instead of turning every total it enters into an overflow.
constexpr double kLargestFigure = 1e15;
constexpr const char* kLargestFigureSql = "1e15";

bool fits(double figure) { return std::abs(figure) < kLargestFigure; }  // false for NaN

}  // namespace

Item itemOf(const ColumnReader& column, const QString& priceColumn) {
  Item item;
  item.preco = column(priceColumn).toDouble();
  item.quantidade = column(QStringLiteral("quantidade")).toDouble();
  item.embalagem = column(QStringLiteral("embalagem")).toDouble();
  for (int i = 0; i < 5; ++i)
    item.discounts[i] = column(QString::fromLatin1(kDiscountColumns[i])).toDouble();
  return item;
}

double packagePrice(const Item& item, bool packaging) {
  if (!fits(item.preco) || (packaging && !fits(item.embalagem))) return 0;
  return packaging ? item.preco * item.embalagem : item.preco;
}

bool computable(const Item& item, bool packaging) {
  if (!fits(item.preco) || !fits(item.quantidade) || (packaging && !fits(item.embalagem)))
    return false;
  return std::all_of(item.discounts.begin(), item.discounts.end(), fits);
}

double itemTotal(const Item& item, bool packaging) {
  if (!computable(item, packaging)) return 0;
  double total = packagePrice(item, packaging) * item.quantidade;
  for (const double d : item.discounts) total = total - d * total / 100;
  return total;
}

QString itemTotalSql(bool packaging) {
  // A null price, package or quantity makes the product null, read as 0; the five factors are
  // kept as whole percentages and divided once, which the engine evaluates faster.
  QString sql = packaging ? QStringLiteral("coalesce(i.preco * i.embalagem * i.quantidade, 0)")
                          : QStringLiteral("coalesce(i.preco * i.quantidade, 0)");
  QStringList figures{QStringLiteral("preco"), QStringLiteral("quantidade")};
  if (packaging) figures << QStringLiteral("embalagem");
  for (const char* d : kDiscountColumns) {
    sql += QStringLiteral(" * (100 - coalesce(i.%1, 0))").arg(QLatin1String(d));
    figures << QLatin1String(d);
  }
  QStringList fit;
  for (const QString& f : figures)
    fit << QStringLiteral("abs(coalesce(i.%1, 0)) < %2").arg(f, QLatin1String(kLargestFigureSql));
  return "(case when " + fit.join(" and ") + " then " + sql + " / 1e10 else 0 end)";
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
