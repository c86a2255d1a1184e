#include "SyntheticData.h"

#include <QDateTime>
#include <QStringList>

#include "db/Query.h"
#include "db/WorkingDatabase.h"

namespace bench {

namespace {

const QStringList kFirst{"COMERCIAL", "DISTRIBUIDORA", "MERCADO",   "FERRAGENS", "LOJAS",
                         "ARMAZEM",   "SUPERMERCADO",  "PAPELARIA", "MOVEIS",    "CEREALISTA"};
const QStringList kSecond{"SILVA", "PEREIRA", "SANTOS",  "OLIVEIRA", "SOUZA",    "LIMA",
                          "COSTA", "RAMOS",   "MACHADO", "SCHMIDT",  "FERREIRA", "KUHN"};
const QStringList kStreets{"RUA DOS ANDRADAS", "AV. BORGES DE MEDEIROS", "RUA SINIMBU",
                           "AV. ASSIS BRASIL", "RUA XV DE NOVEMBRO",     "RUA DO COMERCIO"};
const QStringList kDistricts{"CENTRO",     "MOINHOS DE VENTO", "CIDADE BAIXA",
                             "PETROPOLIS", "SAO JOAO",         "NAVEGANTES"};
const QStringList kCities{"PORTO ALEGRE", "CAXIAS DO SUL", "PELOTAS",      "CANOAS",
                          "SANTA MARIA",  "PASSO FUNDO",   "NOVO HAMBURGO"};
const QStringList kStatus{"ATIVO", "ATIVO", "ATIVO", "INATIVO", "PROTESTO", "EM ANÁLISE"};

QString pick(const QStringList& from, int i) { return from[i % from.size()]; }

QString digits(int value, int width) { return QString::number(value).rightJustified(width, '0'); }

}  // namespace

void addClients(db::WorkingDatabase& wdb, int clients, int sellers) {
  db::Query seller(wdb.Trans_Up, {"insert into vendedores (cod_vendedor, nome, cidade, estado)",
                                  "values (:cod, :nome, 'PORTO ALEGRE', 'RS')"});
  for (int s = 1; s <= sellers; ++s) {
    seller.setParam("cod", s);
    seller.setParam("nome", QString("VENDEDOR %1 %2").arg(pick(kSecond, s * 7), digits(s, 3)));
    seller.execute();
  }

  QStringList columns{
      "cod_cliente",  "nome",      "fantasia", "endereco",       "bairro",  "cep",      "cidade",
      "estado",       "endereco2", "bairro2",  "cep2",           "cidade2", "estado2",  "endereco3",
      "bairro3",      "cep3",      "cidade3",  "estado3",        "cgc",     "insc_est", "insc_mun",
      "suframa",      "fone",      "fax",      "email",          "pagina",  "status",   "tipo",
      "cod_vendedor", "comprador", "ramo",     "data_nascimento"};
  QStringList params;
  for (const QString& c : columns) params << ":" + c;
  db::Query insert(wdb.Trans_Up, {"insert into clientes (" + columns.join(", ") + ")",
                                  "values (" + params.join(", ") + ")"});
  for (int i = 1; i <= clients; ++i) {
    const QString name =
        QString("%1 %2 %3").arg(pick(kFirst, i * 13), pick(kSecond, i * 7), digits(i, 5));
    const QString street = QString("%1, %2").arg(pick(kStreets, i), QString::number(i % 2000 + 1));
    const QString cep = QString("%1-%2").arg(digits(90000 + i % 9000, 5), digits(i % 1000, 3));
    insert.setParam("cod_cliente", i);
    insert.setParam("nome", name);
    insert.setParam("fantasia", pick(kFirst, i * 5) + " " + pick(kSecond, i));
    for (const QString& suffix : {QString(), QString("2"), QString("3")}) {
      insert.setParam("endereco" + suffix, street);
      insert.setParam("bairro" + suffix, pick(kDistricts, i * 3));
      insert.setParam("cep" + suffix, cep);
      insert.setParam("cidade" + suffix, pick(kCities, i * 11));
      insert.setParam("estado" + suffix, "RS");
    }
    insert.setParam("cgc", QString("%1.%2.%3/0001-%4")
                               .arg(digits(i % 100, 2), digits(i % 1000, 3),
                                    digits(i * 7 % 1000, 3), digits(i % 100, 2)));
    insert.setParam("insc_est", digits(i * 37, 10));
    insert.setParam("insc_mun", digits(i * 11, 8));
    insert.setParam("suframa", i % 10 == 0 ? digits(i, 9) : QString());
    insert.setParam("fone", QString("(51) 3%1-%2").arg(digits(i % 1000, 3), digits(i % 10000, 4)));
    insert.setParam("fax", QString("(51) 9%1-%2").arg(digits(i % 1000, 3), digits(i % 10000, 4)));
    insert.setParam("email", QString("contato%1@cliente.com.br").arg(i));
    insert.setParam("pagina", QString("www.cliente%1.com.br").arg(i));
    insert.setParam("status", pick(kStatus, i));
    insert.setParam("tipo", i % 3 == 0 ? "V" : "A");
    insert.setParam("cod_vendedor", i % sellers + 1);
    insert.setParam("comprador", pick(kSecond, i * 3));
    insert.setParam("ramo", pick(kFirst, i * 2));
    insert.setParam(
        "data_nascimento",
        i % 4 == 0 ? QVariant() : QVariant(QDate(1950, 1, 1).addDays(i * 17 % 18000).startOfDay()));
    insert.execute();
  }
  insert.close();
  wdb.Trans_Up.commit();
}

void addCompaniesAndProducts(db::WorkingDatabase& wdb, int companies, int productsPerCompany) {
  db::Query company(wdb.Trans_Up, {"insert into representadas (nome, email, comissao)",
                                   "values (:nome, :email, 5)"});
  for (int c = 1; c <= companies; ++c) {
    company.setParam("nome", QString("INDUSTRIA %1 %2").arg(pick(kSecond, c * 5), digits(c, 3)));
    company.setParam("email", QString("vendas%1@industria.com.br").arg(c));
    company.execute();
  }
  db::Query carrier(wdb.Trans_Up, {"insert into transportadoras (nome) values ('TRANSPORTES')"});
  carrier.execute();
  db::Query product(wdb.Trans_Up,
                    {"insert into produtos (cod_representada, codigo, descricao, unidade, "
                     "embalagem, preco, preco_varejo, comissao, comissao_vendedor, ipi)",
                     "values (:c, :codigo, :descricao, 'UN', 12, :preco, :varejo, 5, 0, 10)"});
  for (int c = 1; c <= companies; ++c)
    for (int p = 1; p <= productsPerCompany; ++p) {
      product.setParam("c", c);
      product.setParam("codigo", QString("P%1").arg(digits(p, 5)));
      product.setParam("descricao", QString("PRODUTO %1 %2").arg(pick(kFirst, p), digits(p, 5)));
      product.setParam("preco", 1.0 + p % 97);
      product.setParam("varejo", 1.5 + p % 97);
      product.execute();
    }
  wdb.Trans_Up.commit();
}

// About ten orders a day: the first 10,000 over the last 1,000 days, later codes further back,
// so a month holds as many orders whatever the total.
static int daysBack(int code) {
  return code <= 10000 ? code * 7919 % 1000 : 1000 + (code - 10001) * 7919 % 9000;
}

void addOrders(db::WorkingDatabase& wdb, int firstCode, int orders, int itemsPerOrder, int clients,
               int companies, int productsPerCompany) {
  db::Query order(wdb.Trans_Up,
                  {"insert into pedidos (cod_pedido, micro, data, cod_cliente, cod_representada, "
                   "cod_transportadora, cod_vendedor, ordem, condicao, faturamento, exportado, "
                   "num_grupo, num_pedido_grupo)",
                   "values (:cod, :micro, :data, :cliente, :representada, 1, 1, :ordem, "
                   "'30 DIAS', :faturamento, 'S', :grupo, :posicao)"});
  db::Query item(wdb.Trans_Up,
                 {"insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, preco, "
                  "desconto, desconto2, desconto3, desconto4, desconto5, ipi, comissao, "
                  "comissao_vendedor, embalagem, unidade, modelo)",
                  "values (:cod, :micro, :produto, :quantidade, :preco, 5, 0, 0, 0, 0, 10, 5, 3, "
                  "12, 'UN', '')"});
  const QDate today = QDate::currentDate();
  const QString micros = "1234";
  for (int i = 0; i < orders; ++i) {
    const int code = firstCode + i;
    const QString micro = micros.mid(code % 4, 1);
    const int company = code * 7 % companies + 1;
    order.setParam("cod", code);
    order.setParam("micro", micro);
    order.setParam("data", code % 50 == 0 ? QVariant()
                                          : QVariant(today.addDays(-daysBack(code)).startOfDay()));
    order.setParam("cliente", code * 31 % clients + 1);
    order.setParam("representada", company);
    order.setParam("ordem", QString("OC%1").arg(code));
    order.setParam("faturamento", code % 3 == 0 ? "S" : "N");
    order.setParam("grupo", code % 10 == 0 ? code / 10 : -1);
    order.setParam("posicao", 0);
    order.execute();
    for (int k = 0; k < itemsPerOrder; ++k) {
      item.setParam("cod", code);
      item.setParam("micro", micro);
      item.setParam("produto",
                    (company - 1) * productsPerCompany + (code + k * 13) % productsPerCompany + 1);
      item.setParam("quantidade", 1 + (code + k) % 20);
      item.setParam("preco", 1.0 + (code * k) % 97);
      item.execute();
    }
    if (i % 2000 == 1999) wdb.Trans_Up.commit();
  }
  order.close();
  item.close();
  wdb.Trans_Up.commit();
}

}  // namespace bench
