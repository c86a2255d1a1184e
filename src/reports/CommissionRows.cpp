#include "reports/CommissionRows.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>

#include "db/Format.h"
#include "db/Query.h"

namespace reports {

namespace {

// The selected orders and their items. The list's filter applies to the orders themselves,
// so an order is taken by its code together with its station: another station's order with
// the same code is taken only when the filter selects it too.
const QString kOrderJoins = QStringLiteral(
    "from pedidos p join clientes c on p.cod_cliente = c.cod_cliente "
    "join representadas r on p.cod_representada = r.cod_representada "
    "join items_pedidos i on i.cod_pedido = p.cod_pedido and i.micro = p.micro");
constexpr int kFilterLine = 4;

// Nulls first, then by value: numbers as numbers, dates as dates, the rest as text.
int compare(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return int(!a.isNull()) - int(!b.isNull());
  if (format::isNumber(a) && format::isNumber(b)) {
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) {
    const QDateTime x = a.toDateTime(), y = b.toDateTime();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  return a.toString().compare(b.toString());
}

// Sorts rows by the given columns (indices into a row), each ascending; ties keep their order.
void sortRows(QVector<QVariantList>& rows, const QList<int>& by) {
  std::stable_sort(rows.begin(), rows.end(), [&by](const QVariantList& a, const QVariantList& b) {
    for (const int c : by)
      if (const int r = compare(a[c], b[c]); r != 0) return r < 0;
    return false;
  });
}

void openWithFilter(db::Query& q, const OrderSelection& selection) {
  q.setLine(kFilterLine, selection.filter);
  selection.bind(q);
  q.open();
}

// The selected orders, one row each with `header` and its sums: `total` of the items' net
// totals and `comissao` of the items' `commission` percentages of them. The sums are made
// over the orders' keys alone, then the names are joined; an order without items has no row.
QStringList orderSums(const QString& header, const ItemTotal& itemTotal, const char* commission,
                      const QString& joins) {
  return {
      "select " + header + ", s.total, s.comissao from (select p.cod_pedido, p.micro, " +
          "coalesce(sum(" + itemTotal + "), 0) as total, coalesce(sum(i." +
          QLatin1String(commission) + " / 100 * " + itemTotal + "), 0) as comissao",
      "from pedidos p join items_pedidos i on i.cod_pedido = p.cod_pedido and i.micro = p.micro",
      "where p.cod_pedido <> -20", "",
      "group by p.cod_pedido, p.micro) s join pedidos p on p.cod_pedido = s.cod_pedido and "
      "p.micro = s.micro join clientes c on p.cod_cliente = c.cod_cliente join representadas "
      "r on p.cod_representada = r.cod_representada" +
          joins};
}

}  // namespace

QString orderNumber(const QVariant& code, const QVariant& micro) {
  return QString::number(code.toInt()) + QLatin1Char('-') + micro.toString();
}

std::shared_ptr<print::MemoryRows> commissionSummaryRows(db::Transaction& read,
                                                         const OrderSelection& selection,
                                                         const ItemTotal& itemTotal) {
  enum Column {
    Representada,
    CodRepresentada,
    Cliente,
    Data,
    CodPedido,
    Micro,
    PrecoTotal,
    Obs,
    Ordem,
    Separador,
    NumPedido,
    Preco,
    Comissao
  };
  const QStringList columns{"REPRESENTADA", "COD_REPRESENTADA",
                            "CLIENTE",      "DATA",
                            "COD_PEDIDO",   "MICRO",
                            "PRECO_TOTAL",  "OBS",
                            "ORDEM",        "SEPERADOR",
                            "Num_Pedido",   "preco",
                            "comissao"};
  QVector<QVariantList> rows;

  // One row per order: its total and commission summed over its items by the database.
  const QString header = QStringLiteral(
      "r.nome as representada, r.cod_representada, c.nome as cliente, p.data, p.cod_pedido, "
      "p.micro, p.ordem");
  db::Query orders(read, orderSums(header, itemTotal, "comissao", {}));
  openWithFilter(orders, selection);
  orders.fetchAll();
  for (int row = 0; row < orders.rowCount(); ++row) {
    const auto v = [&](const char* column) { return orders.value(row, column); };
    rows.append(QVariantList{v("representada"), v("cod_representada"), v("cliente"), v("data"),
                             v("cod_pedido"), v("micro"), 0.0, QString(), v("ordem"), 1,
                             orderNumber(v("cod_pedido"), v("micro")), v("total").toDouble(),
                             v("comissao").toDouble()});
  }
  orders.close();

  // Every advance of every company: what a company has paid ahead is listed whatever period
  // or client the list shows.
  db::Query advances(
      read, {"select r.nome, r.cod_representada, v.data, v.cod_vale, v.valor, v.obs",
             "from vales v join representadas r", "on v.cod_representada = r.cod_representada"});
  advances.open();
  advances.fetchAll();
  for (int row = 0; row < advances.rowCount(); ++row) {
    const auto v = [&](const char* column) { return advances.value(row, column); };
    const double value = v("valor").toDouble();
    rows.append(QVariantList{v("nome"), v("cod_representada"), QString(), v("data"), v("cod_vale"),
                             QString(), value, v("obs"), QString(), 2, QString(), value, value});
  }
  advances.close();

  sortRows(rows, {Representada, CodRepresentada, Separador, Data, CodPedido, Micro});
  return std::make_shared<print::MemoryRows>(columns, rows);
}

std::shared_ptr<print::MemoryRows> commissionDetailRows(db::Transaction& read,
                                                        const OrderSelection& selection,
                                                        const ItemTotal& itemTotal) {
  const QStringList columns{"REPRESENTADA",
                            "COD_REPRESENTADA",
                            "CLIENTE",
                            "DATA",
                            "COD_PEDIDO",
                            "MICRO",
                            "PRODUTO",
                            "QUANTIDADE",
                            "COMISSAO_UNITARIA",
                            "PRECO_UNITARIO",
                            "ORDEM",
                            "EMBALAGEM",
                            "Num_Pedido",
                            "preco",
                            "comissao"};
  db::Query items(read, {"select r.nome as representada, r.cod_representada, c.nome as cliente, "
                         "p.data, p.cod_pedido, p.micro, pr.descricao as produto, p.ordem, "
                         "i.quantidade, i.comissao, i.preco, i.embalagem, " +
                             itemTotal + " as total",
                         kOrderJoins + " join produtos pr on i.cod_produto = pr.cod_produto",
                         "where p.cod_pedido <> -20", "",
                         "order by r.nome, r.cod_representada, p.data, p.cod_pedido, p.micro, "
                         "pr.descricao, p.ordem"});
  openWithFilter(items, selection);
  items.fetchAll();
  QVector<QVariantList> rows;
  rows.reserve(items.rowCount());
  for (int row = 0; row < items.rowCount(); ++row) {
    const auto v = [&](const char* column) { return items.value(row, column); };
    const double total = v("total").toDouble();
    rows.append(QVariantList{v("representada"), v("cod_representada"), v("cliente"), v("data"),
                             v("cod_pedido"), v("micro"), v("produto"), v("quantidade"),
                             v("comissao"), v("preco"), v("ordem"), v("embalagem"),
                             orderNumber(v("cod_pedido"), v("micro")), total,
                             v("comissao").toDouble() / 100 * total});
  }
  items.close();
  return std::make_shared<print::MemoryRows>(columns, rows);
}

std::shared_ptr<print::MemoryRows> sellerCommissionRows(db::Transaction& read,
                                                        const OrderSelection& selection,
                                                        const ItemTotal& itemTotal) {
  enum Column {
    Vendedor,
    CodVendedor,
    Representada,
    Cliente,
    Data,
    CodPedido,
    Micro,
    Obs,
    Comissao1,
    Ordem,
    Separador,
    NumPedido,
    Valor,
    Comissao,
    Historico
  };
  const QStringList columns{"VENDEDOR",   "COD_VENDEDOR", "REPRESENTADA", "CLIENTE",   "DATA",
                            "COD_PEDIDO", "MICRO",        "OBS",          "COMISSAO1", "ORDEM",
                            "SEPARADOR",  "num_pedido",   "valor",        "comissao",  "historico"};
  QVector<QVariantList> rows;
  QSet<int> sellers;

  const QString header = QStringLiteral(
      "v.nome as vendedor, p.cod_vendedor, r.nome as representada, c.nome as cliente, p.data, "
      "p.cod_pedido, p.micro, p.ordem");
  db::Query orders(read, orderSums(header, itemTotal, "comissao_vendedor",
                                   " join vendedores v on p.cod_vendedor = v.cod_vendedor"));
  openWithFilter(orders, selection);
  orders.fetchAll();
  for (int row = 0; row < orders.rowCount(); ++row) {
    const auto v = [&](const char* column) { return orders.value(row, column); };
    sellers.insert(v("cod_vendedor").toInt());
    rows.append(QVariantList{v("vendedor"), v("cod_vendedor"), v("representada"), v("cliente"),
                             v("data"), v("cod_pedido"), v("micro"), QStringLiteral(" "), 0.0,
                             v("ordem"), 0, orderNumber(v("cod_pedido"), v("micro")),
                             v("total").toDouble(), v("comissao").toDouble(), QVariant()});
  }
  orders.close();

  // The advances follow only the list's seller and period: a client or company chosen in the
  // list narrows the orders, not what the seller was paid. The period runs from the first
  // day's start to the end of the last day.
  db::Query advances(read, {"select v.nome as vendedor, a.cod_vendedor, a.data, a.valor, a.obs",
                            "from adiantamentos a join vendedores v on a.cod_vendedor = "
                            "v.cod_vendedor",
                            "where a.cod_adiantamento <> -20", "",
                            "group by v.nome, a.data, a.valor, a.cod_vendedor, a.obs"});
  QString conditions;
  if (selection.seller != -1) {
    conditions += " and a.cod_vendedor = :a_vendedor";
    advances.setParam("a_vendedor", selection.seller);
  }
  if (selection.from.isValid()) {
    conditions += " and a.data >= :a_de";
    advances.setParam("a_de", selection.from.startOfDay());
  }
  if (selection.to.isValid()) {
    conditions += " and a.data < :a_ate";
    advances.setParam("a_ate", selection.to.addDays(1).startOfDay());
  }
  advances.setLine(4, conditions);
  advances.open();
  advances.fetchAll();
  for (int row = 0; row < advances.rowCount(); ++row) {
    const auto v = [&](const char* column) { return advances.value(row, column); };
    sellers.insert(v("cod_vendedor").toInt());
    rows.append(QVariantList{v("vendedor"), v("cod_vendedor"), QStringLiteral(" "),
                             QStringLiteral(" "), v("data"), -1, QStringLiteral(" "), v("obs"),
                             v("valor").toDouble(), QString(), 1, QString(), 0.0,
                             v("valor").toDouble(), QVariant()});
  }
  advances.close();

  // The commission history of each seller in the report: every order of the seller.
  QHash<int, double> history;
  if (!sellers.isEmpty()) {
    QList<int> codes(sellers.begin(), sellers.end());
    std::sort(codes.begin(), codes.end());
    QStringList list;
    for (const int code : codes) list << QString::number(code);
    db::Query all(read,
                  {"select p.cod_vendedor, coalesce(sum(i.comissao_vendedor / 100 * " + itemTotal +
                       "), 0) as comissao",
                   kOrderJoins + " join vendedores v on p.cod_vendedor = v.cod_vendedor",
                   "where p.cod_vendedor in (" + list.join(", ") + ")", "group by p.cod_vendedor"});
    all.open();
    all.fetchAll();
    for (int row = 0; row < all.rowCount(); ++row)
      history[all.value(row, "cod_vendedor").toInt()] = all.value(row, "comissao").toDouble();
    all.close();
  }
  for (QVariantList& row : rows) row[Historico] = history.value(row[CodVendedor].toInt());

  sortRows(rows, {Vendedor, CodVendedor, Separador, Data, Representada, CodPedido, Micro, Cliente,
                  Comissao1, Obs});
  return std::make_shared<print::MemoryRows>(columns, rows);
}

}  // namespace reports
