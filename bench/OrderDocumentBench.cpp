// The order document of an order of 1,000 items from the shipped template: the program's
// generator (query, one pass over the template, file) against a naive generator run in the
// same process, which fills the same values by replacing one placeholder at a time in the
// whole text (upper-casing, searching and copying it every time), both files compared byte
// for byte.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "BenchStation.h"
#include "db/Format.h"
#include "db/NewDatabase.h"
#include "orders/HeaderHtml.h"
#include "orders/OrderDocument.h"
#include "orders/OrderReportQuery.h"
#include "orders/OrderTemplate.h"
#include "orders/Pricing.h"

namespace {

constexpr int kRuns = 3;

void exec(db::WorkingDatabase& wdb, const QString& sql) {
  db::Query q(wdb.Trans_Up, {sql});
  q.execute();
  q.close();
}

// Order `code` of station 1 with `items` items of distinct products.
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

// The values of the document as the program computes them, from the report query's rows.
orders::DocumentValues valuesOf(const QVector<db::Values>& rows,
                                const orders::HeaderSettings& header) {
  using orders::html;
  orders::DocumentValues v;
  for (int i = 0; i < header.count; ++i) {
    const orders::HeaderHtml h = orders::get_config_em_HTM(header.lines[i]);
    v.headers << QStringList{"center",
                             h.size,
                             h.colour,
                             h.open,
                             h.close,
                             html(header.lines[i].text),
                             html(header.lines[i].font.family())};
  }
  double total = 0;
  const auto text = [](const db::Values& row, const char* column) {
    return html(row.value(QString::fromLatin1(column)).toString());
  };
  for (const db::Values& row : rows) {
    QString description = row.value("descricao").toString();
    const QString model = row.value("modelo").toString().trimmed();
    if (!model.isEmpty()) description += '-' + model;
    v.items << QStringList{html(format::general(row.value("quantidade").toDouble())),
                           text(row, "unidade"),
                           text(row, "codigo"),
                           html(description),
                           text(row, "Descontos"),
                           format::money(row.value("preco").toDouble()),
                           format::money(row.value("Preco_Total").toDouble()),
                           format::money(row.value("ipi").toDouble())};
    total += row.value("Preco_Total").toDouble();
  }
  const db::Values first = rows.value(0);
  v.order << html(format::date(first.value("data").toDateTime()))
          << html(pricing::orderNumber(first.value("cod_pedido").toInt(),
                                       first.value("micro").toString()));
  for (const char* column :
       {"representada", "cliente",  "fantasia",       "email",      "ordem",
        "endereco",     "cep",      "cidade",         "estado",     "endereco2",
        "cep2",         "cidade2",  "estado2",        "endereco3",  "bairro3",
        "cep3",         "cidade3",  "estado3",        "cgc",        "insc_est",
        "fone",         "condicao", "transportadora", "comentario", "suframa"})
    v.order << text(first, column);
  v.order << format::money(total);
  return v;
}

// One placeholder replaced at its first occurrence in the whole text, case ignored.
void replaceOne(QString& text, const QString& name, const QString& value) {
  const QString upper = text.toUpper();
  const qsizetype at = upper.indexOf(name);
  if (at < 0) return;
  text = text.left(at) + value + text.mid(at + name.size());
}

// The naive generator: blocks inserted as lines, then every placeholder replaced one at a
// time over the whole text, in the order the values were computed.
QString naiveFill(const QString& templateText, const orders::DocumentValues& v) {
  QStringList lines = templateText.split('\n');
  if (templateText.endsWith('\n')) lines.removeLast();
  const auto insertAt = [&lines](const char* marker, const QStringList& block, int count) {
    qsizetype at = 1;
    for (qsizetype i = 0; i < lines.size(); ++i)
      if (lines[i].trimmed().compare(QLatin1String(marker), Qt::CaseInsensitive) == 0) {
        at = i + 2;
        break;
      }
    at = std::min(at, lines.size());
    QStringList blocks;
    for (int i = 0; i < count; ++i) blocks << block;
    lines = lines.first(at) + blocks + lines.sliced(at);
  };
  insertAt("<CABECALHO>", orders::headerRowTemplate(), int(v.headers.size()));
  insertAt("<ITEMS>", orders::itemRowTemplate(), int(v.items.size()));
  QString text = lines.join('\n') + '\n';
  for (const QStringList& header : v.headers)
    for (int i = 0; i < header.size(); ++i)
      replaceOne(text, orders::kHeaderPlaceholders[i], header[i]);
  for (int i = 0; i + 1 < v.order.size(); ++i)
    replaceOne(text, orders::kOrderPlaceholders[i], v.order[i]);
  for (const QStringList& item : v.items)
    for (int i = 0; i < item.size(); ++i) replaceOne(text, orders::kItemPlaceholders[i], item[i]);
  replaceOne(text, orders::kOrderPlaceholders.last(), v.order.last());
  return text;
}

QString readTemplate(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return QString::fromLatin1(file.readAll());
}

}  // namespace

namespace bench {

void orderDocument(Table& table, const QString& templatePath) {
  constexpr int kItems = 1000;
  QTemporaryDir dir;
  const QString path = dir.filePath("base.gdb");
  db::createSchemaDatabase(path, "SYSDBA", "masterkey");
  QDir(dir.path()).mkpath("pedidos");
  if (!QFile::copy(templatePath, dir.filePath("pedidos/padrao.htm")))
    qFatal("cannot copy the template");
  bench::OrderStation st(path, dir.path() + '/');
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

  QWidget host;
  host.resize(800, 600);
  host.show();
  OrderDocument document(st.orders, &host);
  OrderReportQuery query(wdb.Trans, [] { return false; });
  const QString templateText = readTemplate(dir.filePath("pedidos/padrao.htm"));
  const orders::HeaderSettings header = orders::get_cabecalho(st.opcoes);

  addOrder(wdb, kItems, kItems);
  QString written;
  const double program = bench::best(kRuns, [&] { written = document.writeHtmlOnly(kItems, "1"); });
  // The naive generator end to end: the same query, values and file, its own filling.
  const QString naivePath = dir.filePath("pedidos/naive.htm");
  const double naive = bench::best(1, [&] {
    const orders::DocumentValues v = valuesOf(query.rows(kItems, "1"), header);
    QFile out(naivePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(naiveFill(templateText, v).toLatin1()) < 0)
      qFatal("cannot write %s", qPrintable(naivePath));
  });
  const auto bytes = [](const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
  };
  const bool same = bytes(written) == bytes(naivePath);
  constexpr double kAtLeast = 50;
  const double ratio = naive / program;
  table.add(
      {QString("order document, %1 items (files %2)").arg(kItems).arg(same ? "equal" : "DIFFER"),
       duration(program), duration(naive), QString("%1x").arg(ratio, 0, 'f', 0),
       QString(">= %1x, equal").arg(kAtLeast), ratio >= kAtLeast && same ? "yes" : "NO"});
}

}  // namespace bench
