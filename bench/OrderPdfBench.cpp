// The order as a PDF: the PDF of an order of 1,000 items (its filled HTML laid out on pages and
// written) beside the HTML of the same order (query, filling, file), and the PDF of 100 items
// against 1,000, which should grow no faster than the items.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "BenchStation.h"
#include "db/NewDatabase.h"
#include "orders/OrderDocument.h"
#include "orders/OrderPages.h"
#include "print/ReportOutput.h"

namespace {

constexpr int kRuns = 3;

void exec(db::WorkingDatabase& wdb, const QString& sql) {
  db::Query q(wdb.Trans_Up, {sql});
  q.execute();
  q.close();
}

void addOrder(db::WorkingDatabase& wdb, int code, int items) {
  exec(wdb, QString("insert into pedidos (cod_pedido, micro, cod_cliente, cod_representada, "
                    "cod_transportadora, cod_vendedor, data, ordem, condicao, comentario, "
                    "num_grupo, exportado) values (%1, '1', 1, 1, 1, 1, '2013-03-15', 'OC-%1', "
                    "'30/60/90', 'Entregar pela manhã', -1, 'N')")
                .arg(code));
  exec(wdb, QString("insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, "
                    "preco, desconto, desconto2, ipi, embalagem, unidade, modelo) select first "
                    "%2 %1, '1', cod_produto, 3, 12.5, 10, 5, 15, 6, 'UN', 'AZUL' from produtos "
                    "order by cod_produto")
                .arg(code)
                .arg(items));
  wdb.Trans_Up.commit();
}

QString latin1(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return QString::fromLatin1(file.readAll());
}

}  // namespace

namespace bench {

void orderPdf(Table& table, const QString& templatePath) {
  QTemporaryDir dir;
  const QString path = dir.filePath("base.gdb");
  db::createSchemaDatabase(path, "SYSDBA", "masterkey");
  QDir(dir.path()).mkpath("pedidos");
  if (!QFile::copy(templatePath, dir.filePath("pedidos/padrao.htm")))
    qFatal("cannot copy the template");
  OrderStation st(path, dir.path() + '/');
  db::WorkingDatabase& wdb = st.wdb;
  exec(wdb, "insert into representadas (nome, email) values ('ALFA INDÚSTRIA', 'a@alfa.com.br')");
  exec(wdb, "insert into transportadoras (nome) values ('TRANSPORTES')");
  exec(wdb, "insert into vendedores (nome) values ('VENDEDOR')");
  exec(wdb,
       "insert into clientes (cod_cliente, nome, fantasia, endereco, cidade, estado) values "
       "(1, 'COMÉRCIO DE ROUPAS LTDA', 'ROUPAS', 'RUA DA PRAIA 100', 'PORTO ALEGRE', 'RS')");
  exec(wdb,
       "update opcoes set num_linhas = 2, linha1 = 'REPRESENTAÇÕES SILVA', tam1 = 14, "
       "style1 = '[fsBold]', cor1 = 'clNavy', linha2 = 'Fone (51) 3333-4444', tam2 = 10, "
       "style2 = '[]', cor2 = 'clBlack'");
  for (int i = 1; i <= 1000; ++i)
    exec(wdb, QString("insert into produtos (cod_representada, codigo, descricao, unidade) values "
                      "(1, 'P-%1', 'PRODUTO DE TESTE NÚMERO %1', 'UN')")
                  .arg(i, 4, 10, QLatin1Char('0')));
  wdb.Trans_Up.commit();
  addOrder(wdb, 100, 100);
  addOrder(wdb, 1000, 1000);

  QWidget host;
  host.resize(800, 600);
  host.show();
  OrderDocument document(st.orders, &host);
  // The PDF's own part: the filled HTML laid out on pages and written.
  const auto pdfOf = [&](int code) {
    const QString html = latin1(document.gera_HTM_pedido(code, "1"));
    const QString out = dir.filePath(QString("pedidos/bench_%1.pdf").arg(code));
    return best(kRuns, [&] {
      if (!print::saveAsPdf(orders::orderPages(html), out))
        qFatal("cannot write %s", qPrintable(out));
    });
  };
  const double html1000 = best(kRuns, [&] { document.writeHtmlOnly(1000, "1"); });
  const double pdf1000 = pdfOf(1000);
  const double pdf100 = pdfOf(100);
  table.add({"order PDF (program) beside its HTML (reference), 1000 items", duration(pdf1000),
             duration(html1000), QString("%1x").arg(pdf1000 / html1000, 0, 'f', 1), "", ""});

  // Linear: ten times the items, about ten times the time.
  table.addAtMost("order PDF, 1000 items (program) against 100 (reference)", pdf1000, pdf100, 15);
}

}  // namespace bench
