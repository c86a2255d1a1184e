#include "reports/CommissionRows.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>

#include "db/Format.h"
#include "db/Query.h"

namespace reports {

namespace {

// What the item total and the commissions read of every item.
const QString kItemColumns = QStringLiteral(
    "i.preco, i.quantidade, i.embalagem, i.desconto, i.desconto2, i.desconto3, i.desconto4, "
    "i.desconto5, i.comissao, i.comissao_vendedor");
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

}  // namespace

QString orderNumber(const QVariant& code, const QVariant& micro) {
  return QString::number(code.toInt()) + QLatin1Char('-') + micro.toString();
}

QList<OrderSums> sumByOrder(db::Query& items, const ItemTotal& itemTotal) {
  items.fetchAll();
  const int code = items.columnIndex("cod_pedido");
  const int micro = items.columnIndex("micro");
  const int commission = items.columnIndex("comissao");
  const int sellerCommission = items.columnIndex("comissao_vendedor");
  QHash<std::pair<int, QString>, int> index;
  QList<OrderSums> orders;
  for (int row = 0; row < items.rowCount(); ++row) {
    const std::pair<int, QString> key{items.value(row, code).toInt(),
                                      items.value(row, micro).toString()};
    auto it = index.constFind(key);
    if (it == index.constEnd()) {
      it = index.insert(key, static_cast<int>(orders.size()));
      orders.append(OrderSums{row});
    }
    OrderSums& order = orders[*it];
    const double total = itemTotal(items, row);
    order.total += total;
    order.commission += items.value(row, commission).toDouble() / 100 * total;
    order.sellerCommission += items.value(row, sellerCommission).toDouble() / 100 * total;
  }
  return orders;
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

  db::Query items(read, {"select r.nome as representada, r.cod_representada, c.nome as cliente, "
                         "p.data, p.cod_pedido, p.micro, p.ordem, " +
                             kItemColumns,
                         kOrderJoins, "where p.cod_pedido <> -20", ""});
  openWithFilter(items, selection);
  for (const OrderSums& o : sumByOrder(items, itemTotal)) {
    const auto v = [&](const char* column) { return items.value(o.firstRow, column); };
    rows.append(QVariantList{v("representada"), v("cod_representada"), v("cliente"), v("data"),
                             v("cod_pedido"), v("micro"), 0.0, QString(), v("ordem"), 1,
                             orderNumber(v("cod_pedido"), v("micro")), o.total, o.commission});
  }
  items.close();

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
                         "p.data, p.cod_pedido, p.micro, pr.descricao as produto, p.ordem, " +
                             kItemColumns,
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
    const double total = itemTotal(items, row);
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

  db::Query items(read, {"select v.nome as vendedor, p.cod_vendedor, r.nome as representada, "
                         "c.nome as cliente, p.data, p.cod_pedido, p.micro, p.ordem, " +
                             kItemColumns,
                         kOrderJoins + " join vendedores v on p.cod_vendedor = v.cod_vendedor",
                         "where p.cod_pedido <> -20", ""});
  openWithFilter(items, selection);
  for (const OrderSums& o : sumByOrder(items, itemTotal)) {
    const auto v = [&](const char* column) { return items.value(o.firstRow, column); };
    sellers.insert(v("cod_vendedor").toInt());
    rows.append(QVariantList{v("vendedor"), v("cod_vendedor"), v("representada"), v("cliente"),
                             v("data"), v("cod_pedido"), v("micro"), QStringLiteral(" "), 0.0,
                             v("ordem"), 0, orderNumber(v("cod_pedido"), v("micro")), o.total,
                             o.sellerCommission, QVariant()});
  }
  items.close();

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
    db::Query all(read, {"select p.cod_vendedor, p.cod_pedido, p.micro, " + kItemColumns,
                         kOrderJoins + " join vendedores v on p.cod_vendedor = v.cod_vendedor",
                         "where p.cod_vendedor in (" + list.join(", ") + ")"});
    all.open();
    for (const OrderSums& o : sumByOrder(all, itemTotal))
      history[all.value(o.firstRow, "cod_vendedor").toInt()] += o.sellerCommission;
    all.close();
  }
  for (QVariantList& row : rows) row[Historico] = history.value(row[CodVendedor].toInt());

  sortRows(rows, {Vendedor, CodVendedor, Separador, Data, Representada, CodPedido, Micro, Cliente,
                  Comissao1, Obs});
  return std::make_shared<print::MemoryRows>(columns, rows);
}

}  // namespace reports
