/*
 * Creates a database in a temporary folder, fills it with fixed records by plain SQL and lets a
 * benchmark add orders of a chosen size. The database and the template must be in place before the
 * OrderStation is made on them, and exec() works through that station, so no SQL can run earlier.
 * Statements share the Trans_Up transaction, which the constructor and addOrder() each commit once
 * after their batch.
 */
#include "DocumentStation.h"

#include <QDir>
#include <QFile>

#include "db/NewDatabase.h"
#include "db/Query.h"

namespace bench {

DocumentStation::DocumentStation(const QString& templatePath) {
  const QString path = dir_.filePath("base.gdb");
  db::createSchemaDatabase(path, "SYSDBA", "masterkey");
  QDir(dir_.path()).mkpath("pedidos");
  if (!QFile::copy(templatePath, dir_.filePath("pedidos/padrao.htm")))
    qFatal("cannot copy the template");
  // Declared after `dir_` and so destroyed before it: the station is gone by the time the folder
  // is removed.
  station_ = std::make_unique<OrderStation>(path, dir_.path() + '/');
  // No code is given for the company, carrier and seller. The products and addOrder() refer to
  // each as 1, which relies on a new database numbering its first record so.
  exec("insert into representadas (nome, email) values ('ALFA INDÚSTRIA', 'a@alfa.com.br')");
  exec("insert into transportadoras (nome) values ('TRANSPORTES')");
  exec("insert into vendedores (nome) values ('VENDEDOR')");
  exec(
      "insert into clientes (cod_cliente, nome, fantasia, endereco, cidade, estado) values "
      "(1, 'COMÉRCIO DE ROUPAS LTDA', 'ROUPAS', 'RUA DA PRAIA 100', 'PORTO ALEGRE', 'RS')");
  exec(
      "update opcoes set num_linhas = 2, linha1 = 'REPRESENTAÇÕES SILVA', tam1 = 14, "
      "style1 = '[fsBold]', cor1 = 'clNavy', linha2 = 'Fone (51) 3333-4444', tam2 = 10, "
      "style2 = '[]', cor2 = 'clBlack'");
  // Both places take the number padded to four digits: 7 gives P-0007 and a description ending in
  // 0007.
  for (int i = 1; i <= 1000; ++i)
    exec(QString("insert into produtos (cod_representada, codigo, descricao, unidade) values "
                 "(1, 'P-%1', 'PRODUTO DE TESTE NÚMERO %1', 'UN')")
             .arg(i, 4, 10, QLatin1Char('0')));
  station_->wdb.Trans_Up.commit();
}

void DocumentStation::exec(const QString& sql) {
  db::Query q(station_->wdb.Trans_Up, {sql});
  q.execute();
  q.close();
}

void DocumentStation::addOrder(int code, int items) {
  exec(QString("insert into pedidos (cod_pedido, micro, cod_cliente, cod_representada, "
               "cod_transportadora, cod_vendedor, data, ordem, condicao, comentario, "
               "num_grupo, exportado) values (%1, '1', 1, 1, 1, 1, '2013-03-15', 'OC-%1', "
               "'30/60/90', 'Entregar pela manhã', -1, 'N')")
           .arg(code));
  // One statement makes all the items, one per product in code order, alike except for the
  // product. It cannot give more items than there are products, so asking for over 1,000 still
  // yields 1,000.
  exec(QString("insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, "
               "preco, desconto, desconto2, ipi, embalagem, unidade, modelo) select first "
               "%2 %1, '1', cod_produto, 3, 12.5, 10, 5, 15, 6, 'UN', 'AZUL' from produtos "
               "order by cod_produto")
           .arg(code)
           .arg(items));
  station_->wdb.Trans_Up.commit();
}

}  // namespace bench
