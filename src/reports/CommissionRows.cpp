#include "reports/CommissionRows.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>

#include "db/Format.h"
#include "db/Query.h"
#include "reports/CommissionFormula.h"

namespace reports {

namespace {

// The selected orders with their client and company. The list's filter applies to the orders
// themselves, so an order is taken by its code together with its station: another station's
// order with the same code is taken only when the filter selects it too.
const QString kOrderJoins = QStringLiteral(
    "from pedidos p join clientes c on p.cod_cliente = c.cod_cliente "
    "join representadas r on p.cod_representada = r.cod_representada");
constexpr int kFilterLine = 4;

// Two columns with the sums over the items of the order p: `total` of their net totals and
// `comissao` of their commissions; a null total when it has none. Each
// order's items are looked up through their index, so the orders come in whatever order the
// filter reads them fastest and nothing has to be grouped.
QString itemSums(const ItemTotal& itemTotal, CommissionOf commission) {
  const QString items = QStringLiteral(
      " from items_pedidos i where i.cod_pedido = p.cod_pedido and i.micro = p.micro)");
  return "(select sum(" + itemTotal + ")" + items + " as total, (select coalesce(sum(" +
         itemCommissionSql(itemTotal, commission) + "), 0)" + items + " as comissao";
}

// Nulls first, then by value: numbers as numbers, dates as dates, the rest as text. Each
// value is looked at once, not at every comparison.
struct SortValue {
  enum Kind { Null, Number, Date, Other } kind = Null;
  double number = 0;
  qint64 msecs = 0;
  const QVariant* value = nullptr;

