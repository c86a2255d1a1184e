/*
 * Supplies the SQL text that fills a test database, and finds or places files that tests need. The
 * seed lists are to be run in their order, since later rows refer to earlier ones by code.
 * orderInsert() and itemInsert() each build one statement, and an item belongs to an order when
 * both get the same code and micro. No statement is run here.
 */
#include "support/Seeds.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace testsupport::seed {

// The seller, company and carrier are inserted without codes, yet the client and product refer to
// code 1, so this needs fresh tables whose codes start at 1. The product has embalagem 6, preco
// 10, preco_varejo 12, comissao 3, comissao_vendedor 0 and ipi 5, while the seller's own comissao
// is 7.
QStringList orderDesk() {
  return {
      "insert into vendedores (nome, comissao) values ('VENDEDOR UM', 7)",
      "insert into representadas (nome) values ('ALFA')",
      "insert into transportadoras (nome) values ('TRANSPORTES')",
      "insert into clientes (cod_cliente, nome, tipo, cod_vendedor) values (1, 'ATACADO LTDA', "
      "'A', 1)",
      "insert into produtos (cod_representada, codigo, descricao, unidade, embalagem, preco, "
      "preco_varejo, comissao, comissao_vendedor, ipi) values (1, 'P1', 'PARAFUSO', 'CX', 6, 10, "
      "12, 3, 0, 5)",
  };
}

// Covers awkward document data: BETA's e-mail is only blanks, the client's name holds accents, &
// and <>, and its three addresses differ. The products go in as C-1, A-1, B-1, so insertion order
// and code order can be told apart. They belong to company 1, which is ALFA when codes start at 1.
QStringList orderDocuments() {
  return {
      "insert into representadas (nome, email) values ('ALFA', 'pedidos@alfa.com.br')",
      "insert into representadas (nome, email) values ('BETA', '  ')",
      "insert into representadas (nome, email) values ('GAMA', 'vendas@gama.com.br')",
      QString::fromUtf8("insert into transportadoras (nome) values ('TRANSPORTES RÁPIDO')"),
      "insert into vendedores (nome) values ('VENDEDOR')",
      QString::fromUtf8(
          "insert into clientes (cod_cliente, nome, fantasia, email, endereco, cep, cidade, "
          "estado, endereco2, cep2, cidade2, estado2, endereco3, bairro3, cep3, cidade3, "
          "estado3, cgc, insc_est, suframa, fone) values (1, 'AÇÚCAR & CIA <LTDA>', 'DOCE', "
          "'compras@acucar.com.br', 'RUA PRINCIPAL 1', '90000-000', 'PORTO ALEGRE', 'RS', "
          "'RUA DA ENTREGA 2', '91000-000', 'CANOAS', 'RS', 'RUA DA COBRANÇA 3', 'CENTRO', "
          "'92000-000', 'NOVO HAMBURGO', 'RS', '12.ABC.345/01DE-35', '123/456', 'SF-9', "
          "'(51) 3333-4444')"),
      "insert into produtos (cod_representada, codigo, descricao) values (1, 'C-1', 'CAMISA')",
      "insert into produtos (cod_representada, codigo, descricao) values (1, 'A-1', 'ARRUELA')",
      "insert into produtos (cod_representada, codigo, descricao) values (1, 'B-1', 'BOTAO')",
  };
}

QStringList sales() {
  return {
      "insert into vendedores (cod_vendedor, nome) values (1, 'ANA VENDAS')",
      "insert into vendedores (cod_vendedor, nome) values (2, 'BRUNO VENDAS')",
      "insert into representadas (cod_representada, nome) values (1, 'ACME')",
      "insert into representadas (cod_representada, nome) values (2, 'BRAVO')",
      "insert into transportadoras (cod_transportadora, nome) values (1, 'TRANS RAPIDO')",
      "insert into produtos (cod_produto, cod_representada, codigo, descricao) values (1, 1, "
      "'A-1', 'MARTELO')",
  };
}

}  // namespace testsupport::seed

namespace testsupport {

// `billing` lands in the statement unquoted, so pass null or a date with its own quotes; `micro`
// and `exportado` are quoted here. Code 12 gives 'OC-12' and 'R-12'. Client, company, carrier and
// seller are fixed at 3, 4, 5 and 6, so a test joining those tables needs rows with these codes.
QString orderInsert(int code, const QString& micro, const QString& billing,
                    const QString& exportado) {
  return QString(
             "insert into pedidos (cod_pedido, micro, ordem, cod_cliente, cod_representada, "
             "cod_transportadora, cod_vendedor, condicao, comentario, faturamento, "
             "num_pedido_representada, num_grupo, num_pedido_grupo, data_fatura, data, exportado) "
             "values (%1, '%2', 'OC-%1', 3, 4, 5, 6, '30/60 DIAS', 'ENTREGAR PELA MANHA %1', 'N', "
             "'R-%1', -1, 0, %3, '2014-03-05 10:20:30', '%4')")
      .arg(code)
      .arg(micro, billing, exportado);
}

// The product code also forms the model: product 8 gives 'MOD-8'. Prices and quantities are
// written with a decimal point whatever the locale, as SQL needs, and keep at most six significant
// digits, so 1234.567 becomes 1234.57.
QString itemInsert(int code, const QString& micro, int product, double price, double quantity) {
  return QString(
             "insert into items_pedidos (cod_pedido, micro, cod_produto, preco, ipi, quantidade, "
             "desconto, desconto2, desconto3, desconto4, desconto5, comissao, comissao_vendedor, "
             "embalagem, unidade, modelo) values (%1, '%2', %3, %4, 5, %5, 10, 2, 0, 0, 0, 7, 3, "
             "12, 'CX', 'MOD-%3')")
      .arg(code)
      .arg(micro)
      .arg(product)
      .arg(price)
      .arg(quantity);
}

// With the variable unset the path starts at the root, as "/data/...".
QString shippedData(const QString& relative) {
  return qEnvironmentVariable("ORDALO_SOURCE_DIR") + "/data/" + relative;
}

QString placeProgram(const QString& built, const QString& folder) {
  const QString placed = QDir(folder).filePath(QFileInfo(built).fileName());
  // A hard link avoids copying the program but fails across file systems, where the copy takes
  // over. Neither replaces an existing file, so a name already taken in `folder` gives an empty
  // result. A linked program shares its contents with the built one, so it must not be edited in
  // place.
  if (::link(QFile::encodeName(built).constData(), QFile::encodeName(placed).constData()) == 0 ||
      QFile::copy(built, placed))
    return placed;
  return {};
}

}  // namespace testsupport
