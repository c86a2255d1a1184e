// The commission reports and the purchase histories, opened from the orders and clients panels
// on a real database and read from their pages: what each page holds, the sums as a hand
// computation gives them, what the list's filter selects and what it leaves alone.
#include <QTest>

#include "orders/TFrPedidos.h"
#include "print/ReportElements.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TDmVendedores.h"
#include "registers/TFrClientes.h"
#include "reports/TFImp_Historico.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/Seeds.h"
#include "support/TestStation.h"
#include "ui/DateField.h"
#include "ui/LookupChooser.h"

using namespace testsupport;
using print::Page;
using print::PageModel;

namespace {

// After the sales seed: ACME has orders and advances, BRAVO orders only, CHARLIE an advance
// and an order without items. Order 10 exists on stations 1 and 2. The list shows March 2013.
const char* const kSeed[] = {
    "insert into representadas (cod_representada, nome) values (3, 'CHARLIE')",
    "insert into clientes (cod_cliente, nome, fantasia, suframa, cgc, insc_est, insc_mun, "
    "cod_vendedor, comprador, fone, fax, endereco, cidade, estado, bairro, cep, email, tipo, "
    "status) "
    "values (1, 'ALFA COMERCIO', 'ALFA', 'SUF1', '12.ABC.345/01DE-35', 'IE1', 'IM1', 1, "
    "'JOAO', '(51) 3333-0001', '(51) 3333-0002', 'RUA UM, 1', 'CANOAS', 'RS', 'CENTRO', "
    "'92000-000', 'alfa@x.com.br', 'A', 'ATIVO')",
    "insert into clientes (cod_cliente, nome, cod_vendedor, tipo, status) values (2, "
    "'BETA MERCADO', 2, 'V', 'ATIVO')",
    "insert into produtos (cod_produto, cod_representada, codigo, descricao) values (2, 1, 'A-2', "
    "'VERNIZ')",
    "insert into produtos (cod_produto, cod_representada, codigo, descricao) values (3, 2, 'B-1', "
    "'ESMALTE')",
    "insert into produtos (cod_produto, cod_representada, codigo, descricao) values (5, 2, 'B-2', "
    "'TINTA')",
    "insert into produtos (cod_produto, cod_representada, codigo, descricao) values (6, 2, 'B-3', "
    "'PINCEL')",
    "insert into vales (cod_representada, data, valor, obs) values (1, '2012-01-01', 50, "
    "'VALE ANTIGO')",
    "insert into vales (cod_representada, data, valor, obs) values (3, '2013-03-10', 30, null)",
    // The period's first and last instants, and one instant outside on each side.
    "insert into adiantamentos (cod_vendedor, data, valor, obs) values (1, '2013-02-28 23:59:59', "
    "7, 'ANTES')",
    "insert into adiantamentos (cod_vendedor, data, valor, obs) values (1, '2013-03-01 00:00:00', "
    "5, 'INICIO')",
    "insert into adiantamentos (cod_vendedor, data, valor, obs) values (1, '2013-03-31 23:59:59', "
    "3, 'FIM')",
    "insert into adiantamentos (cod_vendedor, data, valor, obs) values (1, '2013-04-01 00:00:00', "
    "9, 'DEPOIS')",
    // Entered twice by mistake: the same day, value and observation.
    "insert into adiantamentos (cod_vendedor, data, valor, obs) values (2, '2013-03-10', 4, "
    "'DUPLICADO')",
    "insert into adiantamentos (cod_vendedor, data, valor, obs) values (2, '2013-03-10', 4, "
    "'DUPLICADO')",
};

// The texts of `element` that do not fit their rectangle, so that they print cut.
QStringList cutTexts(const PageModel& model, const QString& element) {
  QStringList cut;
  for (const Page& page : model.pages)
    for (const print::TextItem* item : page.textItems())
      if (item->name == element && print::textWidthMm(item->text, item->font) > item->rect.width())
        cut << item->text;
  return cut;
}

QStringList across(const PageModel& model, const QString& element) {
  QStringList out;
  for (const Page& page : model.pages) out += page.textsOf(element);
  return out;
}

}  // namespace

