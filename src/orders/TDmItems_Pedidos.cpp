/*
 * Reads the item rows of one order, prices them at read time and sums them. Three queries take the
 * same order code and station: one stays open behind the order form's list, while the other two
 * are opened, read to the end and closed within a single call. Rows reach the pricing functions by
 * column name, so the selects must keep yielding preco, quantidade, embalagem and the five
 * discounts under those names.
 */
#include "orders/TDmItems_Pedidos.h"

#include "db/Schema.h"
#include "orders/Pricing.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t;
  t.table = "items_pedidos";
  t.key = "cod_item";
  t.scopeColumn = "cod_pedido";
  t.columns = db::schema::columnNames("items_pedidos");  // written one by one by the order form
  return t;
}

const QStringList kItemLines = {
    "select p.codigo, p.descricao, i.cod_produto, i.cod_item, i.quantidade, i.preco, "
    "i.preco as valor1, i.desconto, i.desconto2, i.desconto3, i.IPI, i.comissao, i.embalagem, "
    "i.unidade, i.comissao_vendedor, i.desconto4, i.desconto5, i.embalagem, i.modelo",
    "from items_pedidos i join produtos p on i.cod_produto = p.cod_produto",
    "where i.cod_pedido = :cod_pedido", "and i.micro = :micro", "order by p.codigo"};

const QStringList kTotalLines = {
    "select quantidade, preco, preco as valor1, desconto, desconto2, desconto3, desconto4, "
    "desconto5, embalagem",
    "from items_pedidos", "where cod_pedido = :cod_pedido", "and micro = :micro",
    "order by cod_item"};

pricing::Item itemAt(const db::Query& q, int row) {
  return pricing::itemOf([&](const QString& column) { return q.value(row, column); });
}

}  // namespace

TDmItems_Pedidos::TDmItems_Pedidos(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, definition(), parent),
      Qy_totais(wdb.Trans, kTotalLines),
      Qy_valor_pedido(wdb.Trans, kItemLines) {
  Qy_lista.setLines(kItemLines);
  // Both queries get the same two calculations, so the total under the grid is the sum of the very
  // figures its rows show.
  for (db::Query* items : {&Qy_lista, &Qy_totais}) {
    items->addCalculatedColumn("valor", [this](const db::Query& q, int row) -> QVariant {
      return pricing::packagePrice(itemAt(q, row), packaging());
    });
    // With packaging on, preco 10, embalagem 12, quantidade 2 and discounts 10 and 5 give 10 × 12
    // × 2 = 240, then 240 × 0.9 × 0.95 = 205.2.
    items->addCalculatedColumn("Preco_Total", [this](const db::Query& q, int row) -> QVariant {
      return pricing::itemTotal(itemAt(q, row), packaging());
    });
  }
  Qy_lista.addCalculatedColumn("Descontos", [](const db::Query& q, int row) -> QVariant {
    return pricing::discountText(itemAt(q, row).discounts, pricing::DiscountForm::ItemList);
  });
}

double TDmItems_Pedidos::Calcula_Valor_Total_Pedido(int cod_pedido, const QString& micro,
                                                    bool comissao, bool comissao_vendedor) {
  db::Query& q = Qy_valor_pedido;
  q.close();
  q.setParam("cod_pedido", cod_pedido);
  q.setParam("micro", micro);
  q.open();
  q.fetchAll();
  // Asked once before the loop, so one sum never mixes rows priced with and without packaging.
  const bool packs = packaging();
  double sum = 0;
  for (int row = 0; row < q.rowCount(); ++row) {
    const double total = pricing::itemTotal(itemAt(q, row), packs);
    // The percentage applies to the discounted total: 5 on an item of 205.2 adds 10.26. A null
    // percentage reads as 0 and adds nothing.
    if (comissao)
      sum += q.value(row, "comissao").toDouble() / 100 * total;
    else if (comissao_vendedor)
      sum += q.value(row, "comissao_vendedor").toDouble() / 100 * total;
    else
      sum += total;
  }
  q.close();
  return sum;
}

void TDmItems_Pedidos::openItems(int cod_pedido, const QString& micro) {
  db::Query& items = Qy_lista;
  int current = -1;
  // The selected key has to be read before the close below discards the rows; -1 stands for no
  // selection.
  if (items.isOpen() && !items.isEmpty()) current = items.asInteger("cod_item");
  items.close();
  items.setParam("cod_pedido", cod_pedido);
  items.setParam("micro", micro);
  items.open();
  if (current != -1) items.locate("cod_item", current);
  // Acts only when no row is current yet. An empty order is left without a current row, which
  // currentItem answers with nullopt.
  if (items.currentRow() < 0 && !items.isEmpty()) items.first();
}

std::optional<db::Values> TDmItems_Pedidos::currentItem() const {
  const db::Query& items = Qy_lista;
  if (!items.isOpen() || items.isEmpty() || items.currentRow() < 0) return std::nullopt;
  db::Values item;
  for (int c = 0; c < items.columnCount(); ++c)
    item.insert(items.columnName(c), items.value(items.currentRow(), c));
  return item;
}

QVector<db::Values> TDmItems_Pedidos::listedItems() {
  QVector<db::Values> rows;
  if (!Qy_lista.isOpen()) return rows;
  // Rows arrive in batches and rowCount covers just those fetched so far, so the loop would miss
  // the rest without this.
  Qy_lista.fetchAll();
  rows.reserve(Qy_lista.rowCount());
  for (int row = 0; row < Qy_lista.rowCount(); ++row) {
    db::Values item;
    for (int c = 0; c < Qy_lista.columnCount(); ++c)
      item.insert(Qy_lista.columnName(c), Qy_lista.value(row, c));
    rows.append(item);
  }
  return rows;
}

double TDmItems_Pedidos::itemsTotal(int cod_pedido, const QString& micro) {
  db::Query& totals = Qy_totais;
  totals.close();
  totals.setParam("cod_pedido", cod_pedido);
  totals.setParam("micro", micro);
  totals.open();
  totals.fetchAll();
  double sum = 0;
  for (int row = 0; row < totals.rowCount(); ++row)
    sum += totals.value(row, "Preco_Total").toDouble();
  totals.close();
  return sum;
}