  explicit SortValue(const QVariant& v) : value(&v) {
    if (v.isNull()) return;
    if (format::isNumber(v)) {
      kind = Number;
      number = v.toDouble();
    } else if (v.typeId() == QMetaType::QDateTime) {
      // As the date and time read, which orders local times alike without asking the time
      // zone for each.
      kind = Date;
      const QDateTime t = v.toDateTime();
      msecs = t.date().toJulianDay() * 86400000 + t.time().msecsSinceStartOfDay();
    } else {
      kind = Other;
    }
  }
};

int compare(const SortValue& a, const SortValue& b) {
  if (a.kind == SortValue::Null || b.kind == SortValue::Null)
    return int(a.kind != SortValue::Null) - int(b.kind != SortValue::Null);
  if (a.kind == SortValue::Number && b.kind == SortValue::Number)
    return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
  if (a.kind == SortValue::Date && b.kind == SortValue::Date)
    return a.msecs < b.msecs ? -1 : a.msecs > b.msecs ? 1 : 0;
  if (a.value->typeId() == QMetaType::QString && b.value->typeId() == QMetaType::QString)
    return static_cast<const QString*>(a.value->constData())
        ->compare(*static_cast<const QString*>(b.value->constData()));
  return a.value->toString().compare(b.value->toString());
}

// Sorts rows by the given columns (indices into a row), each ascending; ties keep their order.
void sortRows(QVector<QVariantList>& rows, const QList<int>& by) {
  struct Keyed {
    std::vector<SortValue> keys;
    int row;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(rows.size());
  for (int r = 0; r < rows.size(); ++r) {
    Keyed k{{}, r};
    k.keys.reserve(by.size());
    for (const int c : by) k.keys.emplace_back(rows[r][c]);
    keyed.push_back(std::move(k));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    for (size_t c = 0; c < a.keys.size(); ++c)
      if (const int r = compare(a.keys[c], b.keys[c]); r != 0) return r < 0;
    return false;
  });
  QVector<QVariantList> sorted;
  sorted.reserve(rows.size());
  for (const Keyed& k : keyed) sorted.append(std::move(rows[k.row]));
  rows = std::move(sorted);
}

// Gives `q` the values of the selection filter's parameters.
void bindSelection(db::Query& q, const OrderSelection& selection) {
  for (auto it = selection.values.cbegin(); it != selection.values.cend(); ++it)
    q.setParam(it.key(), it.value());
}

void openWithFilter(db::Query& q, const OrderSelection& selection) {
  q.setLine(kFilterLine, selection.filter);
  bindSelection(q, selection);
  q.open();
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

  // One row per order with items: its total and commission summed over them.
  db::Query orders(read, {"select r.nome, r.cod_representada, c.nome, p.data, p.cod_pedido, "
                          "p.micro, p.ordem, " +
                              itemSums(itemTotal, CommissionOf::Company),
                          kOrderJoins, "where p.cod_pedido <> -20", ""});
  openWithFilter(orders, selection);
  orders.forEachRow([&] {
    const auto v = [&](int column) { return orders.fetched(column); };
    if (v(7).isNull()) return;
    rows.append(QVariantList{v(0), v(1), v(2), v(3), v(4), v(5), 0.0, QString(), v(6), 1,
                             orderNumber(v(4), v(5)), orders.fetchedDouble(7),
                             orders.fetchedDouble(8)});
  });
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
  db::Query items(
      read, {"select r.nome as representada, r.cod_representada, c.nome as cliente, "
             "p.data, p.cod_pedido, p.micro, pr.descricao as produto, p.ordem, "
             "i.quantidade, i.comissao, i.preco, i.embalagem, " +
                 itemTotal + " as total",
             kOrderJoins + " join items_pedidos i on i.cod_pedido = p.cod_pedido and i.micro = "
                           "p.micro join produtos pr on i.cod_produto = pr.cod_produto",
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
                             itemCommission(v("comissao").toDouble(), total)});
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

  // The sellers of the selected orders.
  db::Query chosen(
      read, {"select distinct p.cod_vendedor", "from pedidos p", "where p.cod_pedido <> -20", ""});
  openWithFilter(chosen, selection);
  chosen.forEachRow([&] {
    if (const QVariant code = chosen.fetched(0); !code.isNull()) sellers.insert(code.toInt());
  });
  chosen.close();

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

  // One pass over every order of the report's sellers: the selected ones make the order rows,
  // and all of them each seller's commission history.
  QHash<int, double> history;
  if (!sellers.isEmpty()) {
    QList<int> codes(sellers.begin(), sellers.end());
    std::sort(codes.begin(), codes.end());
    QStringList list;
    for (const int code : codes) list << QString::number(code);
    // The engine takes at most 1,500 values in a list; beyond that the pass reads every order
    // and leaves out the other sellers' here.
    const bool listed = codes.size() <= 1000;
    db::Query all(read, {"select v.nome, p.cod_vendedor, r.nome, c.nome, p.data, p.cod_pedido, "
                         "p.micro, p.ordem, case when p.cod_pedido <> -20" +
                             selection.filter + " then 1 else 0 end, " +
                             itemSums(itemTotal, CommissionOf::Seller),
                         kOrderJoins + " join vendedores v on p.cod_vendedor = v.cod_vendedor",
                         listed ? "where p.cod_vendedor in (" + list.join(", ") + ")" : ""});
    bindSelection(all, selection);
    all.open();
    all.forEachRow([&] {
      const auto v = [&](int column) { return all.fetched(column); };
      if (v(9).isNull()) return;  // no items
      const int seller = v(1).toInt();
      if (!listed && !sellers.contains(seller)) return;
      const double commission = all.fetchedDouble(10);
      history[seller] += commission;
      if (v(8).toInt() == 1)
        rows.append(QVariantList{v(0), v(1), v(2), v(3), v(4), v(5), v(6), QStringLiteral(" "), 0.0,
                                 v(7), 0, orderNumber(v(5), v(6)), all.fetchedDouble(9), commission,
                                 QVariant()});
    });
    all.close();
  }
  for (QVariantList& row : rows) row[Historico] = history.value(row[CodVendedor].toInt());

  sortRows(rows, {Vendedor, CodVendedor, Separador, Data, Representada, CodPedido, Micro, Cliente,
                  Comissao1, Obs});
  return std::make_shared<print::MemoryRows>(columns, rows);
}

}  // namespace reports
