/*
 * Builds an order's document: an HTML file filled from a template and, on request, a PDF of the
 * same content. generate() does the work for both public entries: it queries the order's rows,
 * gathers letterhead, order and item values, fills the template, writes the HTML and then lays out
 * and saves the PDF. Failures leave as exceptions, while a scope guard puts the cursor and the
 * waiting panel back. Values are handed over as plain lists, so their order matters.
 */
#include "orders/OrderDocument.h"

#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <stdexcept>

#include "db/Format.h"
#include "db/SafeFile.h"
#include "db/Station.h"
#include "orders/HeaderHtml.h"
#include "orders/OrderContext.h"
#include "orders/OrderFolder.h"
#include "orders/OrderPages.h"
#include "orders/OrderTemplate.h"
#include "orders/Pricing.h"
#include "orders/TDmItems_Pedidos.h"
#include "orders/TDmPedidos.h"
#include "orders/WaitingPanel.h"
#include "print/ReportOutput.h"

namespace {

// The message travels as UTF-8 in what(); a catcher turns it back with QString::fromUtf8().
[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

QString readTemplate(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    fail(QStringLiteral("Não foi possível ler o modelo de pedido %1.").arg(path));
  // Latin-1 maps each byte to one character, so the template's own bytes come back unchanged when
  // the text is written with toLatin1().
  return QString::fromLatin1(file.readAll());
}

void writeDocument(const QString& path, const QString& text) {
  // Every character of the text is in ISO 8859-1: the template was read in it and the
  // values came through html(). The folder is shared: a link planted at the document's
  // name is replaced, never written through.
  if (!db::safefile::write(path, text.toLatin1()))
    fail(QStringLiteral("Não foi possível gravar o pedido %1.").arg(path));
}

QStringList headerValues(const orders::HeaderLine& line) {
  const orders::HeaderHtml h = orders::get_config_em_HTM(line);
  // The style tags go in as markup, while the line's text and font family pass through html().
  return {
      QStringLiteral("center"),        h.size, h.colour, h.open, h.close, orders::html(line.text),
      orders::html(line.font.family())};
}

QString text(const db::Values& row, const char* column) {
  return orders::html(row.value(QString::fromLatin1(column)).toString());
}

// The order's values from its first row; without rows only its number, the zero date and
// a total of 0,00.
QStringList orderValues(const QVector<db::Values>& rows, int code, const QString& micro,
                        double total) {
  QStringList values;
  values.reserve(orders::kOrderPlaceholders.size());
  if (rows.isEmpty()) {
    for (int i = 0; i < orders::kOrderPlaceholders.size(); ++i) values << QString();
    values[0] = QStringLiteral("30/12/1899");
    values[1] = orders::html(pricing::orderNumber(code, micro));
  } else {
    const db::Values& first = rows.first();
    values << orders::html(format::date(first.value(QStringLiteral("data")).toDateTime()))
           << orders::html(pricing::orderNumber(first.value(QStringLiteral("cod_pedido")).toInt(),
                                                first.value(QStringLiteral("micro")).toString()));
    // These 25 columns follow the date and number and precede the total; adding or moving one must
    // be matched in kOrderPlaceholders.
    for (const char* column :
         {"representada", "cliente",  "fantasia",       "email",      "ordem",
          "endereco",     "cep",      "cidade",         "estado",     "endereco2",
          "cep2",         "cidade2",  "estado2",        "endereco3",  "bairro3",
          "cep3",         "cidade3",  "estado3",        "cgc",        "insc_est",
          "fone",         "condicao", "transportadora", "comentario", "suframa"})
      values << text(first, column);
    // A slot for the total: without it the assignment below would overwrite suframa.
    values << QString();
  }
  values.last() = format::money(total);
  return values;
}

QStringList itemValues(const db::Values& row) {
  QString description = row.value(QStringLiteral("descricao")).toString();
  const QString model = row.value(QStringLiteral("modelo")).toString().trimmed();
  // "Caneta" with the model "Azul" gives "Caneta-Azul"; a blank model adds no hyphen.
  if (!model.isEmpty()) description += '-' + model;
  return {orders::html(format::general(row.value(QStringLiteral("quantidade")).toDouble())),
          text(row, "unidade"),
          text(row, "codigo"),
          orders::html(description),
          text(row, "Descontos"),
          format::money(row.value(QStringLiteral("preco")).toDouble()),
          format::money(row.value(QStringLiteral("Preco_Total")).toDouble()),
          format::money(row.value(QStringLiteral("ipi")).toDouble())};
}

}  // namespace

// The capture binds to the items module itself, not to ctx, and packaging() is asked whenever the
// function is called, not here.
OrderDocument::OrderDocument(const OrderContext& ctx, QWidget* host)
    : ctx_(ctx), host_(host), query_(ctx.pedidos.workingDatabase().Trans, [&items = ctx.items] {
        return items.packaging();
      }) {}

OrderDocument::~OrderDocument() = default;

QString OrderDocument::gera_HTM_pedido(int code, const QString& micro,
                                       const std::optional<orders::HeaderSettings>& header) {
  return generate(code, micro, header, true);
}

QString OrderDocument::writeHtmlOnly(int code, const QString& micro,
                                     const std::optional<orders::HeaderSettings>& header) {
  return generate(code, micro, header, false);
}

QString OrderDocument::generate(int code, const QString& micro,
                                const std::optional<orders::HeaderSettings>& header, bool withPdf) {
  // micro goes into the document paths, where a slash would name another folder.
  if (micro.contains('/') || micro.contains(QChar(0)))
    fail(QStringLiteral("Código de estação inválido: %1.").arg(micro));
  if (!panel_) panel_ = new WaitingPanel(host_);
  panel_->begin();
  seta_cursor(true);
  // Set up once the panel and the wait cursor are on, it undoes both on a return and on a thrown
  // error alike.
  const auto restore = qScopeGuard([this] {
    seta_cursor(false);
    if (panel_) panel_->end();
  });

  const QVector<db::Values> rows = query_.rows(code, micro);
  panel_->setSteps(static_cast<int>(rows.size()));
  const QString templateText = readTemplate(orders::templatePath(ctx_.station.dataFolder));
  // A header passed in is used as it is, without being stored; its count must lie within 0 to 4,
  // as get_cabecalho() ensures for the stored one.
  const orders::HeaderSettings settings = header ? *header : orders::get_cabecalho(ctx_.opcoes);

  orders::DocumentValues values;
  for (int i = 0; i < settings.count; ++i) values.headers << headerValues(settings.lines[i]);
  double total = 0;
  values.items.reserve(rows.size());
  for (const db::Values& row : rows) {
    values.items << itemValues(row);
    total += row.value(QStringLiteral("Preco_Total")).toDouble();
    panel_->step();
  }
  values.order = orderValues(rows, code, micro, total);
  const QString path = orders::documentPath(ctx_.station.dataFolder, code, micro);
  const QString document = orders::fillTemplate(templateText, values);
  // The first file written in the run: a failed query or template read has thrown before this
  // point and left an earlier document as it was.
  writeDocument(path, document);
  if (!withPdf) return path;
  // The pages come from the same filled text as the HTML file and stay in pages_. If saving the
  // PDF fails, the error is thrown with the new HTML already on disk.
  pages_ = orders::orderPages(document);
  const QString pdf = orders::pdfPath(ctx_.station.dataFolder, code, micro);
  if (!print::saveAsPdf(
          pages_, pdf,
          QStringLiteral("Pedido de Compra %1").arg(pricing::orderNumber(code, micro))))
    fail(QStringLiteral("Não foi possível gravar o pedido %1.").arg(pdf));
  return path;
}
