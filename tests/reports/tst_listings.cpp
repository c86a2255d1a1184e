// The register listings laid out from the panels' lists on a real database: blocks and columns
// with their labels, values and formats, titles and page numbers, pages per seller and per
// company, and nothing at all from an empty list.
#include <QFontMetricsF>
#include <QImage>
#include <QScopeGuard>
#include <QTest>

#include "db/Query.h"
#include "print/ReportElements.h"
#include "registers/TDmClientes.h"
#include "registers/TDmProdutos.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TDmVendedores.h"
#include "reports/TQrClientes.h"
#include "reports/TQrClientes_Reduzida.h"
#include "reports/TQrProdutos.h"
#include "reports/TQrRepresentadas.h"
#include "reports/TQrRepresentadas_Reduzida.h"
#include "reports/TQrTransportadoras.h"
#include "reports/TQrTransportadoras_Reduzida.h"
#include "reports/TQrVendedores.h"
#include "reports/TQrVendedores_Reduzida.h"
#include "support/ScriptedDialogs.h"
#include "support/TestStation.h"

using print::Align;
using print::Page;
using print::PageModel;
using print::TextItem;

namespace {

// The values index kListingNames and travel through the test tables as plain ints. Loops run from
// Clientes to Produtos, so the values must stay contiguous with those two at the ends, and a new
// listing has to go between them.
enum Listing {
  Clientes,
  ClientesRed,
  Vendedores,
  VendedoresRed,
  Representadas,
  RepresentadasRed,
  Transportadoras,
  TransportadorasRed,
  Produtos,
};

// Indexed by the Listing value, so the order must match the enum: Produtos is 8 and reads the
// ninth name. The names serve as row tags in the tests that loop over all listings.
const char* const kListingNames[] = {
    "clientes",      "clientes reduzida",      "vendedores",      "vendedores reduzida",
    "representadas", "representadas reduzida", "transportadoras", "transportadoras reduzida",
    "produtos",
};

// The texts an element printed over the whole report, page after page.
QStringList across(const PageModel& model, const QString& element) {
  // An element that a page lacks adds nothing, so the result holds the printed texts in page order
  // without marking where a page ended.
  QStringList out;
  for (const Page& page : model.pages) out += page.textsOf(element);
  return out;
}

// The item that `element` printed in the block (or line) whose `keyElement` reads `key`.
const TextItem* inRecord(const PageModel& model, const QString& keyElement, const QString& key,
                         const QString& element) {
  // Records are matched by position: the key's place among the key elements of a page is also the
  // place of the wanted element there. If a page starts with ALFA and BETA, BETA has index 1 and
  // the second item named `element` is its own. This holds as long as each block prints the
  // element once, even when its value is empty, and stays whole on one page.
  for (const Page& page : model.pages) {
    const int index = page.textsOf(keyElement).indexOf(key);
    if (index < 0) continue;
    // The counter moves only on items with the right name, because the name test comes first and
    // short-circuits the increment.
    int seen = 0;
    for (const TextItem* item : page.textItems())
      if (item->name == element && seen++ == index) return item;
  }
  // Reached when no page prints the key, or when its page has too few such elements. Callers must
  // check for null before they read the item.
  return nullptr;
}

}  // namespace

// The tests share one station that is filled once, so they depend on the same records, and a test
// that edits a record puts the old value back through a scope guard. The usual order is list() to
// load a panel's list, then a local ScriptedDialogs to catch the preview, then print(), and last
// the checks on the recorder's page model. Row counts, page counts and first records in the tables
// all follow from what initTestCase() inserts.
class TstListings : public QObject {
  Q_OBJECT

  std::unique_ptr<testsupport::TestStation> st_;

  // Prints the list as list() left it, so list() has to run first with the same listing. Values
  // outside the enum print nothing. The method's name does not hide the print namespace in this
  // class, because a name before :: is looked up among namespaces and types only.
  void print(int listing) {
    switch (listing) {
      case Clientes:
        TQrClientes::Imprime(*st_->app().clientes());
        break;
      case ClientesRed:
        TQrClientes_Reduzida::Imprime(*st_->app().clientes());
        break;
      case Vendedores:
        TQrVendedores::Imprime(*st_->app().vendedores());
        break;
      case VendedoresRed:
        TQrVendedores_Reduzida::Imprime(*st_->app().vendedores());
        break;
      case Representadas:
        TQrRepresentadas::Imprime(*st_->app().representadas());
        break;
      case RepresentadasRed:
        TQrRepresentadas_Reduzida::Imprime(*st_->app().representadas());
        break;
      case Transportadoras:
        TQrTransportadoras::Imprime(*st_->app().transportadoras());
        break;
      case TransportadorasRed:
        TQrTransportadoras_Reduzida::Imprime(*st_->app().transportadoras());
        break;
      case Produtos:
        TQrProdutos::Imprime(*st_->app().produtos());
        break;
    }
  }

  // Lists as the listing's panel does, with its base condition and `conditions` after it.
  db::DataModule& list(int listing, const QString& conditions = {}) {
    // `conditions` must be empty or start with " and ", since it continues an existing where
    // clause. The full and reduced listing of a register share one list, and the returned module
    // is the same object that print() reads, so callers can look at its state after printing.
    switch (listing) {
      case Clientes:
      case ClientesRed:
        st_->app().clientes()->Atualiza_Lista_Clientes(conditions, "order by c.nome");
        return *st_->app().clientes();
      case Vendedores:
      case VendedoresRed:
        // With " and nome like '%VENDAS%'" the clause becomes "where cod_vendedor<>-20 and nome
        // like '%VENDAS%'". The sellers, represented companies and carriers get their where clause
        // here, while clients and products are handed the bare conditions.
        st_->app().vendedores()->Atualiza_Lista_Vendedores("where cod_vendedor<>-20" + conditions,
                                                           "order by nome");
        return *st_->app().vendedores();
      case Representadas:
      case RepresentadasRed:
        st_->app().representadas()->Atualiza_Lista_Representadas(
            "where cod_representada<>-20" + conditions, "order by nome");
        return *st_->app().representadas();
      case Transportadoras:
      case TransportadorasRed:
        st_->app().transportadoras()->Atualiza_Lista_Transportadoras(
            "where cod_transportadora<>-20" + conditions, "order by nome");
        return *st_->app().transportadoras();
      // Produtos ends up here, and so would any value outside the enum.
      default:
        // The list starts in code order on purpose of the later check: the products listing must
        // itself bring it into company order, and productsByCompany() looks for that change.
        st_->app().produtos()->Atualiza_Lista_Produtos(conditions,
                                                       "order by p.codigo, r.nome, p.descricao");
        return *st_->app().produtos();
    }
  }

