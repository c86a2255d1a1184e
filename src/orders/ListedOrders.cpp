/*
 * Runs one query for the orders under the caller's filter and copies its rows into plain structs,
 * closing the query before it returns. The filter is joined into the statement as text, while its
 * values go in as parameters.
 */
#include "orders/ListedOrders.h"

#include "db/Query.h"

QList<ListedOrder> listedOrders(db::Transaction& read, const QString& filter,
                                const QVariantMap& values) {
  // Sorting by code after name keeps two companies of the same name apart, which grouping by
  // consecutive rows relies on.
  db::Query q(read,
              {"select p.cod_pedido, p.micro, r.cod_representada, r.nome, r.email",
               "from pedidos p, clientes c, representadas r", "where p.cod_cliente = c.cod_cliente",
               "and p.cod_representada = r.cod_representada", "and p.cod_pedido > 0", filter,
               "order by r.nome, r.cod_representada, p.data, p.cod_pedido, p.micro"});
  for (auto it = values.cbegin(); it != values.cend(); ++it) q.setParam(it.key(), it.value());
  q.open();
  q.fetchAll();
  QList<ListedOrder> orders;
  orders.reserve(q.rowCount());
  // The e-mail is trimmed so that one made only of blanks counts as empty.
  for (int row = 0; row < q.rowCount(); ++row)
    orders.push_back({q.value(row, 0).toInt(), q.value(row, 1).toString(), q.value(row, 2).toInt(),
                      q.value(row, 3).toString(), q.value(row, 4).toString().trimmed()});
  q.close();
  return orders;
}
