/*
 * Fills order databases with made-up but repeatable data and keeps them in a cache folder for the
 * benchmarks. dataSet looks for a finished pair of databases and, failing that, builds one:
 * sellers and clients, companies, carriers and products, advances, then a copy of the file, so
 * that 10,000 and 100,000 orders grow on the same registers. Orders refer to those rows by numbers
 * worked out from the scale, so the registers go in first. Variety comes from arithmetic on row
 * numbers and from mix, so the same scale and closing date give the same rows.
 */
#include "SyntheticData.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "db/NewDatabase.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/WorkingDatabase.h"
#include "registers/TDmClientes.h"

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
const QStringList kProducts{"PARAFUSO", "CADERNO", "TOALHA", "PANELA", "CAMISETA",
                            "FILTRO",   "LAMPADA", "TECIDO", "COLA",   "TORNEIRA"};
// A repeated entry is a weight: pick walks the six in turn, so three clients in six are ATIVO.
const QStringList kStatus{"ATIVO", "ATIVO", "ATIVO", "INATIVO", "PROTESTO", "EM ANÁLISE"};

// Wraps round the list, so i may be large but must not be negative: the remainder would then index
// before the first entry.
QString pick(const QStringList& from, int i) { return from[i % from.size()]; }

// Pads but does not cut: digits(42, 5) gives 00042, while a value wider than the width keeps all
// its digits.
QString digits(int value, int width) { return QString::number(value).rightJustified(width, '0'); }

// A well-spread number for each input: the generator's only source of variety.
quint32 mix(quint32 x) {
  // Each step can be undone (a xor with its own shifted bits, a product by an odd number), so
  // different inputs give different results. There is no state or clock behind it: the same seed
  // gives the same figure in every run.
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Product `p` (from 1) of its company: the same figures wherever they are read.
double productPrice(int p) { return 2.5 + (p * 37 % 400) * 0.75; }
double productIpi(int p) { return (p % 4) * 5.0; }
// Order quantities are whole multiples of this figure, so it serves both the product row and the
// items.
double productPackaging(int p) { return p % 3 == 0 ? 24 : p % 3 == 1 ? 12 : 6; }
QString productUnit(int p) { return p % 5 == 0 ? "CX" : p % 5 == 1 ? "PC" : "UN"; }
// Runs from 3 to 8: company 1 gets 4, company 6 gets 3.
double companyCommission(int c) { return 3 + c % 6; }
double sellerCommission(int s) { return 1 + s % 3; }

// Leaves its work uncommitted in Trans_Up; the caller's next commit covers it.
void run(db::WorkingDatabase& wdb, const QString& sql) {
  db::Query q(wdb.Trans_Up, {sql});
  q.execute();
  q.close();
}

}  // namespace

// Sellers and clients get their codes outright, from 1 up with no gaps, because orders pick both
// by number. It needs at least one seller, as the count divides the client number, and commits
// everything once at the end.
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
  // One list makes both the column names and the parameters, so the two cannot fall out of step. A
  // column added to it also needs its setParam in the loop below.
  for (const QString& c : columns) params << ":" + c;
  db::Query insert(wdb.Trans_Up, {"insert into clientes (" + columns.join(", ") + ")",
                                  "values (" + params.join(", ") + ")"});
  for (int i = 1; i <= clients; ++i) {
    // The padded number keeps names distinct although the words repeat: client 1 is FERRAGENS
    // RAMOS 00001.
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
    // With 4 sellers, client 5 gets seller 2. OrderGenerator::add uses the same formula to give an
    // order its client's own seller, so the two must change together.
    insert.setParam("cod_vendedor", i % sellers + 1);
    insert.setParam("comprador", pick(kSecond, i * 3));
    insert.setParam("ramo", pick(kFirst, i * 2));
    // Every fourth client has no birth date; the remainder keeps the others within 18,000 days of
    // the start of 1950.
    insert.setParam(
        "data_nascimento",
        i % 4 == 0 ? QVariant() : QVariant(QDate(1950, 1, 1).addDays(i * 17 % 18000).startOfDay()));
    insert.execute();
  }
  insert.close();
  wdb.Trans_Up.commit();
}