  // Builds a client whose fields carry its code, so a value printed in the wrong block or column
  // shows up. Code 7 gives 'RUA ESTAB, 7' and CEP '90000-007'. The patterns leave room for one
  // digit, so codes should stay between 1 and 9. The three addresses differ in street, district,
  // CEP and city to tell them apart.
  void addClient(int code, const QString& name, int seller, const QString& birth,
                 const QString& status) {
    const QString n = QString::number(code);
    // The single arg() call with several strings fills all places in one pass, so a percent sign
    // inside a name is not taken for a place marker. The fifth place has no quotes in the SQL
    // because it receives either the bare word null or a date that brings its own quotes.
    st_->run(QString("insert into clientes (cod_cliente, nome, fantasia, endereco, bairro, cep, "
                     "cidade, estado, endereco2, bairro2, cep2, cidade2, estado2, endereco3, "
                     "bairro3, cep3, cidade3, estado3, cgc, insc_est, insc_mun, suframa, fone, "
                     "fax, email, pagina, status, tipo, cod_vendedor, comprador, ramo, "
                     "data_nascimento) values (%1, '%2', 'FANTASIA %1', 'RUA ESTAB, %1', "
                     "'CENTRO', '90000-00%1', 'PORTO ALEGRE', 'RS', 'RUA ENTREGA, %1', "
                     "'MOINHOS', '91000-00%1', 'CANOAS', 'RS', 'RUA COBRANCA, %1', 'CIDADE BAIXA', "
                     "'92000-00%1', 'PELOTAS', 'SC', '00.000.000/0001-0%1', 'IE%1', 'IM%1', "
                     "'SUF%1', '(51) 3000-000%1', '(51) 9000-000%1', 'c%1@x.com.br', "
                     "'www.c%1.com.br', '%3', 'A', %4, 'COMPRADOR %1', 'RAMO %1', %5)")
                 .arg(n, name, status, QString::number(seller),
                      birth.isEmpty() ? QString("null") : "'" + birth + "'"));
  }

 private slots:
  // Runs once before the tests. The expected texts, orders and counts below are derived from these
  // rows, so a new or changed record here means going through the tables of the tests as well.
  void initTestCase() {
    st_ = std::make_unique<testsupport::TestStation>();
    st_->run("insert into vendedores (cod_vendedor, nome) values (1, 'ANA VENDAS')");
    // BRUNO gets no client, which makes him the seller that the seller listings must leave out.
    st_->run("insert into vendedores (cod_vendedor, nome) values (2, 'BRUNO VENDAS')");
    st_->run("insert into vendedores (cod_vendedor, nome) values (3, 'CARLA VENDAS')");
    // The one name without VENDAS, so a filter on that word drops DIRETO together with DELTA and
    // ETA.
    st_->run("insert into vendedores (cod_vendedor, nome) values (4, 'DIRETO')");
    // Seller 1 gets ALFA, GAMA, IOTA and ZETA, seller 3 gets BETA and EPSILON, and seller 4 gets
    // DELTA and ETA. The codes do not follow the alphabet (GAMA is 3, DELTA is 4), so output in
    // code order would not pass for output in name order.
    addClient(1, "ALFA COMERCIO LTDA", 1, "1980-03-05", "ATIVO");
    addClient(2, "BETA MERCADO", 3, {}, "INATIVO");
    // The date 1900-01-01 is stored here to be printed as blank, see the birth date rows of
    // clientBlock_data().
    addClient(3, "GAMA LOJAS", 1, "1900-01-01", "ATIVO");
    addClient(4, "DELTA FERRAGENS", 4, "1975-12-31", "PROTESTO");
    addClient(5, "EPSILON", 3, {}, "ATIVO");
    addClient(6, "ZETA", 1, {}, "ATIVO");
    addClient(7, "ETA", 4, {}, "ATIVO");
    addClient(8, "IOTA", 1, {}, "ATIVO");
    for (const char* table : {"representadas", "transportadoras"}) {
      const QString key =
          QString(table) == "representadas" ? "cod_representada" : "cod_transportadora";
      const QStringList names = QString(table) == "representadas"
                                    ? QStringList{"ACME", "BRAVO", "CHARLIE"}
                                    : QStringList{"TRANS RAPIDO", "LENTA"};
      for (int i = 0; i < names.size(); ++i)
        st_->run(QString("insert into %1 (%2, nome, endereco, bairro, cep, cidade, estado, fone, "
                         "fax, email, pagina, cgc, insc_est, insc_mun) values (%3, '%4', "
                         "'AV %4, 10', 'BAIRRO %4', '93000-000', 'NOVO HAMBURGO', 'RS', "
                         "'FONE %4', 'FAX %4', 'e@%3.com', 'www.%3.com', 'CGC %4', 'IE %4', "
                         "'IM %4')")
                     .arg(table, key, QString::number(i + 1), names[i]));
    }
    // The three manager fields are filled for the represented companies alone, derived from the
    // name: ACME gets 'GV ACME', 'GF ACME' and 'GC ACME'.
    st_->run(
        "update representadas set ger_vendas = 'GV ' || nome, ger_financeiro = 'GF ' || "
        "nome, ger_cobranca = 'GC ' || nome");
    st_->run("insert into categorias (cod_categoria, nome) values (1, 'FERRAMENTAS')");
    st_->run("insert into categorias (cod_categoria, nome) values (2, 'TINTAS')");
    // Each category misses one company: category 1 has nothing from BRAVO and category 2 nothing
    // from CHARLIE. C-2 goes in before C-1, so the order of insertion differs from the order by
    // code.
    const char* products[][4] = {{"1", "A-1", "MARTELO", "1"},
                                 {"1", "A-2", "VERNIZ", "2"},
                                 {"2", "B-1", "ESMALTE", "2"},
                                 {"3", "C-2", "SERROTE", "1"},
                                 {"3", "C-1", "ALICATE", "1"}};
    // Apart from company, code, description and category the products are equal, so the formatted
    // numbers expected by productLine() hold for whichever product is looked at.
    for (const auto& [company, code, description, category] : products)
      st_->run(QString("insert into produtos (cod_representada, codigo, descricao, unidade, "
                       "embalagem, preco, preco_varejo, comissao, comissao_vendedor, ipi, "
                       "cod_categoria) values (%1, '%2', '%3', 'UN', 6, 1234.5, 1500, 12.5, 2.5, "
                       "10, %4)")
                   .arg(company, code, description, category));
  }

