/*
 * Reads the item rows of a purchase history, and the client it belongs to, within the caller's
 * transaction. One query object is kept and reused: Abre changes its conditions and parameters,
 * reads the result into memory and closes it again. The two calculated columns are registered
 * once, in the constructor, and apply to each later opening.
 */
#include "reports/PurchaseHistory.h"

#include <QScopeGuard>

namespace {
constexpr int kConditionsLine = 8;
}

// The joins are inner, so an order with no matching client, company or carrier, or without items,
// yields no rows.
PurchaseHistory::PurchaseHistory(db::Transaction& read)
    : qy_historico(read,
                   {"select r.nome as representada, c.nome as cliente, p.data, p.cod_pedido, "
                    "p.micro, pr.descricao as produto, i.quantidade, p.ordem, p.num_grupo, "
                    "p.num_pedido_grupo, pr.codigo, t.nome",
                    "from pedidos p join clientes c on p.cod_cliente = c.cod_cliente",
                    "join representadas r on p.cod_representada = r.cod_representada",
                    "join transportadoras t on p.cod_transportadora = t.cod_transportadora",
                    "join items_pedidos i on i.cod_pedido = p.cod_pedido and i.micro = p.micro",
                    "join produtos pr on i.cod_produto = pr.cod_produto",
                    // The conditions apply to the orders themselves: an order is taken by
                    // its code together with its station.
                    "where p.cod_pedido <> -20", "",
                    "order by r.nome, p.data, p.cod_pedido, p.micro, pr.descricao, "
                    "p.ordem"}) {
  // The station is part of the number because two stations can use the same code. The sort by code
  // and station keeps an order's items together, as grouping on this column needs.
  qy_historico.addCalculatedColumn("num_pedido", [](const db::Query& q, int row) -> QVariant {
    return QString::number(q.value(row, "cod_pedido").toInt()) + QLatin1Char('-') +
           q.value(row, "micro").toString();
  });
  // An order outside any monthly series has none; positions in a series count from 0.
  qy_historico.addCalculatedColumn("grupo", [](const db::Query& q, int row) -> QVariant {
    const QVariant group = q.value(row, "num_grupo");
    // Null and -1 both mean no series. Otherwise series 7 at stored position 2 gives "7/3".
    if (group.isNull() || group.toInt() == -1) return QString();
    return QString::number(group.toInt()) + QLatin1Char('/') +
           QString::number(q.value(row, "num_pedido_grupo").toInt() + 1);
  });
}

db::RowSet PurchaseHistory::Abre(const QString& conditions, const QVariantMap& values) {
  qy_historico.close();
  qy_historico.setLine(kConditionsLine, conditions);
  // Drops the previous call's values, whose names the new conditions may not contain.
  qy_historico.clearParams();
  for (auto it = values.cbegin(); it != values.cend(); ++it)
    qy_historico.setParam(it.key(), it.value());
  // Set before opening, so the query is closed even if opening or reading throws; the rows are
  // read out before the guard runs.
  const auto close = qScopeGuard([this] { qy_historico.close(); });
  qy_historico.open();
  return db::readAll(qy_historico);
}

std::optional<db::Values> PurchaseHistory::client(int codCliente) {
  // A query of its own leaves the history query untouched. The left join still finds a client
  // without a seller, with vendedor null.
  db::Query q(qy_historico.transaction(),
              {"select c.*, v.nome as vendedor from clientes c",
               "left join vendedores v on v.cod_vendedor = c.cod_vendedor",
               "where c.cod_cliente = :cod_cliente"});
  q.setParam("cod_cliente", codCliente);
  q.open();
  if (q.isEmpty()) return std::nullopt;
  db::Values values;
  for (int c = 0; c < q.columnCount(); ++c) values.insert(q.columnName(c), q.value(0, c));
  return values;
}
