/*
 * Prints one client's orders in a period below a block of the client's data in the page header.
 * The table kClientBlock drives that block twice: the constructor creates a caption and an empty
 * value for each pair, and setClient later finds the values by column name and fills them. Imprime
 * calls setClient, builds the conditions for the period and the client, and then reads the orders
 * and shows the report.
 */
#include "reports/TQrHistorico_Compras2.h"

#include "reports/CommissionPage.h"
#include "reports/HistoryPage.h"
#include "reports/ListingLayout.h"

using grid::arial;

namespace {

// The client's block: lines of "caption value" pairs, each pair at its own left edge.
struct Pair {
  const char* caption;
  // Also names the pair's elements, "Lb" + column and "Qr" + column, so a column may appear only
  // once in the block.
  const char* column;
  double left;
  // The value begins right after this width, at left + captionWidth.
  double captionWidth;
};

// Pairs in a line must be sorted by `left`, because a value extends to the left edge of the next
// pair.
const QList<QList<Pair>> kClientBlock = {
    {{"Cliente:", "cliente", 0, 14}},
    {{"N. Fantasia:", "fantasia", 0, 20}, {"Suframa:", "suframa", 120, 16}},
    {{"CGC:", "cgc", 0, 9},
     {"Insc.Est.:", "insc_est", 65, 17},
     {"Insc. Mun.:", "insc_mun", 130, 19}},
    {{"Vendedor:", "vendedor", 0, 17}, {"Comprador:", "comprador", 120, 19}},
    {{"Fone:", "fone", 0, 10}, {"Fax:", "fax", 120, 8}},
    {{"End. Estab.:", "endereco", 0, 20},
     {"Cidade:", "cidade", 120, 13},
     {"Estado:", "estado", 170, 13}},
    {{"Bairro:", "bairro", 0, 12}, {"CEP:", "cep", 120, 9}},
    {{"E-mail:", "email", 0, 13}},
};
constexpr double kBlockTop = 12;
constexpr double kBlockLine = 4.4;

}  // namespace

TQrHistorico_Compras2::TQrHistorico_Compras2(db::Transaction& read) : rows_(read) {
  history::setUpPage(report_);
  print::Band& header = report_.pageHeader;
  double y = kBlockTop;
  for (const QList<Pair>& line : kClientBlock) {
    for (int i = 0; i < line.size(); ++i) {
      const Pair& p = line[i];
      // The last pair of a line runs to the page's printable width, the others to the next pair.
      // For "N. Fantasia:" the value starts at 20 and is 120 - 0 - 20 - 1 = 99 wide, which leaves
      // 1 before "Suframa:".
      const double end = i + 1 < line.size() ? line[i + 1].left : report_.page.printableWidth();
      header.addText(QStringLiteral("Lb") + p.column, QRectF(p.left, y, p.captionWidth, 4),
                     QString::fromUtf8(p.caption), arial(9, true));
      header.addText(QStringLiteral("Qr") + p.column,
                     QRectF(p.left + p.captionWidth, y, end - p.left - p.captionWidth - 1, 4),
                     QString(), arial(9));
    }
    y += kBlockLine;
  }
  // The orders start below the block, wherever it ends: eight lines of 4.4 from 12 reach 47.2, and
  // 2 more give 49.2. A line added to kClientBlock moves them down by itself.
  history::setUpOrders(report_, y + 2,
                       {{"Pedido", "Pedido", "num_pedido", {0, 20}, {}, true},
                        {"Grupo", "Grupo", "grupo", {20, 16}, {}, true},
                        {"Representada", "Representada", "representada", {36, 53}},
                        {"Transportadora", "Transportadora", "nome", {89, 53}},
                        {"OC", "OC", "ordem", {142, 27}, {}, true},
                        {"Data", "Data", "data", {169, 21}, print::formats::date()}});
}

void TQrHistorico_Compras2::setClient(int codCliente) {
  // A client deleted meanwhile leaves the block blank.
  const db::Values client = rows_.client(codCliente).value_or(db::Values());
  for (const QList<Pair>& line : kClientBlock)
    for (const Pair& p : line) {
      const QString column = QString::fromLatin1(p.column);
      QString value = client.value(column).toString();
      // This value joins the code and the name: client 12 named Loja prints as "12-Loja". Without
      // the isEmpty test a missing client would print "12-" instead of a blank.
      if (column == QLatin1String("cliente") && !client.isEmpty())
        value = QString::number(codCliente) + QLatin1Char('-') + client.value("nome").toString();
      report_.text("Qr" + column).setText(value);
    }
}

void TQrHistorico_Compras2::Imprime(db::Transaction& read, int codCliente, const QDate& from,
                                    const QDate& to, QWidget* parent) {
  TQrHistorico_Compras2 qr(read);
  qr.setClient(codCliente);
  // From the first day's start to the end of the last day.
  QString conditions;
  // A value goes in only along with the condition that names it, so an open side of the period
  // leaves no unused parameter.
  QVariantMap values;
  if (from.isValid()) {
    conditions += " and p.data >= :h_de";
    values.insert("h_de", from.startOfDay());
  }
  // The upper limit is the start of the following day and is excluded. With 31 March as `to`, an
  // order of 18:30 that day is below 1 April 00:00 and is listed.
  if (to.isValid()) {
    conditions += " and p.data < :h_ate";
    values.insert("h_ate", to.addDays(1).startOfDay());
  }
  // Added whatever the dates are; with both null the client's whole history prints. The leading "
  // and " needs a statement that already has a condition.
  conditions += " and p.cod_cliente = :h_cliente";
  values.insert("h_cliente", codCliente);
  qr.report().setRows(listing::rowsOf(qr.rows().Abre(conditions, values)));
  commission::show(qr.report(), parent);
}