class TstCommissions : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> st_;
  std::unique_ptr<TFrPedidos> panel_;

  void order(int code, const QString& micro, const QString& date, int client, int company,
             int seller, const QString& ordem, int group = -1, int position = 0) {
    st_->run(QString("insert into pedidos (cod_pedido, micro, data, cod_cliente, "
                     "cod_representada, cod_transportadora, cod_vendedor, ordem, num_grupo, "
                     "num_pedido_grupo, exportado, faturamento) values (%1, '%2', '%3', %4, %5, "
                     "1, %6, '%7', %8, %9, 'S', 'N')")
                 .arg(code)
                 .arg(micro, date)
                 .arg(client)
                 .arg(company)
                 .arg(seller)
                 .arg(ordem)
                 .arg(group)
                 .arg(position));
  }
  void item(int code, const QString& micro, int product, double quantity, double price,
            double packaging, double commission, double sellerCommission, double d1 = 0,
            double d2 = 0) {
    st_->run(QString("insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, "
                     "preco, embalagem, comissao, comissao_vendedor, desconto, desconto2, "
                     "desconto3, desconto4, desconto5, ipi) values (%1, '%2', %3, %4, %5, %6, "
                     "%7, %8, %9, %10, 0, 0, 0, 15)")
                 .arg(code)
                 .arg(micro)
                 .arg(product)
                 .arg(quantity)
                 .arg(price)
                 .arg(packaging)
                 .arg(commission)
                 .arg(sellerCommission)
                 .arg(d1)
                 .arg(d2));
  }

  DateField* date(const char* name) { return child<DateField>(panel_.get(), name); }

  // The list on March 2013 with nothing else chosen.
  void march() {
    date("EdData1")->setDate(QDate(2013, 3, 1));
    date("EdData2")->setDate(QDate(2013, 3, 31));
    child<QLineEdit>(panel_.get(), "EdMicro")->clear();
    child<LookupChooser>(panel_.get(), "EdCliente")->setKey(-1);
    child<LookupChooser>(panel_.get(), "EdVendedor")->setKey(-1);
    panel_->Atualiza_Pedidos();
  }

  // The pages of the report that the panel's button shows.
  PageModel report(const char* button) {
    const int before = st_->dialogs.previews;
    click(panel_.get(), button);
    if (st_->dialogs.previews != before + 1) {
      QTest::qFail("no preview", __FILE__, __LINE__);
      return {};
    }
    return st_->dialogs.lastPreview;
  }

 private slots:
  void initTestCase() {
    st_ = std::make_unique<TestStation>(StationOptions().withSeed(seed::sales()));
    for (const char* sql : kSeed) st_->run(sql);
    // 10-1: 10,00 x 3 packages of 12, less 10 % and 5 %: 307,80 at 4 %; and 100,00 at 10 %.
    order(10, "1", "2013-03-05", 1, 1, 1, "OC10");
    item(10, "1", 1, 3, 10, 12, 4, 2, 10, 5);
    item(10, "1", 2, 1, 100, 1, 10, 5);
    // Another station's order 10, for the other client and seller.
    order(10, "2", "2013-03-06", 2, 1, 2, "OC20");
    item(10, "2", 2, 2, 50, 1, 10, 3);
    // The first order of series 7: three items of 20,00 each.
    order(11, "1", "2013-03-20", 2, 2, 2, "OC-MENSAL-00011", 7, 0);
    item(11, "1", 3, 1, 20, 1, 5, 1);
    item(11, "1", 5, 2, 10, 1, 5, 1);
    item(11, "1", 6, 4, 5, 1, 5, 1);
    // Before the period: only the seller's commission history counts it.
    order(12, "1", "2013-02-10", 1, 1, 1, "OC-MENSAL-00012");
    item(12, "1", 1, 1, 10, 1, 10, 10);
    // Without items: in no report.
    order(13, "1", "2013-03-15", 1, 3, 1, "OC13");
    AppObjects& app = st_->app();
    app.station().packaging = true;
    app.clientes()->Abre_Clientes();
    app.vendedores()->Abre_Vendedores();
    app.representadas()->Abre_Representadas();
    app.transportadoras()->Abre_Transportadoras();
    panel_ = makePanel<TFrPedidos>(app, "FrPedidos");
    QVERIFY(panel_);
  }
  void cleanupTestCase() {
    panel_.reset();
    st_.reset();
  }
  void init() { march(); }

  // One company per page: with orders and advances, with orders only, with advances only.
  void summaryCompanies() {
    const PageModel model = report("BtTotal_Comissoes");
    QCOMPARE(model.pageCount(), 3);
    const Page& acme = model.pages[0];
    QCOMPARE(acme.textsOf("LbTitle"),
             QStringList{"Relatório de Comissões - 01/03/2013 à 31/03/2013"});
    QCOMPARE(acme.textsOf("QrPagina"), QStringList{"1"});
    QCOMPARE(acme.textsOf("QrRepresentada"), QStringList{"ACME"});
    QCOMPARE(acme.textsOf("QrData"), (QStringList{"05/03/2013", "06/03/2013", "01/01/2012"}));
    QCOMPARE(acme.textsOf("QrPedido"), (QStringList{"10-1", "10-2"}));
    QCOMPARE(acme.textsOf("QrCliente"), (QStringList{"ALFA COMERCIO", "BETA MERCADO"}));
    QCOMPARE(acme.textsOf("QrOC"), (QStringList{"OC10", "OC20"}));
    QCOMPARE(acme.textsOf("QrTotal"), (QStringList{"407,80", "100,00"}));
    QCOMPARE(acme.textsOf("QrComissao"), (QStringList{"22,31", "10,00", "50,00"}));
    QCOMPARE(acme.textsOf("QrObs"), QStringList{"VALE ANTIGO"});
    // The orders' subtotal, then the advances with their own heading and sum.
    QCOMPARE(acme.textsOf("QrSubTotal"), QStringList{"507,80"});
    QCOMPARE(acme.textsOf("QrSubComissao"), QStringList{"32,31"});
    QCOMPARE(acme.textsOf("LbAdiantamento"), QStringList{"Adiantamento da Representada:"});
    QCOMPARE(acme.textsOf("QrAdiantamento_Representada"), QStringList{"ACME"});
    QCOMPARE(acme.textsOf("TitObservacao"), QStringList{"Observação"});
    QCOMPARE(acme.textsOf("QrSoma_Adiantamento"), QStringList{"50,00"});
    QVERIFY(acme.textsOf("QrSoma_Total").isEmpty());
    QVERIFY(acme.findNamed("QrSubTotal")->rect.top() > acme.findText("100,00")->rect.top());
    QVERIFY(acme.findNamed("QrObs")->rect.top() > acme.findNamed("TitObservacao")->rect.top());

    const Page& bravo = model.pages[1];
    QCOMPARE(bravo.textsOf("QrRepresentada"), QStringList{"BRAVO"});
    QCOMPARE(bravo.textsOf("QrPedido"), QStringList{"11-1"});
    QCOMPARE(bravo.textsOf("QrSoma_Total"), QStringList{"60,00"});
    QCOMPARE(bravo.textsOf("QrSoma_Comissao"), QStringList{"3,00"});
    QVERIFY(bravo.textsOf("LbAdiantamento").isEmpty());
    QVERIFY(bravo.textsOf("QrSoma_Adiantamento").isEmpty());

    // No order of CHARLIE has items: a blank subtotal, then its advance.
    const Page& charlie = model.pages[2];
    QCOMPARE(charlie.textsOf("QrRepresentada"), QStringList{"CHARLIE"});
    QVERIFY(charlie.textsOf("QrPedido").isEmpty());
    QCOMPARE(charlie.textsOf("QrSubTotal"), QStringList{""});
    QCOMPARE(charlie.textsOf("QrSubComissao"), QStringList{""});
    QCOMPARE(charlie.textsOf("QrObs"), QStringList{""});
    QCOMPARE(charlie.textsOf("QrComissao"), QStringList{"30,00"});
    QCOMPARE(charlie.textsOf("QrSoma_Adiantamento"), QStringList{"30,00"});
  }

  // Narrowing the list narrows the orders; every advance of every company stays.
  void summaryAdvancesIgnoreTheFilter() {
    child<LookupChooser>(panel_.get(), "EdCliente")->setKey(2);
    const PageModel model = report("BtTotal_Comissoes");
    QCOMPARE(across(model, "QrRepresentada"), (QStringList{"ACME", "BRAVO", "CHARLIE"}));
    QCOMPARE(across(model, "QrPedido"), (QStringList{"10-2", "11-1"}));
    QCOMPARE(across(model, "QrObs"), (QStringList{"VALE ANTIGO", ""}));
  }

  // Another station's order with the same code is the other order: the list's station filter
  // keeps it out of every report.
  void stationsKeptApart_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("orders");
    QTest::newRow("summary") << "BtTotal_Comissoes"
                             << "QrPedido" << QStringList{"10-1", "11-1"};
    QTest::newRow("detailed") << "BtTotal_Com_Det"
                              << "QrPedido" << QStringList{"10-1", "11-1"};
    QTest::newRow("sellers") << "BtComissoes_Vend"
                             << "QrPedido" << QStringList{"10-1", "11-1"};
    QTest::newRow("history") << "BtHistorico"
                             << "QrPedido" << QStringList{"10-1", "11-1"};
  }
  void stationsKeptApart() {
    QFETCH(QString, button);
    QFETCH(QString, element);
    QFETCH(QStringList, orders);
    child<QLineEdit>(panel_.get(), "EdMicro")->setText("1");
    panel_->Atualiza_Pedidos();
    const PageModel model = report(qPrintable(button));
    QCOMPARE(across(model, element), orders);
    if (button == "BtTotal_Comissoes")
      QCOMPARE(model.pages[0].textsOf("QrSubTotal"), QStringList{"407,80"});
  }

  void titleWithBlankDates() {
    date("EdData1")->clear();
    date("EdData2")->clear();
    panel_->Atualiza_Pedidos();
    for (const char* button : {"BtTotal_Comissoes", "BtTotal_Com_Det"}) {
      const PageModel model = report(button);
      QCOMPARE(model.pages[0].textsOf("LbTitle"),
               QStringList{"Relatório de Comissões -   /  /     à   /  /    "});
    }
    const PageModel sellers = report("BtComissoes_Vend");
    QCOMPARE(sellers.pages[0].textsOf("LbData"), QStringList{"  /  /     à   /  /    "});
    // Without a period every advance of the seller is listed.
    QCOMPARE(across(sellers, "QrObs"),
             (QStringList{"ANTES", "INICIO", "FIM", "DEPOIS", "DUPLICADO"}));
  }

  // Product lines with the packaging option on, and each order's sums.
  void detailed() {
    const PageModel model = report("BtTotal_Com_Det");
    QCOMPARE(model.pageCount(), 2);
    const Page& acme = model.pages[0];
    QCOMPARE(acme.textsOf("QrRepresentada"), QStringList{"ACME"});
    QCOMPARE(acme.textsOf("QrPedido"), (QStringList{"10-1", "10-2"}));
    QCOMPARE(acme.textsOf("QrProduto"), (QStringList{"MARTELO", "VERNIZ", "VERNIZ"}));
    QCOMPARE(acme.textsOf("QrPreco"), (QStringList{"307,80", "100,00", "100,00"}));
    QCOMPARE(acme.textsOf("QrComissao"), (QStringList{"12,31", "10,00", "10,00"}));
    QCOMPARE(acme.textsOf("QrSoma_Preco"), (QStringList{"407,80", "100,00"}));
    QCOMPARE(acme.textsOf("QrSoma_Comissao"), (QStringList{"22,31", "10,00"}));
    const Page& bravo = model.pages[1];
    QCOMPARE(bravo.textsOf("QrProduto"), (QStringList{"ESMALTE", "PINCEL", "TINTA"}));
    QCOMPARE(bravo.textsOf("QrSoma_Preco"), QStringList{"60,00"});
    // Packaging off: 10,00 x 3 less 10 % and 5 % is 25,65, at 4 % 1,03.
    st_->app().station().packaging = false;
    const PageModel off = report("BtTotal_Com_Det");
    st_->app().station().packaging = true;
    QCOMPARE(off.pages[0].textsOf("QrPreco").first(), QString("25,65"));
    QCOMPARE(off.pages[0].textsOf("QrComissao").first(), QString("1,03"));
  }

  // One seller per page: orders, advances of the period, and the summary.
  void sellers() {
    const PageModel model = report("BtComissoes_Vend");
    QCOMPARE(model.pageCount(), 2);
    const Page& ana = model.pages[0];
    QCOMPARE(ana.textsOf("LbTitulo"), QStringList{"RELATÓRIO DE COMISSÕES DO(A) ANA VENDAS"});
    QCOMPARE(ana.textsOf("LbData"), QStringList{"01/03/2013 à 31/03/2013"});
    QCOMPARE(ana.textsOf("QrPedido"), QStringList{"10-1"});
    QCOMPARE(ana.textsOf("QrValor"), QStringList{"407,80"});
    QCOMPARE(ana.textsOf("QrSoma_Valor"), QStringList{"407,80"});
    QCOMPARE(ana.textsOf("QrSoma_Comissao"), QStringList{"11,16"});
    QCOMPARE(ana.textsOf("LbAdiantamentos"), QStringList{"ADIANTAMENTOS DO(A) ANA VENDAS"});
    QCOMPARE(ana.textsOf("lbdata2"), QStringList{"01/03/2013 à 31/03/2013"});
    // The first instant of the first day and the last of the last day are in the period.
    QCOMPARE(ana.textsOf("QrObs"), (QStringList{"INICIO", "FIM"}));
    QCOMPARE(ana.textsOf("QrComissao"), (QStringList{"11,16", "5,00", "3,00"}));
    QCOMPARE(ana.textsOf("QrSoma_Adiantamento"), QStringList{"8,00"});
    QCOMPARE(ana.textsOf("LbResumo"), QStringList{"RESUMO GERAL DO(A) ANA VENDAS"});
    // Every order of the seller: 11,156 in March and 1,00 in February.
    QCOMPARE(ana.textsOf("QrHistorico_Comissoes"), QStringList{"12,16"});
    QCOMPARE(ana.textsOf("QrHistorico_Adiantamentos"), QStringList{"8,00"});
    QCOMPARE(ana.textsOf("QrTotal_Geral"), QStringList{"4,16"});

    const Page& bruno = model.pages[1];
    QCOMPARE(bruno.textsOf("LbTitulo"), QStringList{"RELATÓRIO DE COMISSÕES DO(A) BRUNO VENDAS"});
    QCOMPARE(bruno.textsOf("QrPedido"), (QStringList{"10-2", "11-1"}));
    QCOMPARE(bruno.textsOf("QrComissao"), (QStringList{"3,00", "0,60", "4,00"}));
    // The advance entered twice is listed and deducted once.
    QCOMPARE(bruno.textsOf("QrObs"), QStringList{"DUPLICADO"});
    QCOMPARE(bruno.textsOf("QrHistorico_Comissoes"), QStringList{"3,60"});
    QCOMPARE(bruno.textsOf("QrHistorico_Adiantamentos"), QStringList{"4,00"});
    QCOMPARE(bruno.textsOf("QrTotal_Geral"), QStringList{"-0,40"});
  }

  // A client chosen in the list narrows the orders, not the advances: a seller without orders
  // still has a page with the advances and the history of all their orders.
  void sellersAdvancesFollowSellerAndPeriodOnly() {
    child<LookupChooser>(panel_.get(), "EdCliente")->setKey(2);
    PageModel model = report("BtComissoes_Vend");
    QCOMPARE(across(model, "LbResumo"),
             (QStringList{"RESUMO GERAL DO(A) ANA VENDAS", "RESUMO GERAL DO(A) BRUNO VENDAS"}));
    const Page& ana = model.pages[0];
    QVERIFY(ana.textsOf("QrPedido").isEmpty());
    QCOMPARE(ana.textsOf("TitPedido"), QStringList{"Pedido"});
    QCOMPARE(ana.textsOf("QrObs"), (QStringList{"INICIO", "FIM"}));
    QCOMPARE(ana.textsOf("QrHistorico_Comissoes"), QStringList{"12,16"});
    QCOMPARE(ana.textsOf("QrTotal_Geral"), QStringList{"4,16"});
    // A seller chosen in the list: only that seller, with only their advances.
    child<LookupChooser>(panel_.get(), "EdCliente")->setKey(-1);
    child<LookupChooser>(panel_.get(), "EdVendedor")->setKey(2);
    model = report("BtComissoes_Vend");
    QCOMPARE(model.pageCount(), 1);
    QCOMPARE(across(model, "QrObs"), QStringList{"DUPLICADO"});
    QCOMPARE(across(model, "QrHistorico_Adiantamentos"), QStringList{"4,00"});
  }

  // Order by order, the items without prices; the captions on each order's first item line.
  void history() {
    const PageModel model = report("BtHistorico");
    QCOMPARE(model.pageCount(), 1);
    const Page& page = model.pages[0];
    QCOMPARE(page.textsOf("LbTitulo"), QStringList{"Histórico de Compras"});
    QCOMPARE(page.textsOf("TitGrupo"), QStringList{"Grupo"});
    QCOMPARE(page.textsOf("QrPedido"), (QStringList{"10-1", "10-2", "11-1"}));
    QCOMPARE(page.textsOf("QrGrupo"), (QStringList{"", "", "7/1"}));
    QCOMPARE(page.textsOf("QrCliente"),
             (QStringList{"ALFA COMERCIO", "BETA MERCADO", "BETA MERCADO"}));
    QCOMPARE(page.textsOf("QrProduto"),
             (QStringList{"A-1 - MARTELO", "A-2 - VERNIZ", "A-2 - VERNIZ", "B-1 - ESMALTE",
                          "B-3 - PINCEL", "B-2 - TINTA"}));
    QCOMPARE(page.textsOf("QrQuantidade"),
             (QStringList{"3,00", "1,00", "2,00", "1,00", "4,00", "2,00"}));
    QCOMPARE(page.textsOf("LbProduto"),
             (QStringList{
                 "Produto( cód. - Desc.):", "Produto( cód. - Desc.):", "Produto( cód. - Desc.):"}));
    QCOMPARE(page.textsOf("LbQuantidade").size(), 3);
    // Each caption stands on the line of its order's first product.
    QStringList besideCaptions;
    for (const print::TextItem* caption : page.textItems()) {
      if (caption->name != "LbProduto") continue;
      for (const print::TextItem* product : page.textItems())
        if (product->name == "QrProduto" && product->rect.top() == caption->rect.top())
          besideCaptions << product->text;
    }
    QCOMPARE(besideCaptions, (QStringList{"A-1 - MARTELO", "A-2 - VERNIZ", "B-1 - ESMALTE"}));
    // Codes print whole, the longest order reference too.
    QCOMPARE(page.textsOf("QrOC"), (QStringList{"OC10", "OC20", "OC-MENSAL-00011"}));
    for (const QString element : {"QrPedido", "QrGrupo", "QrOC"})
      QVERIFY2(cutTexts(model, element).isEmpty(), qPrintable(cutTexts(model, element).join(", ")));
  }

  // From the clients panel: the chosen client's register data and orders in a period, typed.
  void clientHistory() {
    auto clients = makePanel<TFrClientes>(st_->app(), "FrClientes");
    QVERIFY(clients);
    selectRow(clients->grid(), 0);  // ALFA COMERCIO
    auto* button = child<QAbstractButton>(clients.get(), "BtHistorico");
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QString("&Histórico Compra"));

    const auto print = [&](const QString& from, const QString& to) {
      const int before = st_->dialogs.previews;
      const bool shown = whileModal<TFImp_Historico>(
          [&] { click(clients.get(), "BtHistorico"); },
          [&](TFImp_Historico* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Histórico de Compras"));
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QWidget* first = QApplication::focusWidget();
            QCOMPARE(first, static_cast<QWidget*>(child<DateField>(dialog, "EdData1")));
            child<DateField>(dialog, "EdData1")->clear();
            child<DateField>(dialog, "EdData2")->clear();
            QTest::keyClicks(first, from);
            QTest::keyClick(first, Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), to);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString("BtImprimir"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(!dialog->isVisible());
          });
      QVERIFY(shown);
      QCOMPARE(st_->dialogs.previews, before + 1);
    };

    print("01032013", "31032013");
    const Page& page = st_->dialogs.lastPreview.pages[0];
    QCOMPARE(page.textsOf("Qrcliente"), QStringList{"1-ALFA COMERCIO"});
    QCOMPARE(page.textsOf("Qrcgc"), QStringList{"12.ABC.345/01DE-35"});
    QCOMPARE(page.textsOf("Lbcliente"), QStringList{"Cliente:"});
    QCOMPARE(page.textsOf("Qrvendedor"), QStringList{"ANA VENDAS"});
    QCOMPARE(page.textsOf("Qrsuframa"), QStringList{"SUF1"});
    QCOMPARE(page.textsOf("Qrcidade"), QStringList{"CANOAS"});
    QCOMPARE(page.textsOf("QrTransportadora"), QStringList{"TRANS RAPIDO"});
    QCOMPARE(page.textsOf("QrPedido"), QStringList{"10-1"});
    // Both dates empty: the whole history.
    print("", "");
    QCOMPARE(across(st_->dialogs.lastPreview, "QrPedido"), (QStringList{"12-1", "10-1"}));
    QCOMPARE(across(st_->dialogs.lastPreview, "QrOC"), (QStringList{"OC-MENSAL-00012", "OC10"}));
    QVERIFY2(cutTexts(st_->dialogs.lastPreview, "QrOC").isEmpty(),
             qPrintable(cutTexts(st_->dialogs.lastPreview, "QrOC").join(", ")));
  }

  // A date that is no date is refused, not ignored.
  void clientHistoryRefusesAHalfDate() {
    auto clients = makePanel<TFrClientes>(st_->app(), "FrClientes");
    QVERIFY(clients);
    selectRow(clients->grid(), 0);
    st_->dialogs.clear();
    const int before = st_->dialogs.previews;
    whileModal<TFImp_Historico>([&] { click(clients.get(), "BtHistorico"); },
                                [&](TFImp_Historico* dialog) {
                                  dialog->activateWindow();
                                  QVERIFY(QTest::qWaitForWindowActive(dialog));
                                  auto* from = child<DateField>(dialog, "EdData1");
                                  from->clear();
                                  QTest::keyClicks(from, "3102");
                                  click(dialog, "BtImprimir");
                                  QVERIFY(dialog->isVisible());
                                  QCOMPARE(QApplication::focusWidget(),
                                           static_cast<QWidget*>(from));
                                });
    QCOMPARE(st_->dialogs.texts(), QStringList{"Você deve informar uma data válida."});
    QCOMPARE(st_->dialogs.previews, before);
  }

  // An empty list prints nothing.
  void emptyList() {
    child<QLineEdit>(panel_.get(), "EdMicro")->setText("9");
    panel_->Atualiza_Pedidos();
    const int before = st_->dialogs.previews;
    for (const char* button :
         {"BtTotal_Comissoes", "BtTotal_Com_Det", "BtComissoes_Vend", "BtHistorico"})
      click(panel_.get(), button);
    QCOMPARE(st_->dialogs.previews, before);
  }
};

QTEST_MAIN(TstCommissions)
#include "tst_commissions.moc"