  void cleanupTestCase() { st_.reset(); }

  // `column` is the common suffix of two element names: "Qr" plus it prints the value and "Lb"
  // plus it prints the label.
  void clientBlock_data() {
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::newRow("seller") << "ALFA COMERCIO LTDA"
                            << "vendedor"
                            << "Vendedor:"
                            << "ANA VENDAS";
    QTest::newRow("other seller") << "EPSILON"
                                  << "vendedor"
                                  << "Vendedor:"
                                  << "CARLA VENDAS";
    QTest::newRow("birth date") << "ALFA COMERCIO LTDA"
                                << "data_nascimento"
                                << "Data Nasc:"
                                << "05/03/1980";
    // An empty value still has to print an item, because clientBlock() requires a non-null one and
    // inRecord() counts on one per block.
    QTest::newRow("no birth date") << "BETA MERCADO"
                                   << "data_nascimento"
                                   << "Data Nasc:"
                                   << "";
    QTest::newRow("1900 is no date") << "GAMA LOJAS"
                                     << "data_nascimento"
                                     << "Data Nasc:"
                                     << "";
    QTest::newRow("web page") << "ALFA COMERCIO LTDA"
                              << "pagina"
                              << "Página:"
                              << "www.c1.com.br";
    QTest::newRow("trade name") << "DELTA FERRAGENS"
                                << "fantasia"
                                << "N. Fantasia:"
                                << "FANTASIA 4";
    QTest::newRow("status") << "BETA MERCADO"
                            << "status"
                            << "Status:"
                            << "INATIVO";
    QTest::newRow("municipal") << "BETA MERCADO"
                               << "insc_mun"
                               << "Insc. Mun.:"
                               << "IM2";
    QTest::newRow("suframa") << "ZETA"
                             << "suframa"
                             << "Suframa:"
                             << "SUF6";
    QTest::newRow("establishment") << "ETA"
                                   << "endereco"
                                   << "End. Estab.:"
                                   << "RUA ESTAB, 7";
    // "CEP:" labels three addresses in the same block, so the element name cep2 and not the label
    // picks the delivery one. Client 7 has 91000-007 there, against 90000-007 and 92000-007 in the
    // other two.
    QTest::newRow("delivery CEP") << "ETA"
                                  << "cep2"
                                  << "CEP:"
                                  << "91000-007";
    QTest::newRow("billing") << "IOTA"
                             << "endereco3"
                             << "End. Cobrança:"
                             << "RUA COBRANCA, 8";
    QTest::newRow("billing state") << "IOTA"
                                   << "estado3"
                                   << "Estado:"
                                   << "SC";
  }
  void clientBlock() {
    QFETCH(QString, client);
    QFETCH(QString, column);
    QFETCH(QString, label);
    QFETCH(QString, value);
    // Reloading the list for each row drops whatever filter an earlier test left on it.
    list(Clientes);
    // A new recorder for each print starts at zero previews, so the count checked afterwards
    // belongs to this listing. It has to exist before Imprime runs in order to receive the
    // preview.
    testsupport::ScriptedDialogs recorder;
    TQrClientes::Imprime(*st_->app().clientes());
    QCOMPARE(recorder.previews, 1);
    const PageModel& model = recorder.lastPreview;
    // Settles that each client is printed once and in name order before single blocks are picked
    // by position.
    QCOMPARE(across(model, "Qrnome"),
             (QStringList{"ALFA COMERCIO LTDA", "BETA MERCADO", "DELTA FERRAGENS", "EPSILON", "ETA",
                          "GAMA LOJAS", "IOTA", "ZETA"}));
    const TextItem* shown = inRecord(model, "Qrnome", client, "Qr" + column);
    const TextItem* caption = inRecord(model, "Qrnome", client, "Lb" + column);
    QVERIFY(shown && caption);
    QCOMPARE(shown->text, value);
    QCOMPARE(caption->text, label);
    QVERIFY(caption->font.bold);
    QCOMPARE(caption->font.pointSize, 9.0);
    QVERIFY(!shown->font.bold);
    QCOMPARE(shown->font.pointSize, 9.0);
    // The value stands on its label's line, right after it.
    QCOMPARE(shown->rect.top(), caption->rect.top());
    QVERIFY(shown->rect.left() > caption->rect.left());
    // Positions are in millimetres. The limit ties the value to its own label, as a value from
    // another column of the block could also stand on the same line further right.
    QVERIFY(shown->rect.left() - caption->rect.left() < 40);
  }

