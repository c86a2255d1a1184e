/*
 * Describes listing blocks and columns as plain data, which setUpBlock and setUpColumns later turn
 * into page elements. The larger blocks are put together from smaller ones, so a change to the
 * address rows or the company block reaches the listings built on it. Column names serve both to
 * look up a row's value and to name the elements, so a column should appear once per block.
 */
#include "reports/ListingBlocks.h"

namespace listing {

namespace {

// The street line of an address with its district / CEP and city / state lines; `suffix`
// tells the client's three addresses apart.
QList<BlockRow> address(const QString& label, const QString& suffix = {}) {
  // The suffix goes on the column names, not the labels: with "2" the rows read endereco2,
  // bairro2, cep2, cidade2 and estado2. The street row must stay first, since companyBlock drops
  // it by position.
  return {
      {{label, "endereco" + suffix}},
      {{QStringLiteral("Bairro:"), "bairro" + suffix},
       Pair{QStringLiteral("CEP:"), "cep" + suffix}},
      {{QStringLiteral("Cidade:"), "cidade" + suffix},
       Pair{QStringLiteral("Estado:"), "estado" + suffix}},
  };
}

}  // namespace

QList<BlockRow> clientBlock(bool full) {
  QList<BlockRow> rows{
      {{QStringLiteral("Nome:"), "nome"}},
      {{QStringLiteral("N. Fantasia:"), "fantasia"}},
  };
  if (full) rows.append(BlockRow{{QStringLiteral("Vendedor:"), "vendedor"}});
  rows += QList<BlockRow>{
      {{QStringLiteral("Comprador:"), "comprador"}, Pair{QStringLiteral("Ramo:"), "ramo"}},
      {{QStringLiteral("Fone:"), "fone"}, Pair{QStringLiteral("Fax:"), "fax"}},
      {{QStringLiteral("E-mail:"), "email"}, Pair{QStringLiteral("Página:"), "pagina"}},
      {{QStringLiteral("CGC:"), "cgc"}, Pair{QStringLiteral("Insc.Est.:"), "insc_est"}},
      {{QStringLiteral("Insc. Mun.:"), "insc_mun"}, Pair{QStringLiteral("Status:"), "status"}},
  };
  if (full)
    rows.append(BlockRow{{QStringLiteral("Data Nasc:"), "data_nascimento", birthDate()},
                         Pair{QStringLiteral("Suframa:"), "suframa"}});
  rows += address(QStringLiteral("End. Estab.:"));
  rows += address(QStringLiteral("End. Entrega:"), QStringLiteral("2"));
  rows += address(QStringLiteral("End. Cobrança:"), QStringLiteral("3"));
  return rows;
}

QList<Column> reducedColumns(const QString& nameColumn) {
  // The widths add up to 65 + 64 + 25 + 36 = 190 mm, an A4 page's 210 less two margins of 10, so
  // widening one column means narrowing another.
  return {
      {QStringLiteral("Nome"), nameColumn, 65},
      {QStringLiteral("Endereço"), QStringLiteral("endereco"), 64},
      {QStringLiteral("Fone"), QStringLiteral("fone"), 25},
      // The rest of the page's width: a CNPJ with letters is wider than one of digits alone.
      {QStringLiteral("CGC"), QStringLiteral("cgc"), 36},
  };
}

QList<BlockRow> companyBlock() {
  QList<BlockRow> rows{{{QStringLiteral("Nome:"), "nome"}},
                       {{QStringLiteral("Endereço:"), "endereco"}}};
  // The street row is already there under its own label, so mid(1) takes just the district and
  // city rows, and the empty label never prints.
  rows += address({}).mid(1);
  rows += QList<BlockRow>{
      {{QStringLiteral("Fone:"), "fone"}, Pair{QStringLiteral("Fax:"), "fax"}},
      {{QStringLiteral("E-mail:"), "email"}, Pair{QStringLiteral("Página:"), "pagina"}},
      {{QStringLiteral("CGC:"), "cgc"}, Pair{QStringLiteral("Insc.Est.:"), "insc_est"}},
      {{QStringLiteral("Insc. Mun.:"), "insc_mun"}},
  };
  return rows;
}

QList<BlockRow> representedBlock() {
  return companyBlock() + QList<BlockRow>{
                              {{QStringLiteral("Ger. Vendas:"), "ger_vendas"}},
                              {{QStringLiteral("Ger. Financeiro:"), "ger_financeiro"}},
                              {{QStringLiteral("Ger. Cobrança:"), "ger_cobranca"}},
                          };
}

}  // namespace listing