// The inserts name no keys, yet advances and orders refer to companies, carriers and products by
// number, counting from 1. That holds only when the tables start empty and the rows go in in this
// order.
void addCompaniesAndProducts(db::WorkingDatabase& wdb, int companies, int productsPerCompany) {
  db::Query company(wdb.Trans_Up,
                    {"insert into representadas (nome, cidade, estado, fone, email, comissao)",
                     "values (:nome, :cidade, 'SP', :fone, :email, :comissao)"});
  for (int c = 1; c <= companies; ++c) {
    company.setParam("nome", QString("INDUSTRIA %1 %2").arg(pick(kSecond, c * 5), digits(c, 3)));
    company.setParam("cidade", pick(kCities, c));
    company.setParam("fone", QString("(11) 4%1-%2").arg(digits(c * 37 % 1000, 3), digits(c, 4)));
    company.setParam("email", QString("vendas%1@industria.com.br").arg(c));
    company.setParam("comissao", companyCommission(c));
    company.execute();
  }
  for (const char* name : {"TRANSPORTES RODOSUL", "EXPRESSO SERRANO", "TRANSPORTADORA GAUCHA"})
    run(wdb, QString("insert into transportadoras (nome, cidade, estado) values ('%1', "
                     "'PORTO ALEGRE', 'RS')")
                 .arg(name));
  db::Query product(wdb.Trans_Up,
                    {"insert into produtos (cod_representada, codigo, descricao, unidade, "
                     "embalagem, preco, preco_varejo, comissao, comissao_vendedor, ipi)",
                     "values (:c, :codigo, :descricao, :unidade, :embalagem, :preco, :varejo, "
                     ":comissao, 0, :ipi)"});
  // Company by company, then product by product: OrderGenerator::add expects product p of company
  // c at (c - 1) * productsPerCompany + p, so with 500 products each, product 3 of company 2 is
  // number 503. Swapping the loops would give orders another company's products.
  for (int c = 1; c <= companies; ++c)
    for (int p = 1; p <= productsPerCompany; ++p) {
      product.setParam("c", c);
      product.setParam("codigo", QString("%1.%2").arg(digits(c, 2), digits(p, 5)));
      product.setParam(
          "descricao",
          QString("%1 %2 %3").arg(pick(kProducts, p * 7 + c), pick(kSecond, p), digits(p, 4)));
      product.setParam("unidade", productUnit(p));
      product.setParam("embalagem", productPackaging(p));
      product.setParam("preco", productPrice(p));
      product.setParam("varejo", productPrice(p) * 1.4);
      product.setParam("comissao", companyCommission(c));
      product.setParam("ipi", productIpi(p));
      product.execute();
    }
  wdb.Trans_Up.commit();
}

void addAdvances(db::WorkingDatabase& wdb, const Scale& scale, const QDate& last) {
  // The first day of the earliest month, with the month of `last` counted as one of them: 12
  // months ending in June 2024 start on 1 July 2023. The OrderGenerator constructor works out the
  // same day.
  const QDate first = QDate(last.year(), last.month(), 1).addMonths(1 - scale.months);
  db::Query vale(wdb.Trans_Up, {"insert into vales (cod_representada, data, valor, obs)",
                                "values (:c, :data, :valor, :obs)"});
  db::Query adiantamento(wdb.Trans_Up,
                         {"insert into adiantamentos (cod_vendedor, data, valor, obs)",
                          "values (:s, :data, :valor, :obs)"});
  for (int m = 0; m < scale.months; ++m) {
    const QDate month = first.addMonths(m);
    for (int c = 1; c <= scale.companies; ++c)
      for (int k = 0; k < 4; ++k) {
        const quint32 h = mix(m * 1000 + c * 10 + k);
        vale.setParam("c", c);
        // An offset of 0 to 27 days exists in every month, so the date stays in its month,
        // February included.
        vale.setParam("data", month.addDays(h % 28).startOfDay());
        // The low eight bits already chose the day, so the amount uses the higher ones: from
        // 150.00 to 2,499.99.
        vale.setParam("valor", 150 + (h >> 8) % 235000 / 100.0);
        vale.setParam("obs", k == 0 ? QString("VALE %1/%2").arg(m + 1).arg(c) : QString());
        vale.execute();
      }
    for (int s = 1; s <= scale.sellers; ++s)
      for (int k = 0; k < 2; ++k) {
        // The added 500000 keeps these seeds apart from those of the company advances above, so
        // the two tables do not echo each other.
        const quint32 h = mix(m * 7000 + s * 10 + k + 500000);
        adiantamento.setParam("s", s);
        // The first advance falls on day 6 to 10 and the second on day 21 to 25.
        adiantamento.setParam("data", month.addDays(5 + k * 15 + h % 5).startOfDay());
        adiantamento.setParam("valor", 100 + (h >> 8) % 150000 / 100.0);
        adiantamento.setParam("obs", k == 0 ? "ADIANTAMENTO QUINZENAL" : "ACERTO DO MES");
        adiantamento.execute();
      }
  }
  vale.close();
  adiantamento.close();
  wdb.Trans_Up.commit();
}