  // Labels and values are listed in printing order, and both lists of a row must have the same
  // length. The first record follows from the sort by name, or for the seller listing from ANA's
  // first client.
  void blockLabels_data() {
    QTest::addColumn<int>("listing");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("values");
    // Starts at "Bairro:" because the rows that use it end their own list with "End. Estab.:". It
    // holds the remaining 4 fields of that address, then 5 for delivery and 5 for billing, 14 in
    // all, so the client block has 16 + 14 = 30 labels.
    const QStringList addresses{
        "Bairro:", "CEP:",    "Cidade:",        "Estado:", "End. Entrega:", "Bairro:", "CEP:",
        "Cidade:", "Estado:", "End. Cobrança:", "Bairro:", "CEP:",          "Cidade:", "Estado:"};
    const QStringList addressValues{
        "CENTRO",       "90000-001", "PORTO ALEGRE", "RS", "RUA ENTREGA, 1",
        "MOINHOS",      "91000-001", "CANOAS",       "RS", "RUA COBRANCA, 1",
        "CIDADE BAIXA", "92000-001", "PELOTAS",      "SC"};
    QTest::newRow("clientes")
        << int(Clientes)
        << QStringList{"Nome:",   "N. Fantasia:", "Vendedor:",  "Comprador:",
                       "Ramo:",   "Fone:",        "Fax:",       "E-mail:",
                       "Página:", "CGC:",         "Insc.Est.:", "Insc. Mun.:",
                       "Status:", "Data Nasc:",   "Suframa:",   "End. Estab.:"} +
               addresses
        << QStringList{"ALFA COMERCIO LTDA",
                       "FANTASIA 1",
                       "ANA VENDAS",
                       "COMPRADOR 1",
                       "RAMO 1",
                       "(51) 3000-0001",
                       "(51) 9000-0001",
                       "c1@x.com.br",
                       "www.c1.com.br",
                       "00.000.000/0001-01",
                       "IE1",
                       "IM1",
                       "ATIVO",
                       "05/03/1980",
                       "SUF1",
                       "RUA ESTAB, 1"} +
               addressValues;
    // The same client block without seller, birth date and Suframa, so 13 + 14 = 27 labels. The
    // seller stands in the page's heading instead.
    QTest::newRow("vendedores")
        << int(Vendedores)
        << QStringList{"Nome:",       "N. Fantasia:", "Comprador:",  "Ramo:", "Fone:",
                       "Fax:",        "E-mail:",      "Página:",     "CGC:",  "Insc.Est.:",
                       "Insc. Mun.:", "Status:",      "End. Estab.:"} +
               addresses
        << QStringList{"ALFA COMERCIO LTDA",
                       "FANTASIA 1",
                       "COMPRADOR 1",
                       "RAMO 1",
                       "(51) 3000-0001",
                       "(51) 9000-0001",
                       "c1@x.com.br",
                       "www.c1.com.br",
                       "00.000.000/0001-01",
                       "IE1",
                       "IM1",
                       "ATIVO",
                       "RUA ESTAB, 1"} +
               addressValues;
    // The 13 fields that represented companies and carriers have in common. The companies add
    // their three managers after them.
    const QStringList company{
        "Nome:", "Endereço:", "Bairro:", "CEP:", "Cidade:",    "Estado:",    "Fone:",
        "Fax:",  "E-mail:",   "Página:", "CGC:", "Insc.Est.:", "Insc. Mun.:"};
    QTest::newRow("representadas")
        << int(Representadas)
        << company + QStringList{"Ger. Vendas:", "Ger. Financeiro:", "Ger. Cobrança:"}
        << QStringList{"ACME",          "AV ACME, 10", "BAIRRO ACME", "93000-000",
                       "NOVO HAMBURGO", "RS",          "FONE ACME",   "FAX ACME",
                       "e@1.com",       "www.1.com",   "CGC ACME",    "IE ACME",
                       "IM ACME",       "GV ACME",     "GF ACME",     "GC ACME"};
    QTest::newRow("transportadoras")
        << int(Transportadoras) << company
        << QStringList{"LENTA",     "AV LENTA, 10", "BAIRRO LENTA", "93000-000", "NOVO HAMBURGO",
                       "RS",        "FONE LENTA",   "FAX LENTA",    "e@2.com",   "www.2.com",
                       "CGC LENTA", "IE LENTA",     "IM LENTA"};
  }
  void blockLabels() {
    QFETCH(int, listing);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, values);
    list(listing);
    testsupport::ScriptedDialogs recorder;
    print(listing);
    // The first block: each label followed by its value, in the block's order.
    QStringList shownLabels, shownValues;
    for (const TextItem* item : recorder.lastPreview.pages.at(0).textItems()) {
      // Page heading elements are no part of a block. QrVendedor occurs in the seller listing and
      // would otherwise be taken for the first value.
      if (item->name == "LbTitulo" || item->name == "LbPagina" || item->name == "QrPagina" ||
          item->name == "QrVendedor")
        continue;
      // The block has no end marker, so it ends at the first label after the expected number. For
      // clients, the 30th label "Estado:" is taken, its value SC still follows, and the "Nome:" of
      // the next block stops the loop. Stopping right at the 30th label would lose that last
      // value. With a single block on the page the loop simply runs out of items.
      if (shownLabels.size() == labels.size() && item->name.startsWith("Lb")) break;
      (item->name.startsWith("Lb") ? shownLabels : shownValues) << item->text;
    }
    QCOMPARE(shownLabels, labels);
    QCOMPARE(shownValues, values);
  }

  // The length of `titles` is also the expected number of pages, so a row fixes both.
  void titleAndPageNumberOnEveryPage_data() {
    QTest::addColumn<int>("listing");
    QTest::addColumn<QStringList>("titles");
    const auto repeat = [](const QString& t, int n) { return QStringList(n, t); };
    // Eight full client blocks take three pages, while the reduced listing fits them as lines on
    // one.
    QTest::newRow("clientes") << int(Clientes) << repeat("Listagem de Clientes", 3);
    QTest::newRow("clientes reduzida")
        << int(ClientesRed) << repeat("Listagem Resumida de Clientes", 1);
    // Each seller starts a new page: ANA's four full blocks need two, CARLA and DIRETO one each,
    // which makes four. Reduced, each of the three fits on one page. BRUNO has no clients and adds
    // none.
    QTest::newRow("vendedores") << int(Vendedores)
                                << repeat("Listagem de Vendedores e seus Clientes", 4);
    QTest::newRow("vendedores reduzida")
        << int(VendedoresRed) << repeat("Listagem Reduzida dos Vendedores e seus Clientes", 3);
    QTest::newRow("representadas") << int(Representadas) << repeat("Listagem de Representadas", 1);
    QTest::newRow("representadas reduzida")
        << int(RepresentadasRed) << repeat("Listagem Resumida de Representadas", 1);
    QTest::newRow("transportadoras")
        << int(Transportadoras) << repeat("Listagem de Transportadoras", 1);
    QTest::newRow("transportadoras reduzida")
        << int(TransportadorasRed) << repeat("Listagem Resumida de Transportadoras", 1);
    // One page per company, with the company's name in the title.
    QTest::newRow("produtos") << int(Produtos)
                              << QStringList{"Lista de Produtos - ACME",
                                             "Lista de Produtos - BRAVO",
                                             "Lista de Produtos - CHARLIE"};
  }
  void titleAndPageNumberOnEveryPage() {
    QFETCH(int, listing);
    QFETCH(QStringList, titles);
    list(listing);
    testsupport::ScriptedDialogs recorder;
    print(listing);
    QCOMPARE(recorder.previews, 1);
    const PageModel& model = recorder.lastPreview;
    QCOMPARE(model.pageCount(), titles.size());
    for (int p = 0; p < model.pageCount(); ++p) {
      const Page& page = model.pages[p];
      // A4 upright, in millimetres.
      QCOMPARE(page.size, QSizeF(210, 297));
      // Comparing with a list of one text also proves that the element is printed exactly once on
      // the page.
      QCOMPARE(page.textsOf("LbTitulo"), QStringList{titles[p]});
      QCOMPARE(page.textsOf("LbPagina"), QStringList{"Página:"});
      QCOMPARE(page.textsOf("QrPagina"), QStringList{QString::number(p + 1)});
      const TextItem* title = page.findNamed("LbTitulo");
      const TextItem* label = page.findNamed("LbPagina");
      const TextItem* number = page.findNamed("QrPagina");
      QCOMPARE(title->font.pointSize, 14.0);
      QVERIFY(title->font.bold);
      QCOMPARE(title->align, Align::Center);
      QCOMPARE(label->font.pointSize, 10.0);
      QVERIFY(label->font.bold);
      // "Página:" and its number at the right, on the title's height, above everything else.
      QVERIFY(label->rect.left() > 150);
      QVERIFY(number->rect.left() >= label->rect.left());
      QVERIFY(title->rect.top() < 15);
      // The page number shares the title's height, so it is exempt. The other values must start
      // below the title's lower edge, which would fail if the first record ran into the heading.
      for (const TextItem* item : page.textItems())
        if (item->name.startsWith("Qr") && item != number)
          QVERIFY2(item->rect.top() > title->rect.bottom(), qPrintable(item->name));
    }
  }

  // `sellerOfPage` names the seller expected on each page in turn, so a repeated name means that
  // the seller's clients continue on the next page. `parameter` is the value for a :nome
  // placeholder and stays empty when the conditions have none.
  void sellerListing_data() {
    QTest::addColumn<int>("listing");
    QTest::addColumn<QString>("conditions");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QStringList>("sellerOfPage");
    const QString vendas = " and nome like '%VENDAS%'";
    QTest::newRow("full") << int(Vendedores) << vendas << QString()
                          << QStringList{"ANA VENDAS", "ANA VENDAS", "CARLA VENDAS"};
    QTest::newRow("reduced") << int(VendedoresRed) << vendas << QString()
                             << QStringList{"ANA VENDAS", "CARLA VENDAS"};
    // Same result as the row above, but the pattern is bound to the query and not written into it.
    // It checks that the listing still finds the value when it works from the panel's filter.
    QTest::newRow("filter with a parameter")
        << int(VendedoresRed) << " and nome like :nome"
        << "%VENDAS%" << QStringList{"ANA VENDAS", "CARLA VENDAS"};
    // Without a filter BRUNO is in the panel's list but gets no page, as he has no clients.
    QTest::newRow("every seller") << int(VendedoresRed) << QString() << QString()
                                  << QStringList{"ANA VENDAS", "CARLA VENDAS", "DIRETO"};
  }
  void sellerListing() {
    QFETCH(int, listing);
    QFETCH(QString, conditions);
    QFETCH(QString, parameter);
    QFETCH(QStringList, sellerOfPage);
    // Bound before list(), because the query that list() runs already contains :nome.
    if (!parameter.isEmpty()) st_->app().vendedores()->setListFilterValues({{"nome", parameter}});
    list(listing, conditions);
    testsupport::ScriptedDialogs recorder;
    print(listing);
    QCOMPARE(recorder.previews, 1);
    const PageModel& model = recorder.lastPreview;
    // Clients stand in name order within their seller, the order in which they are expected on
    // paper.
    const QHash<QString, QStringList> clientsOf{
        {"ANA VENDAS", {"ALFA COMERCIO LTDA", "GAMA LOJAS", "IOTA", "ZETA"}},
        {"CARLA VENDAS", {"BETA MERCADO", "EPSILON"}},
        {"DIRETO", {"DELTA FERRAGENS", "ETA"}}};

    QCOMPARE(model.pageCount(), sellerOfPage.size());
    QStringList expectedClients, clients;
    QString previous;
    for (int p = 0; p < model.pageCount(); ++p) {
      const Page& page = model.pages[p];
      const QString seller = sellerOfPage[p];
      // A seller's clients are expected once, however many pages they fill. For ANA, ANA, CARLA
      // this adds ANA's four on the first page, nothing on the second and CARLA's two on the
      // third, six in all.
      if (seller != previous) expectedClients += clientsOf.value(seller);
      previous = seller;
      // The seller's name, boxed, under the title of every page of the seller.
      QCOMPARE(page.textsOf("QrVendedor"), QStringList{seller});
      const TextItem* name = page.findNamed("QrVendedor");
      QCOMPARE(name->font.pointSize, 11.0);
      QVERIFY(name->font.bold);
      QVERIFY(name->rect.top() > page.findNamed("LbTitulo")->rect.bottom());
      bool boxed = false;
      // Page items are variants of several kinds, so boxes are picked out with get_if. The frame
      // must enclose the whole rectangle of the name, not just touch it.
      for (const auto& item : page.items)
        if (const auto* box = std::get_if<print::BoxItem>(&item))
          boxed = boxed || (box->name == "BxVendedor" && box->rect.contains(name->rect));
      QVERIFY(boxed);
      // Only that seller's clients on its pages.
      for (const QString& client : page.textsOf("Qrnome"))
        QVERIFY2(clientsOf.value(seller).contains(client), qPrintable(client));
      clients += page.textsOf("Qrnome");
    }
    // The check on each page would accept a client left out or printed twice. Comparing the full
    // sequence catches both, also across the break between two pages of one seller.
    QCOMPARE(clients, expectedClients);
    st_->app().vendedores()->setListFilterValues({});
  }

  // `codesOfPage` holds the codes of one page joined by spaces. A company without a product in the
  // filter gets no page, so category 1 goes from ACME straight to CHARLIE, whose C-1 comes before
  // C-2 although it was inserted later.
  void productsByCompany_data() {
    QTest::addColumn<QString>("conditions");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("codesOfPage");
    QTest::newRow("category 1") << " and p.cod_categoria = 1"
                                << QStringList{"Lista de Produtos - ACME",
                                               "Lista de Produtos - CHARLIE"}
                                << QStringList{"A-1", "C-1 C-2"};
    QTest::newRow("category 2") << " and p.cod_categoria = 2"
                                << QStringList{"Lista de Produtos - ACME",
                                               "Lista de Produtos - BRAVO"}
                                << QStringList{"A-2", "B-1"};
    QTest::newRow("one company") << " and p.cod_representada = 3"
                                 << QStringList{"Lista de Produtos - CHARLIE"}
                                 << QStringList{"C-1 C-2"};
  }
  void productsByCompany() {
    QFETCH(QString, conditions);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, codesOfPage);
    // The reference is the same module that Imprime receives, so after printing it shows the order
    // and filter that the listing left behind.
    db::DataModule& products = list(Produtos, conditions);
    testsupport::ScriptedDialogs recorder;
    TQrProdutos::Imprime(*st_->app().produtos());
    QCOMPARE(recorder.previews, 1);
    const PageModel& model = recorder.lastPreview;
    QCOMPARE(model.pageCount(), titles.size());
    for (int p = 0; p < model.pageCount(); ++p) {
      QCOMPARE(model.pages[p].textsOf("LbTitulo"), QStringList{titles[p]});
      QCOMPARE(model.pages[p].textsOf("Qrcodigo").join(' '), codesOfPage[p]);
    }
    // The panel's list now stands in company order, with its filter.
    QCOMPARE(products.listedOrder(), QStringLiteral("order by r.nome, p.codigo, p.descricao"));
    // The filter must come back as the very text passed in, so the new order did not widen the
    // panel to other products.
    QCOMPARE(products.listFilter().text, conditions);
  }

  // "Tit" plus the column names the heading and "Qr" plus it the value. Numbers print with two
  // decimals, a comma before them and a dot for thousands: 6 becomes 6,00 and 1234.5 becomes
  // 1.234,50.
  void productLine_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("value");
    QTest::addColumn<Align>("align");
    QTest::newRow("code") << "codigo"
                          << "Código"
                          << "C-1" << Align::Left;
    QTest::newRow("description") << "descricao"
                                 << "Descrição"
                                 << "ALICATE" << Align::Left;
    QTest::newRow("unit") << "unidade"
                          << "Unid."
                          << "UN" << Align::Center;
    QTest::newRow("packaging") << "embalagem"
                               << "Embalagem"
                               << "6,00" << Align::Center;
    QTest::newRow("commission") << "comissao"
                                << "Comissão(%)"
                                << "12,50" << Align::Right;
    QTest::newRow("seller commission") << "comissao_vendedor"
                                       << "C. Vend.(%)"
                                       << "2,50" << Align::Right;
    QTest::newRow("price") << "preco"
                           << "Preço"
                           << "1.234,50" << Align::Right;
  }
  void productLine() {
    QFETCH(QString, column);
    QFETCH(QString, title);
    QFETCH(QString, value);
    QFETCH(Align, align);
    // Limited to CHARLIE, the first page starts with C-1, ALICATE, which is what the code and
    // description rows expect.
    list(Produtos, " and p.cod_representada = 3");
    testsupport::ScriptedDialogs recorder;
    TQrProdutos::Imprime(*st_->app().produtos());
    const Page& page = recorder.lastPreview.pages.at(0);
    const TextItem* heading = page.findNamed("Tit" + column);
    const TextItem* shown = page.findNamed("Qr" + column);
    QVERIFY(heading && shown);
    QCOMPARE(heading->text, title);
    QCOMPARE(shown->text, value);
    QCOMPARE(heading->align, align);
    QCOMPARE(shown->align, align);
    QCOMPARE(heading->font.pointSize, 8.0);
    QVERIFY(heading->font.bold);
    QCOMPARE(shown->font.pointSize, 8.0);
    // The narrower side margins of this listing: the first column starts 8 mm in.
    QVERIFY(qAbs(page.findNamed("Titcodigo")->rect.left() - 8) < 2);
    QVERIFY(shown->rect.top() > heading->rect.bottom());
  }

  // A price wider than its column is printed whole (smaller or reaching to the left), never
  // clipped into another number.
  void widePriceIsPrintedWhole() {
    st_->run("update produtos set preco = 1234567.89 where codigo = 'C-1'");
    // The price is shared with the other tests, so it has to be put back. The guard also runs when
    // a check fails, since the QtTest macros leave the function with a plain return.
    auto restore = qScopeGuard(
        [this] { st_->run("update produtos set preco = 1234.5 where codigo = 'C-1'"); });
    // Listed after the update, so that the changed price is the one laid out. The filter leaves
    // C-1 with the wide price and C-2 with the usual one for comparison.
    list(Produtos, " and p.cod_representada = 3");
    testsupport::ScriptedDialogs recorder;
    TQrProdutos::Imprime(*st_->app().produtos());
    const Page& page = recorder.lastPreview.pages.at(0);
    const TextItem* price = page.findText("1.234.567,89");
    const TextItem* heading = page.findNamed("Titpreco");
    QVERIFY(price && heading);
    QCOMPARE(price->name, QString("Qrpreco"));
    // Measured on its own: Arial (or its metric twin) at the item's size, in millimetres.
    QImage device(1, 1, QImage::Format_Mono);
    // 100,000 dots per metre are 100 per millimetre, hence the division by 100 below. The
    // one-pixel image is never painted on: it only gives the font metrics a known resolution, so
    // the result does not depend on the screen.
    device.setDotsPerMeterX(100000);  // 100 pixels per millimetre
    device.setDotsPerMeterY(100000);
    QFont font(price->font.family);
    // The size may be a fraction after shrinking, so it is set as a floating value.
    font.setPointSizeF(price->font.pointSize);
    font.setBold(price->font.bold);
    const double width = QFontMetricsF(font, &device).horizontalAdvance(price->text) / 100;
    QVERIFY2(width <= price->rect.width(),
             qPrintable(QString("%1 mm in %2 mm").arg(width).arg(price->rect.width())));
    QVERIFY(price->font.pointSize >= 6.0);  // still readable
    // Still ending at its column's right edge, as the other prices do.
    int others = 0;
    // The wide price itself is skipped by its pointer, since both prices have the same element
    // name.
    for (const TextItem* t : page.textItems()) {
      if (t->name != "Qrpreco" || t == price) continue;
      ++others;
      QCOMPARE(t->text, QString("1.234,50"));
      QVERIFY(qAbs(t->rect.right() - price->rect.right()) < 0.01);
    }
    // C-2 is the one other product. Without this count the comparison of right edges would pass
    // even if the loop had found nothing to compare.
    QCOMPARE(others, 1);
    QVERIFY(price->rect.right() <= heading->rect.right() + 1);
  }

  // `lines` counts the records on the first page: all 8 clients, but only ANA's 4 in the seller
  // listing because each seller has a page of their own.
  void reducedColumns_data() {
    QTest::addColumn<int>("listing");
    QTest::addColumn<QStringList>("firstLine");
    QTest::addColumn<int>("lines");
    QTest::newRow("clientes") << int(ClientesRed)
                              << QStringList{"ALFA COMERCIO LTDA", "RUA ESTAB, 1", "(51) 3000-0001",
                                             "00.000.000/0001-01"}
                              << 8;
    QTest::newRow("vendedores") << int(VendedoresRed)
                                << QStringList{"ALFA COMERCIO LTDA", "RUA ESTAB, 1",
                                               "(51) 3000-0001", "00.000.000/0001-01"}
                                << 4;
    QTest::newRow("representadas")
        << int(RepresentadasRed) << QStringList{"ACME", "AV ACME, 10", "FONE ACME", "CGC ACME"}
        << 3;
    QTest::newRow("transportadoras")
        << int(TransportadorasRed)
        << QStringList{"LENTA", "AV LENTA, 10", "FONE LENTA", "CGC LENTA"} << 2;
  }
  void reducedColumns() {
    QFETCH(int, listing);
    QFETCH(QStringList, firstLine);
    QFETCH(int, lines);
    list(listing);
    testsupport::ScriptedDialogs recorder;
    print(listing);
    const Page& page = recorder.lastPreview.pages.at(0);
    const QStringList columns{"nome", "endereco", "fone", "cgc"};
    const QStringList titles{"Nome", "Endereço", "Fone", "CGC"};
    // Distances in millimetres from one column's left edge to the next, so four columns have
    // three. The address heading stands 65 mm to the right of the name heading.
    const double widths[] = {65, 64, 25};
    for (int c = 0; c < columns.size(); ++c) {
      const TextItem* heading = page.findNamed("Tit" + columns[c]);
      const TextItem* shown = page.findNamed("Qr" + columns[c]);
      QVERIFY(heading && shown);
      QCOMPARE(heading->text, titles[c]);
      QCOMPARE(shown->text, firstLine[c]);
      QCOMPARE(heading->font.pointSize, 10.0);
      QVERIFY(heading->font.bold);
      QCOMPARE(shown->font.pointSize, 8.0);
      QVERIFY(!shown->font.bold);
      QVERIFY(shown->rect.top() > heading->rect.bottom());
      QVERIFY(qAbs(shown->rect.left() - heading->rect.left()) < 1);
      // The last column has no right neighbour, and c = 3 would read past the end of both lists.
      if (c + 1 < columns.size())
        QVERIFY(qAbs(page.findNamed("Tit" + columns[c + 1])->rect.left() - heading->rect.left() -
                     widths[c]) < 0.01);
    }
    // One line per record, nothing of the full blocks.
    QCOMPARE(page.textsOf("Qrnome").size(), lines);
    QCOMPARE(page.textsOf("Qrfone").size(), lines);
    QVERIFY(page.textsOf("Lbnome").isEmpty());
  }

  // A CNPJ of the new kind prints at the listing's size in the reduced column; the widest one
  // there can be (W is the widest capital) is printed whole, smaller, never cut.
  void cnpjWithLettersIsPrintedWhole_data() {
    // The full listing has room for the widest number at the normal 9 points of its blocks, so
    // shrinking is expected in the reduced column alone.
    QTest::addColumn<int>("listing");
    QTest::addColumn<QString>("cgc");
    QTest::addColumn<double>("pointSize");  // 0: smaller than the listing's, yet readable
    QTest::newRow("reduced") << int(ClientesRed) << "MW.QAM.WBM/WD01-05" << 8.0;
    QTest::newRow("reduced, widest") << int(ClientesRed) << "WW.WWW.WWW/WWWW-45" << 0.0;
    QTest::newRow("full, widest") << int(Clientes) << "WW.WWW.WWW/WWWW-45" << 9.0;
  }
  void cnpjWithLettersIsPrintedWhole() {
    QFETCH(int, listing);
    QFETCH(QString, cgc);
    QFETCH(double, pointSize);
    st_->run("update clientes set cgc = '" + cgc + "' where cod_cliente = 1");
    // Puts back the number that addClient() built for code 1, which the block and column tests
    // expect. As the guard is set right after the update, it covers every check below.
    auto restore = qScopeGuard([this] {
      st_->run("update clientes set cgc = '00.000.000/0001-01' where cod_cliente = 1");
    });
    // With client 1 as the only record, the number has to be on the first page.
    list(listing, " and c.cod_cliente = 1");
    testsupport::ScriptedDialogs recorder;
    print(listing);
    const Page& page = recorder.lastPreview.pages.at(0);
    const TextItem* shown = page.findText(cgc);
    QVERIFY(shown);
    QCOMPARE(shown->name, QString("Qrcgc"));
    // Measured with the text and font that were really printed, so a reduced size counts with its
    // smaller width.
    const double width = print::textWidthMm(shown->text, shown->font);
    QVERIFY2(width <= shown->rect.width(),
             qPrintable(QString("%1 mm in %2 mm").arg(width).arg(shown->rect.width())));
    // A positive size must match exactly. For 0 the size has to lie from 6 points up to, but not
    // including, the 8 points of the reduced listing.
    if (pointSize > 0)
      QCOMPARE(shown->font.pointSize, pointSize);
    else
      QVERIFY(shown->font.pointSize < 8.0 && shown->font.pointSize >= 6.0);
    // Within the page's printable width.
    QVERIFY(shown->rect.right() <= 10 + 190 + 0.01);
  }

  void neverChangesRecords_data() {
    QTest::addColumn<int>("listing");
    for (int l = Clientes; l <= Produtos; ++l) QTest::newRow(kListingNames[l]) << l;
  }
  void neverChangesRecords() {
    QFETCH(int, listing);
    db::DataModule& rows = list(listing);
    // The shortest list, the carriers, has two rows, so this row exists in each register. It is
    // chosen before the snapshot, which leaves printing as the only step between the two
    // snapshots.
    rows.chooseListRow(1);
    const QStringList before = st_->snapshot();
    // Guards against a comparison of two empty or nearly empty snapshots, which would be equal
    // whatever the listing did.
    QVERIFY(before.size() > 20);
    testsupport::ScriptedDialogs recorder;
    print(listing);
    QCOMPARE(recorder.previews, 1);
    QCOMPARE(st_->snapshot(), before);
    // The panel's selection stays where it was (the products listing re-sorts its list).
    if (listing != Produtos) QCOMPARE(rows.currentListRow(), 1);
  }

  // Two ways to end up with nothing to print: a filter that matches no record, and sellers that
  // are listed but have no clients.
  void emptyListShowsNothing_data() {
    QTest::addColumn<int>("listing");
    QTest::addColumn<QString>("conditions");
    for (int l = Clientes; l <= Produtos; ++l) {
      // The name column depends on the query: clients and products are addressed through the
      // aliases c and p, the other registers by the bare column name.
      const QString column = l == Clientes || l == ClientesRed ? "c.nome"
                             : l == Produtos                   ? "p.descricao"
                                                               : "nome";
      QTest::newRow(kListingNames[l]) << l << " and " + column + " = 'NINGUEM'";
    }
    // A list of sellers none of which has clients.
    QTest::newRow("vendedores sem clientes") << int(Vendedores) << " and nome = 'BRUNO VENDAS'";
    QTest::newRow("vendedores reduzida sem clientes")
        << int(VendedoresRed) << " and nome = 'BRUNO VENDAS'";
  }
  void emptyListShowsNothing() {
    QFETCH(int, listing);
    QFETCH(QString, conditions);
    list(listing, conditions);
    testsupport::ScriptedDialogs recorder;
    print(listing);
    // No preview at all is expected, not one with an empty page.
    QCOMPARE(recorder.previews, 0);
  }
};

// Expands to a main() that runs the private slots, feeding each test the rows of the slot with the
// same name plus _data. The moc output is included after it because the Q_OBJECT class is defined
// in a .cpp and not in a header.
QTEST_MAIN(TstListings)
#include "tst_listings.moc"
