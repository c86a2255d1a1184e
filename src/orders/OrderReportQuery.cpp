/*
 * Reads one order with a single joined query and returns its items as rows of values by column
 * name, with package price, total and discount text worked out by the pricing functions. The
 * calculations hang on the query as column callbacks, so rows() copies their results like stored
 * columns. Two callbacks capture this, so the object must stay where it was built.
 */
#include "orders/OrderReportQuery.h"

#include <QScopeGuard>

#include "orders/Pricing.h"

OrderReportQuery::OrderReportQuery(db::Transaction& read, std::function<bool()> packaging)
    : Qy_relatorio(
          read,
          {"select p.cod_pedido, p.micro, p.data, p.ordem, p.condicao, p.comentario,",
           "c.nome as cliente, c.fantasia, c.email, c.endereco, c.cep, c.cidade, "
           "c.estado, c.endereco2, c.cep2, c.cidade2, c.estado2, c.endereco3, c.bairro3, "
           "c.cep3, c.cidade3, c.estado3, c.cgc, c.insc_est, c.fone, c.suframa,",
           "t.nome as transportadora, r.nome as representada,",
           "i.quantidade, i.preco as preco1, i.desconto, i.desconto2, i.desconto3, "
           "i.desconto4, i.desconto5, i.ipi, i.embalagem, i.unidade, i.modelo,",
           "pr.codigo, pr.descricao",
           "from pedidos p, clientes c, transportadoras t, representadas r, "
           "items_pedidos i, produtos pr",
           "where p.cod_pedido = :cod_pedido and p.micro = :micro",
           "and c.cod_cliente = p.cod_cliente", "and t.cod_transportadora = p.cod_transportadora",
           "and r.cod_representada = p.cod_representada",
           "and i.cod_pedido = p.cod_pedido and i.micro = p.micro",
           "and pr.cod_produto = i.cod_produto", "order by pr.descricao, i.cod_item"}),
      packaging_(std::move(packaging)) {
  // The stored price is read as preco1 because preco names the calculated package price here;
  // reading that instead would feed the calculation its own result.
  const auto item = [](const db::Query& q, int row) {
    return pricing::itemOf([&](const QString& column) { return q.value(row, column); },
                           QStringLiteral("preco1"));
  };
  Qy_relatorio.addCalculatedColumn("preco", [this, item](const db::Query& q, int row) -> QVariant {
    return pricing::packagePrice(item(q, row), packaging_());
  });
  // With packaging on, price 2, package 12, quantity 3 and discounts 10 and 5 give 24, then 72,
  // 64.8 and 61.56; with it off, the same item ends at 5.13.
  Qy_relatorio.addCalculatedColumn("Preco_Total",
                                   [this, item](const db::Query& q, int row) -> QVariant {
                                     return pricing::itemTotal(item(q, row), packaging_());
                                   });
  Qy_relatorio.addCalculatedColumn("Descontos", [item](const db::Query& q, int row) -> QVariant {
    return pricing::discountText(item(q, row).discounts, pricing::DiscountForm::Document);
  });
}

QVector<db::Values> OrderReportQuery::rows(int code, const QString& micro) {
  db::Query& q = Qy_relatorio;
  q.close();
  // Closes the statement on every way out, an exception from open() or fetchAll() included. On
  // success the values have been copied into rows by then.
  const auto closeStatement = qScopeGuard([&q] { q.close(); });
  q.setParam(QStringLiteral("cod_pedido"), code);
  q.setParam(QStringLiteral("micro"), micro);
  q.open();
  q.fetchAll();
  QVector<db::Values> rows;
  rows.reserve(q.rowCount());
  for (int row = 0; row < q.rowCount(); ++row) {
    db::Values values;
    for (int c = 0; c < q.columnCount(); ++c) values.insert(q.columnName(c), q.value(row, c));
    rows.append(values);
  }
  return rows;
}