// The span runs from the first day of the earliest month to the end of the month of `last`. days_
// is computed from first_, so first_ must be declared before it in the class. The total spreads
// the orders over the span and is held to at least 1 because add divides by it.
OrderGenerator::OrderGenerator(const Scale& scale, const QDate& last, int total)
    : scale_(scale),
      first_(QDate(last.year(), last.month(), 1).addMonths(1 - scale.months)),
      days_(static_cast<int>(first_.daysTo(QDate(last.year(), last.month(), 1).addMonths(1)))),
      total_(std::max(total, 1)) {}

// Writes the next `orders` orders with their items, going on from the code where the previous call
// stopped. Since a series is cut at the end of a call, splitting the same total into other calls
// can change the rows.
void OrderGenerator::add(db::WorkingDatabase& wdb, int orders) {
  static const QStringList kConditions{"30 DIAS", "30/60",  "30/60/90",
                                       "A VISTA", "28 DDL", "30/45/60"};
  static const QStringList kModels{"", "", "", "AZUL", "PRETO", "BRANCO", "CINZA"};
  db::Query order(
      wdb.Trans_Up,
      {"insert into pedidos (cod_pedido, micro, data, cod_cliente, cod_representada, "
       "cod_transportadora, cod_vendedor, ordem, num_pedido_representada, condicao, "
       "faturamento, data_fatura, exportado, num_grupo, num_pedido_grupo)",
       "values (:cod, :micro, :data, :cliente, :representada, :transportadora, :vendedor, "
       ":ordem, :num_representada, :condicao, :faturamento, :data_fatura, 'S', :grupo, "
       ":posicao)"});
  db::Query item(wdb.Trans_Up,
                 {"insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, preco, "
                  "desconto, desconto2, desconto3, desconto4, desconto5, ipi, comissao, "
                  "comissao_vendedor, embalagem, unidade, modelo)",
                  "values (:cod, :micro, :produto, :quantidade, :preco, :desconto, :desconto2, "
                  "0, 0, 0, :ipi, :comissao, :comissao_vendedor, :embalagem, :unidade, :modelo)"});
  // The last day of the span and not the clock's date, so billing does not depend on the day the
  // data is made.
  const QDate today = first_.addDays(days_ - 1);
  // One character for each station, so 4 gives 1234. The count must lie between 1 and 9: none
  // would make the remainder below divide by zero.
  const QString stations = QString("123456789").left(scale_.stations);
  const int end = next_ + orders;
  int written = 0;
  while (next_ < end) {
    const int start = next_;
    const quint32 h = mix(start);
    // A series is as many orders as months; one that would not fit in this call is shorter.
    int length = h % 40 == 0 ? 3 + static_cast<int>(mix(start + 1) % 10) : 1;
    length = std::min(length, end - start);
    const QChar micro = stations[static_cast<int>((h >> 8) % stations.size())];
    int group = -1;
    // Each station numbers its own series; an order outside a series keeps -1.
    if (length > 1) group = nextGroup_[micro]++;
    const int client = static_cast<int>(mix(start * 3 + 1) % scale_.clients) + 1;
    const int seller = client % scale_.sellers + 1;
    const int company = static_cast<int>(mix(start * 3 + 2) % scale_.companies) + 1;
    // The day its turn falls on, give or take a day or two typed late.
    const int day = static_cast<int>(qint64(start - 1) * days_ / total_) +
                    static_cast<int>(mix(start * 5 + 3) % 3);
    // Order 5,001 of 10,000 over 366 days falls on day 183, plus 0 to 2. The cap keeps the last
    // orders, pushed on by those extra days, inside the span.
    const QDate base = first_.addDays(std::min(day, days_ - 1));
    // These orders get a null date, which no date range in SQL matches, and are not billed.
    const bool undated = length == 1 && h % 50 == 7;
    for (int k = 0; k < length; ++k) {
      const int code = next_++;
      // Counted from base and not from the order before, so a series begun on 31 January returns
      // to the 31st in March after a shorter February. The later orders of a series can fall after
      // the span.
      const QDate date = base.addMonths(k);
      // The billing date below is 10 to 39 days after the order, so asking for more than 45 days
      // keeps it before the end of the span. Eight in ten of the orders old enough are billed.
      const bool billed = !undated && date.daysTo(today) > 45 && mix(code * 7) % 10 < 8;
      order.setParam("cod", code);
      order.setParam("micro", QString(micro));
      order.setParam("data", undated ? QVariant() : QVariant(date.startOfDay()));
      order.setParam("cliente", client);
      order.setParam("representada", company);
      order.setParam("transportadora", static_cast<int>(h >> 12) % 3 + 1);
      order.setParam("vendedor", seller);
      order.setParam("ordem", h % 3 == 0 ? QVariant(QString("OC-%1").arg(code)) : QVariant());
      order.setParam("num_representada",
                     billed ? QVariant(digits(mix(code) % 1000000, 6)) : QVariant());
      order.setParam("condicao", pick(kConditions, static_cast<int>(h >> 4)));
      order.setParam("faturamento", billed ? "S" : "N");
      order.setParam("data_fatura", billed
                                        ? QVariant(date.addDays(10 + mix(code) % 30).startOfDay())
                                        : QVariant());
      order.setParam("grupo", group);
      order.setParam("posicao", length > 1 ? k : 0);
      order.execute();
      // The items of a series are the same in every order of it.
      for (int i = 0; i < scale_.itemsPerOrder; ++i) {
        // Seeded by the series' first code, not by the order's own, which is what makes the items
        // repeat through the series.
        const quint32 hi = mix(start * 11 + i);
        // 97 is prime to the catalogue's size, so the items of an order are distinct products.
        const int p = static_cast<int>((h + i * 97) % scale_.productsPerCompany) + 1;
        item.setParam("cod", code);
        item.setParam("micro", QString(micro));
        item.setParam("produto", (company - 1) * scale_.productsPerCompany + p);
        // One to eight whole packs: a pack of 12 and a remainder of 2 give 36.
        item.setParam("quantidade", productPackaging(p) * (1 + hi % 8));
        item.setParam("preco", productPrice(p));
        item.setParam("desconto", QList<double>{0, 0, 3, 5, 10}[(hi >> 4) % 5]);
        item.setParam("desconto2", (hi >> 8) % 4 == 0 ? 2.0 : 0.0);
        item.setParam("ipi", productIpi(p));
        item.setParam("comissao", companyCommission(company));
        item.setParam("comissao_vendedor", sellerCommission(seller));
        item.setParam("embalagem", productPackaging(p));
        item.setParam("unidade", productUnit(p));
        item.setParam("modelo", pick(kModels, static_cast<int>(hi >> 12)));
        item.execute();
      }
      // Counts orders and comes after the items, so no commit parts an order from its items,
      // though it may fall within a series.
      if (++written % 2000 == 0) wdb.Trans_Up.commit();
    }
  }
  order.close();
  item.close();
  run(wdb, QString("update opcoes set cod_pedido = %1").arg(lastCode()));
  wdb.Trans_Up.commit();
}

