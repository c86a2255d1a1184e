/*
 * Builds a printed product list grouped by represented company and shows it in the preview. The
 * constructor lays out the title, the column titles and the detail line; Imprime then sorts the
 * data module's shared list by kOrdem and hands its rows to a fresh layout. Imprime does not put
 * the list's former order back.
 */
#include "reports/TQrProdutos.h"

#include "db/DataModule.h"
#include "reports/ListingLayout.h"

using print::Align;

// The company comes first so that its products stand together and the group on `representada`
// breaks once per company name.
const QString TQrProdutos::kOrdem = QStringLiteral("order by r.nome, p.codigo, p.descricao");

namespace {

constexpr double kSideMargin = 8;

// The column titles fit their narrow columns in 8 pt bold.
print::Font titleFont() {
  print::Font f = listing::columnValueFont();
  f.bold = true;
  return f;
}

}  // namespace

TQrProdutos::TQrProdutos() {
  print::Band& header =
      listing::setUpPage(report_, QStringLiteral("Lista de Produtos"), 0, kSideMargin);
  // The title names the company of the page.
  header.text("LbTitulo").source = print::TextElement::Source::Computed;
  header.text("LbTitulo").compute = [](const print::ReportContext& c) {
    return QStringLiteral("Lista de Produtos - ") + c.asString("representada");
  };
  const print::ValueFormat money = print::formats::money();
  // The column titles start at kUnderTitle, and 1 is added to the height that comes back. The
  // widths add up to 177.5, which has to fit between the side margins.
  header.height =
      listing::setUpColumns(
          header, listing::kUnderTitle, report_.detail,
          {
              {QStringLiteral("Código"), QStringLiteral("codigo"), 18},
              {QStringLiteral("Descrição"), QStringLiteral("descricao"), 81},
              {QStringLiteral("Unid."), QStringLiteral("unidade"), 8.5, Align::Center},
              {QStringLiteral("Embalagem"), QStringLiteral("embalagem"), 19, Align::Center, money},
              {QStringLiteral("Comissão(%)"), QStringLiteral("comissao"), 19, Align::Right, money},
              {QStringLiteral("C. Vend.(%)"), QStringLiteral("comissao_vendedor"), 17, Align::Right,
               money},
              {QStringLiteral("Preço"), QStringLiteral("preco"), 15, Align::Right, money},
          },
          titleFont()) +
      1;
  report_.addGroup(QStringLiteral("representada")).newPage = true;
}

void TQrProdutos::Ordena(db::DataModule& dm) { dm.orderListBy(kOrdem); }

void TQrProdutos::Imprime(db::DataModule& dm, QWidget* parent) {
  if (dm.listEmpty()) return;
  // Must precede listedRows(): unsorted rows would start a new page at each change of company.
  Ordena(dm);
  TQrProdutos qr;
  listing::show(qr.report(), dm.listedRows(), parent);
}
