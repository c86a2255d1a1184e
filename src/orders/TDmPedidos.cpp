#include "orders/TDmPedidos.h"

#include "db/ConnectionLines.h"
#include "orders/Pricing.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t;
  t.table = "pedidos";
  t.key = "cod_pedido";
  t.listLines = {
      "select c.nome as Cliente, r.nome as Representada, p.cod_pedido, p.micro, p.ordem, "
      "p.cod_cliente, p.cod_transportadora, p.cod_representada, p.cod_vendedor, p.condicao, "
      "p.faturamento, p.comentario, p.Data, p.Data_Fatura, r.email, p.exportado, p.num_grupo, "
      "p.num_pedido_grupo, p.num_pedido_representada",
      "from pedidos p, clientes c, representadas r",
      "where p.cod_cliente = c.cod_cliente",
      "and p.cod_representada = r.cod_representada",
      "",
      "order by c.nome, r.nome"};
  t.listFilterLine = 5;
  t.listOrderLine = 6;
  t.countLines = {"select count(p.cod_pedido)", "from pedidos p, clientes c, representadas r",
                  "where p.cod_cliente = c.cod_cliente",
                  "and p.cod_representada = r.cod_representada", ""};
  return t;
}

}  // namespace

TDmPedidos::TDmPedidos(db::WorkingDatabase& wdb, std::function<QStringList()> notebookLines,
                       QObject* parent)
    : DataModule(wdb, definition(), parent),
      Trans_Exportar(Db_Exportar, db::Transaction::Mode::ServerDefault),
      notebookLines_(std::move(notebookLines)) {
  Db_Exportar.beforeConnect = [this](db::Database& database) {
    Db_ExportarBeforeConnect(database);
  };
  Qy_lista.addCalculatedColumn("Num_Pedido", [](const db::Query& q, int row) -> QVariant {
    return pricing::orderNumber(q.value(row, "cod_pedido").toInt(),
                                q.value(row, "micro").toString());
  });
  // An order stored without a series number counts as outside any series.
  Qy_lista.addCalculatedColumn("grupo", [](const db::Query& q, int row) -> QVariant {
    const QVariant group = q.value(row, "num_grupo");
    return pricing::seriesText(group.isNull() ? -1 : group.toInt(),
                               q.value(row, "num_pedido_grupo").toInt());
  });
}

void TDmPedidos::Db_ExportarBeforeConnect(db::Database& database) {
  db::applyConnectionLines(database, notebookLines_ ? notebookLines_() : QStringList());
}
