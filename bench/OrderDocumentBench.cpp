// The order document of an order of 1,000 items from the shipped template: the program's
// generator (query, one pass over the template, file) against a naive generator run in the
// same process, which fills the same values by replacing one placeholder at a time in the
// whole text (upper-casing, searching and copying it every time), both files compared byte
// for byte.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "BenchStation.h"
#include "DocumentStation.h"
#include "db/Format.h"
#include "orders/HeaderHtml.h"
#include "orders/OrderDocument.h"
#include "orders/OrderReportQuery.h"
#include "orders/OrderTemplate.h"
#include "orders/Pricing.h"

namespace {

constexpr int kRuns = 3;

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
  DocumentStation dir(templatePath);
  bench::OrderStation& st = dir.station();
  db::WorkingDatabase& wdb = st.wdb;

  QWidget host;
  host.resize(800, 600);
  host.show();
  OrderDocument document(st.orders, &host);
  OrderReportQuery query(wdb.Trans, [] { return false; });
  const QString templateText = readTemplate(dir.filePath("pedidos/padrao.htm"));
  const orders::HeaderSettings header = orders::get_cabecalho(st.opcoes);

  dir.addOrder(kItems, kItems);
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
