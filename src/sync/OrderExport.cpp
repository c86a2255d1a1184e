/*
 * Reads the orders marked 'N' in the export source and writes each one, with its items, into the
 * working database. The caller takes the list from pending(), calls copy() once per order, and
 * calls finish() after the last one. Reads run on Trans_Exportar and writes on Trans_Up, so one
 * failed order does not disturb the list or the orders already committed. The source is never
 * updated here: an order exported earlier can come up again, and exportedBefore() lets the caller
 * recognise it.
 */
#include "sync/OrderExport.h"

#include "db/Transaction.h"
#include "db/WriteScope.h"
#include "orders/TDmPedidos.h"

namespace {

// Copied as they are; `exportado` becomes 'S'.
const QStringList kHeaderColumns = {"cod_pedido",
                                    "micro",
                                    "ordem",
                                    "cod_cliente",
                                    "cod_representada",
                                    "cod_transportadora",
                                    "cod_vendedor",
                                    "condicao",
                                    "comentario",
                                    "faturamento",
                                    "num_pedido_representada",
                                    "num_grupo",
                                    "num_pedido_grupo",
                                    "data_fatura",
                                    "data"};
// The working database gives each item a key of its own.
const QStringList kItemColumns = {"cod_produto",       "preco",     "IPI",       "quantidade",
                                  "desconto",          "desconto2", "desconto3", "comissao",
                                  "embalagem",         "unidade",   "desconto4", "desconto5",
                                  "comissao_vendedor", "modelo"};

// Placeholders carry the column names, which lets copy() fill them by looping over the same lists.
// For table "t" and columns a, b the lines are "insert into t (a, b)" and "values (:a, :b)".
QStringList insertLines(const QString& table, const QStringList& columns) {
  QStringList params;
  for (const QString& c : columns) params << ':' + c;
  return {"insert into " + table + " (" + columns.join(", ") + ")",
          "values (" + params.join(", ") + ")"};
}

}  // namespace

// header_ and item_ must use Trans_Up, the transaction that copy() commits; on another one, its
// scope would not cover their inserts.
OrderExport::OrderExport(TDmPedidos& pedidos)
    : pedidos_(pedidos),
      Qy_pedidos(pedidos.Trans_Exportar,
                 {QStringLiteral("select * from pedidos"), QStringLiteral("where exportado='N'")}),
      Qy_items_pedidos(pedidos.Trans_Exportar, {QStringLiteral("select * from items_pedidos"),
                                                QStringLiteral("where cod_pedido = :cod_pedido"),
                                                QStringLiteral("and micro = :micro")}),
      header_(pedidos.workingDatabase().Trans_Up,
              insertLines(QStringLiteral("pedidos"), kHeaderColumns + QStringList{"exportado"})),
      item_(pedidos.workingDatabase().Trans_Up,
            insertLines(QStringLiteral("items_pedidos"),
                        kItemColumns + QStringList{"cod_pedido", "micro"})) {}

QVector<db::Values> OrderExport::pending() {
  Qy_pedidos.close();
  Qy_pedidos.open();
  // Fetched completely before counting, so that the loop covers the whole result.
  Qy_pedidos.fetchAll();
  QVector<db::Values> orders;
  orders.reserve(Qy_pedidos.rowCount());
  for (int row = 0; row < Qy_pedidos.rowCount(); ++row) {
    db::Values order;
    // Values are keyed by column name, the way copy() looks them up, so the column order of
    // `select *` does not matter.
    for (int c = 0; c < Qy_pedidos.columnCount(); ++c)
      order.insert(Qy_pedidos.columnName(c), Qy_pedidos.value(row, c));
    orders.append(order);
  }
  Qy_pedidos.close();
  return orders;
}

std::optional<OrderExport::Failure> OrderExport::copy(const db::Values& order) {
  db::WriteScope scope(pedidos_.workingDatabase().Trans_Up);  // nothing of a failed order stays
  const QVariant code = order.value(QStringLiteral("cod_pedido"));
  const QVariant micro = order.value(QStringLiteral("micro"));
  // The three statements are shared by successive calls, so a failure closes them before
  // returning; the next order then starts from closed statements. The step tells the caller which
  // side failed, the source or the working database.
  const auto failed = [&](Step step, const db::DbError& e) {
    header_.close();
    item_.close();
    Qy_items_pedidos.close();
    return Failure{step, e};
  };

  try {
    // Drops the values of the previous order before this one's are set.
    header_.clearParams();
    for (const QString& column : kHeaderColumns) header_.setParam(column, order.value(column));
    header_.setParam(QStringLiteral("exportado"), QStringLiteral("S"));
    header_.execute();
    header_.close();
  } catch (const db::DbError& e) {
    return failed(Step::Header, e);
  }

  try {
    // An order is identified by cod_pedido and micro together; filtering by one alone could bring
    // in items of another order.
    Qy_items_pedidos.close();
    Qy_items_pedidos.setParam(QStringLiteral("cod_pedido"), code);
    Qy_items_pedidos.setParam(QStringLiteral("micro"), micro);
    Qy_items_pedidos.open();
    Qy_items_pedidos.fetchAll();
  } catch (const db::DbError& e) {
    return failed(Step::ReadItems, e);
  }

  try {
    // An order without items skips the loop, and its header is committed alone.
    for (int i = 0; i < Qy_items_pedidos.rowCount(); ++i) {
      item_.clearParams();
      for (const QString& column : kItemColumns)
        item_.setParam(column, Qy_items_pedidos.value(i, column));
      // The link to the header comes from the order itself, so items and header carry the same
      // key.
      item_.setParam(QStringLiteral("cod_pedido"), code);
      item_.setParam(QStringLiteral("micro"), micro);
      item_.execute();
      item_.close();
    }
    Qy_items_pedidos.close();
    // One commit covers the header and its items. The failing returns leave the scope without it.
    scope.commit();
    return std::nullopt;
  } catch (const db::DbError& e) {
    return failed(Step::Items, e);
  }
}

// Reads on Trans, apart from the Trans_Up that copy() writes on. No such order, or an `exportado`
// other than 'S', gives false, which marks a key clash with an order that did not come from an
// export.
bool OrderExport::exportedBefore(const QVariant& code, const QVariant& micro) {
  db::Query q(pedidos_.workingDatabase().Trans,
              {QStringLiteral("select exportado from pedidos"),
               QStringLiteral("where cod_pedido = :cod_pedido and micro = :micro")});
  q.setParam(QStringLiteral("cod_pedido"), code);
  q.setParam(QStringLiteral("micro"), micro);
  q.open();
  const bool exported = q.rowCount() > 0 && q.value(0, 0).toString() == QLatin1String("S");
  q.close();
  return exported;
}

// Belongs after the last copy(), which still reads items on this transaction. A failing commit
// loses nothing, so it is ignored.
void OrderExport::finish() {
  Qy_pedidos.close();
  try {
    pedidos_.Trans_Exportar.commit();  // only read: ends its snapshot
  } catch (const db::DbError&) {
  }
}