namespace {

// Changes to the schema make new databases.
QString schemaKey() {
  // Eight hex digits of the hash are enough to tell one schema's folder from another's.
  const QByteArray text = (db::schema::definitionStatements() + db::schema::initialDataStatements())
                              .join('\n')
                              .toUtf8();
  return QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(8);
}

}  // namespace

// Returns the cached pair when both files exist, and otherwise builds it, which sets `generated`.
// Any failure to copy or rename ends the process.
DataSet dataSet(const QString& cacheRoot) {
  const Scale scale;
  QElapsedTimer clock;
  clock.start();
  // Dates run up to the end of the current month, so that month's filter finds orders: a new
  // month makes new databases.
  const QDate today = QDate::currentDate();
  const QDate last = QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);
  DataSet set;
  // The name holds all that decides whether a cached pair still fits. A change to the figures or
  // the scale does not touch the schema hash, so it needs a new kGeneratorVersion, or the old
  // databases stay in use.
  const QString name =
      QString("v%1-%2-%3").arg(kGeneratorVersion).arg(last.toString("yyyy-MM"), schemaKey());
  QDir root(cacheRoot);
  set.folder = root.filePath(name);
  set.orders10k = set.folder + "/orders10k.gdb";
  set.orders100k = set.folder + "/orders100k.gdb";
  if (QFile::exists(set.orders10k) && QFile::exists(set.orders100k)) {
    set.seconds = clock.nsecsElapsed() / 1e9;
    return set;
  }

  // Other versions only take room.
  root.mkpath(".");
  // This takes every folder in cacheRoot whose name starts with v, including this set's own if it
  // was left half built, so nothing else by such a name may be kept there.
  for (const QString& old : root.entryList({"v*"}, QDir::Dirs))
    QDir(root.filePath(old)).removeRecursively();
  QDir(set.folder).mkpath(".");
  // The work is done under other names and renamed only at the end, so a run that breaks off
  // leaves no unfinished file that the check above would accept.
  const QString building = set.folder + "/building.gdb";
  const QString first = set.folder + "/building10k.gdb";
  QFile::remove(building);
  // QFile::copy does not write over an existing file, so a leftover would stop the copy below.
  QFile::remove(first);
  db::createSchemaDatabase(building, "SYSDBA", "masterkey");
  {
    TDmClientes dm(new db::WorkingDatabase, [building] { return QStringList{building}; });
    db::WorkingDatabase& wdb = dm.workingDatabase();
    const auto step = [&clock](const char* what) {
      // The time is counted from the start of dataSet, not from the previous step.
      std::printf("  %-48s %7.1f s\n", what, clock.nsecsElapsed() / 1e9);
      std::fflush(stdout);
    };
    addClients(wdb, scale.clients, scale.sellers);
    addCompaniesAndProducts(wdb, scale.companies, scale.productsPerCompany);
    addAdvances(wdb, scale, last);
    step("registers and advances");
    // Closed first, so that the file is copied whole and not while the connection is writing to
    // it.
    wdb.Db.close();
    if (!QFile::copy(building, first)) qFatal("cannot copy %s", qPrintable(building));
    // Each database spreads its orders over the same months.
    {
      TDmClientes small(new db::WorkingDatabase, [first] { return QStringList{first}; });
      OrderGenerator orders(scale, last, 10000);
      orders.add(small.workingDatabase(), 10000);
      small.workingDatabase().Db.close();
    }
    step("10,000 orders");
    // The total is that of all ten calls, so together they cover the span once; giving 10,000 here
    // would crowd the later calls onto its last day.
    OrderGenerator orders(scale, last, 100000);
    for (int k = 0; k < 10; ++k) orders.add(wdb, 10000);
    wdb.Db.close();
    step("100,000 orders");
  }
  // Both data modules have ended with their blocks by now. If only the first rename succeeds, the
  // next run finds one file missing and builds the pair again.
  if (!QFile::rename(first, set.orders10k) || !QFile::rename(building, set.orders100k))
    qFatal("cannot name the databases in %s", qPrintable(set.folder));
  set.generated = true;
  set.seconds = clock.nsecsElapsed() / 1e9;
  return set;
}

}  // namespace bench
