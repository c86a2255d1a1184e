// The orders panel and the order form, driven by clicks and keys on a real database: taking
// an order with its items, confirming, cancelling, altering, deleting, and the list filters.
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include "orders/TDmItems_Pedidos.h"
#include "orders/TDmPedidos.h"
#include "orders/TFCad_Pedidos.h"
#include "orders/TFrPedidos.h"
#include "registers/TDmClientes.h"
#include "registers/TDmProdutos.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TDmVendedores.h"
#include "registers/TFCad_Clientes.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/Seeds.h"
#include "support/TestStation.h"
#include "ui/DateField.h"
#include "ui/LookupChooser.h"
#include "ui/MemoField.h"
#include "ui/NumberField.h"
#include "ui/TextField.h"

using namespace testsupport;
using Button = DialogService::Button;

namespace {

// The messages are compared in full, so a change of wording in the form or the panel has to be
// repeated here and in the tests that spell a message out.
const QString kSaved = "Pedido cadastrado com sucesso.";
const QString kNoClient = "Você deve informar o cliente.";
const QString kNoCompany = "Você deve informar a representada.";
const QString kOrderTaken = "Ordem de compra já existente.";
const QString kNoCarrier = "Você deve informar a transportadora.";
const QString kNoProduct = "Você deve informar o produto que você deseja inserir no pedido.";
const QString kDeleteOrder = "Você realmente deseja excluir este pedido?";
const QString kDeleteItem = "Você realmente deseja excluir este produto do pedido?";
const QString kAlterItem = "Você realmente deseja alterar os dados deste produto?";

// After the order desk's seed: seller 2, company 2 BETA, client 2; products of ALFA
// (company 1): 1 P1, 2 P2; of BETA: 3 P3.
const char* kSeed[] = {
    "insert into vendedores (nome, comissao) values ('VENDEDOR DOIS', 9)",
    "insert into representadas (nome) values ('BETA')",
    "insert into clientes (cod_cliente, nome, tipo, cod_vendedor) values (2, 'VAREJO ME', 'V', 2)",
    "insert into produtos (cod_representada, codigo, descricao, unidade, embalagem, preco, "
    "preco_varejo, comissao, comissao_vendedor, ipi) values (1, 'P2', 'PORCA', 'UN', 1, 20, 25, 4, "
    "4, 0)",
    "insert into produtos (cod_representada, codigo, descricao, unidade, embalagem, preco, "
    "preco_varejo, comissao, comissao_vendedor, ipi) values (2, 'P3', 'ARRUELA', 'PC', 10, 1, 2, "
    "5, 0, 0)",
};

// Both helpers look a field up by its object name, so the names in the tests must match those set
// in the forms. For a lookup, key -1 stands for nothing chosen.
NumberField* number(QObject* form, const QString& name) { return child<NumberField>(form, name); }
LookupChooser* lookup(QObject* form, const QString& name) {
  return child<LookupChooser>(form, name);
}

}  // namespace

// Each test gets a fresh TestStation with its own seeded data. It then works either on an order
// form opened directly with openForm() or on the panel from openPanel(), whose form() and modal
// dialogs it drives. Questions and messages go to st().dialogs, where answers are queued before
// the click that asks and the texts are read afterwards. Results are mostly checked in the
// database, through orders(), items(), count() and plain SQL, and not only on the screen.
class TstOrders : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;
  // The panel and the form are built on objects of the station, so station_ is declared above
  // them: members are destroyed from the last to the first. Either pointer stays null in a test
  // that does not need it.
  std::unique_ptr<TFrPedidos> panel_;
  std::unique_ptr<TFCad_Pedidos> form_;

  // The shared seed goes in first because the rows of kSeed refer to its company 1. The data
  // modules are opened only after the inserts, so that their lists already hold the second client,
  // seller and company.
  void seed(TestStation& station) {
    station.run(seed::orderDesk());
    for (const char* sql : kSeed) station.run(sql);
    AppObjects& app = station.app();
    app.clientes()->Abre_Clientes();
    app.vendedores()->Abre_Vendedores();
    app.representadas()->Abre_Representadas();
    app.transportadoras()->Abre_Transportadoras();
  }
  TestStation& st() { return *station_; }
  // Also reads single figures such as the counter in opcoes, not just counts. A null result reads
  // as 0.
  int count(const QString& sql) { return st().scalar(sql).toInt(); }

  // The form shown as the panel shows it, without waiting in exec().
  TFCad_Pedidos* openForm(EditForm::Mode mode = EditForm::Mode::Insert) {
    // form_ owns the form, and the returned pointer is good until the next openForm() or
    // cleanup(). When a form is already open, the new one is built before the old one is
    // destroyed. The mode is set before showing.
    form_ = std::make_unique<TFCad_Pedidos>(st().app().orderContext());
    form_->setMode(mode);
    form_->show();
    return form_.get();
  }
  // Header of a valid order: client, company ALFA, the carrier.
  void fillHeader(TFCad_Pedidos* f, int client = 1) {
    // The client comes first because choosing it proposes its seller, which a test may then
    // change. The company has to be set before a product, since changing it can empty the product
    // choice.
    lookup(f, "EdCliente")->setKey(client);
    lookup(f, "EdRepresentada")->setKey(1);
    lookup(f, "EdTransportadora")->setKey(1);
  }
  // Choosing the product fills in price, package and rates, so only the quantity is left to type.
  // With client 1, addItem(f, 1, 3) stores product 1 at its wholesale price of 10.
  void addItem(TFCad_Pedidos* f, int product, double quantity) {
    lookup(f, "EdProduto")->setKey(product);
    number(f, "EdQuantidade")->setValue(quantity);
    click(f, "Btinsere_Produto");
  }
  // One text per order: code-station:client:purchase order:series:exported. "1-1:1::-1:S" is order
  // 1 of station 1 for client 1, without a purchase order, outside any series and exported. The
  // coalesce is needed because a null would turn the whole concatenation into null.
  QStringList orders() {
    return strings(st().column(
        "select cod_pedido || '-' || micro || ':' || cod_cliente || ':' || coalesce(ordem, '') || "
        "':' || num_grupo || ':' || exportado from pedidos order by cod_pedido, micro"));
  }
  // One text per item: order:product:quantity:price, so "-1:2:2:20" is two of product 2 at 20 in
  // the order still being typed. The station is left out and the figures are cast to integers, so
  // tests that depend on decimals read the columns themselves.
  QStringList items() {
    return strings(st().column(
        "select cod_pedido || ':' || cod_produto || ':' || cast(quantidade as integer) || ':' || "
        "cast(preco as integer) "
        "from items_pedidos order by cod_pedido, cod_item"));
  }
  // An order stored as another station or a notebook would have left it.
  void storeOrder(int code, const QString& micro, int client, int company, const QString& date,
                  const QString& ordem = {}, int group = -1, int position = 0,
                  const QString& exportado = "S", const QString& faturamento = "N") {
    // Carrier and seller are fixed at 1. An empty date and a null ordem are stored as null; an
    // ordem that is empty but not null would be stored as an empty text. ordem passes through
    // QuotedStr because some tests put an apostrophe in it. Group -1 means outside any series. The
    // counter in opcoes is left alone, so stored codes can lie ahead of it.
    st().run(
        QString("insert into pedidos (cod_pedido, micro, cod_cliente, cod_representada, "
                "cod_transportadora, cod_vendedor, data, ordem, num_grupo, num_pedido_grupo, "
                "exportado, faturamento) values (%1, '%2', %3, %4, 1, 1, %5, %6, %7, %8, '%9', "
                "'%10')")
            .arg(code)
            .arg(micro)
            .arg(client)
            .arg(company)
            .arg(date.isEmpty() ? "null" : "'" + date + "'")
            .arg(ordem.isNull() ? "null" : db::QuotedStr(ordem))
            .arg(group)
            .arg(position)
            .arg(exportado, faturamento));
  }
  void openPanel() {
    panel_ = makePanel<TFrPedidos>(st().app(), "FrPedidos");
    QVERIFY(panel_);
  }

 private slots:
  // QTest calls this before each test function and again before each of its data rows, so no row
  // sees the orders, the counter or the dialogs of the one before.
  void init() {
    station_ = std::make_unique<TestStation>();
    seed(*station_);
  }
  // The form is closed before it is destroyed, since closing is what drops the reservation and the
  // items of an unfinished order, and that still needs the database. The station therefore goes
  // last. notebookRules() also calls this halfway, which works because the pointers may be null.
  void cleanup() {
    if (form_) form_->close();
    form_.reset();
    panel_.reset();
    station_.reset();
  }

  // QTest pairs the two by name: the function ending in _data supplies the rows for the other one.
  // The bodies follow below in the same order.
  void cancelDiscardsTheNewOrder_data();
  void cancelDiscardsTheNewOrder();
  void consecutiveOrders();
  void counterSkipsCodesInUse();
  void confirmChecks_data();
  void confirmChecks();
  void purchaseOrderSharedWithinSeries();
  void proposals_data();
  void proposals();
  void itemClickThenAnotherProduct();
  void itemWithoutProduct();
  void alterDeleteItemThenCancel();
  void alterWritesHeader();
  void monthlyPanel();
  void monthlyChoiceSetsOneMonth();
  void seriesCreated_data();
  void seriesCreated();
  void seriesAlteredOnward();
  void seriesWrittenOrderByOrder();
  void seriesDeleted_data();
  void seriesDeleted();
  void notebookRules();
  void listFilters_data();
  void listFilters();
  void monthDefault();
  void sortOrders_data();
  void sortOrders();
  void deleteOrderWithItems();
  void buttonCaptions();
  void keepsTheSelectedOrder();
  void newClientFromTheForm();
  void refusedValueCommitsNothing();
  void keyboardOnlyOrder();
  void itemFiguresReadAsTyped();
  void itemFiguresRefused_data();
  void itemFiguresRefused();
  void monthsOutsideTheirRange_data();
  void monthsOutsideTheirRange();
  void dateTypedAfterConfirming();
};

// Closing a new order with three items, by any way, leaves no item and no reservation.
void TstOrders::cancelDiscardsTheNewOrder_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Cancelar") << "button";
  QTest::newRow("Escape") << "escape";
  QTest::newRow("close box") << "close";
}

// The items of a new order are in items_pedidos from the moment they are inserted, under a
// negative code reserved in temporario_pedidos. Leaving the form therefore has to clean up in the
// database, not just forget what was typed.
void TstOrders::cancelDiscardsTheNewOrder() {
  QFETCH(QString, how);
  TFCad_Pedidos* f = openForm();
  QCOMPARE(f->codigo(), -1);
  fillHeader(f);
  addItem(f, 1, 1);
  addItem(f, 2, 2);
  addItem(f, 1, 3);
  // The same product may stand in an order twice, as two separate items.
  QCOMPARE(items(), (QStringList{"-1:1:1:10", "-1:2:2:20", "-1:1:3:10"}));
  // 1 x 10 + 2 x 20 + 3 x 10 = 80. Neither the IPI of 5 nor the package of 6 of product 1 enters
  // the total.
  QCOMPARE(text(f, "lbpreco_total"), QString("80,00"));
  QCOMPARE(count("select count(*) from temporario_pedidos"), 1);
  if (how == "button")
    click(f, "BtVoltar");
  else if (how == "escape")
    QTest::keyClick(child<QWidget>(f, "EdNum_Pedido"), Qt::Key_Escape);
  else
    f->close();
  QVERIFY(!f->isVisible());
  QCOMPARE(items(), QStringList{});
  QCOMPARE(count("select count(*) from temporario_pedidos"), 0);
  QCOMPARE(orders(), QStringList{});
}

// Two orders in one opening take consecutive codes; the second starts empty.
void TstOrders::consecutiveOrders() {
  TFCad_Pedidos* f = openForm();
  fillHeader(f);
  addItem(f, 1, 2);
  // A confirmed new order does not close the form: it is emptied and made ready for the next one,
  // with today as its date.
  click(f, "Btconfirma");
  QCOMPARE(st().dialogs.texts(), QStringList{kSaved});
  QVERIFY(f->isVisible());
  QCOMPARE(f->codigo(), -1);  // a new reservation, the first was released
  QCOMPARE(lookup(f, "EdCliente")->key(), -1);
  QCOMPARE(child<DateField>(f, "EdData")->date(), QDate::currentDate());
  QCOMPARE(f->findChild<ListGrid*>("DBGrid1")->model()->rowCount(), 0);
  QCOMPARE(text(f, "lbpreco_total"), QString("0,00"));
  fillHeader(f, 2);
  click(f, "Btconfirma");  // without items and without a seller change
  // The second order was accepted without any item. Both carry 'S' because this station is not a
  // notebook; notebookRules() shows the 'N'.
  QCOMPARE(orders(), (QStringList{"1-1:1::-1:S", "2-1:2::-1:S"}));
  QCOMPARE(items(), QStringList{"1:1:2:10"});
  // opcoes holds the last code given out, so after two orders it stands at 2.
  QCOMPARE(count("select cod_pedido from opcoes"), 2);
  QCOMPARE(count("select count(*) from temporario_pedidos"), 1);  // the form's current one
  f->close();
  QCOMPARE(count("select count(*) from temporario_pedidos"), 0);
}

// Orders 41 and 42 already there (from a notebook) with the counter at 40: the next is 43.
void TstOrders::counterSkipsCodesInUse() {
  // The stored orders belong to station 7, so 41 and 42 would be free for station 1 if only code
  // and station together counted. A code in use at any station is passed over.
  st().run("update opcoes set cod_pedido = 40");
  storeOrder(41, "7", 1, 1, "2024-03-01");
  storeOrder(42, "7", 1, 1, "2024-03-01");
  TFCad_Pedidos* f = openForm();
  fillHeader(f);
  click(f, "Btconfirma");
  QCOMPARE(st().scalar("select max(cod_pedido) from pedidos where micro = '1'").toInt(), 43);
  // The counter moves on to the code really used, not just one step to 41.
  QCOMPARE(count("select cod_pedido from opcoes"), 43);
}

void TstOrders::confirmChecks_data() {
  QTest::addColumn<int>("client");
  QTest::addColumn<int>("company");
  QTest::addColumn<int>("carrier");
  QTest::addColumn<QString>("ordem");
  QTest::addColumn<int>("comment");  // characters typed in the comment
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("focus");
  // The rows leave later fields wrong too: here company and carrier are missing as well, yet only
  // the client is reported. That is what proves the order of the checks.
  QTest::newRow("no client") << -1 << -1 << -1 << "" << 0 << kNoClient << "EdCliente";
  QTest::newRow("no company") << 1 << -1 << -1 << "" << 0 << kNoCompany << "EdRepresentada";
  QTest::newRow("purchase order taken") << 1 << 1 << -1 << "OC-1" << 0 << kOrderTaken << "EdOrdem";
  QTest::newRow("no carrier") << 1 << 1 << -1 << "OC-2" << 0 << kNoCarrier << "EdTransportadora";
  // Never cut: a pasted comment longer than the column is refused.
  QTest::newRow("comment too long")
      << 1 << 1 << 1 << "" << 10000 << "O comentário pode ter no máximo 255 caracteres."
      << "EdComentario";
}

// The checks in their order: the first that fails speaks, focuses its field, writes nothing.
void TstOrders::confirmChecks() {
  QFETCH(int, client);
  QFETCH(int, company);
  QFETCH(int, carrier);
  QFETCH(QString, ordem);
  QFETCH(int, comment);
  QFETCH(QString, message);
  QFETCH(QString, focus);
  // The purchase order is held by another station for another client and company, and it still
  // counts as taken.
  storeOrder(90, "2", 2, 2, "2024-01-01", "OC-1");
  const QStringList before = orders();
  TFCad_Pedidos* f = openForm();
  // QApplication::focusWidget() gives a widget only while a window of the application is active,
  // so the form is made active before the focus is checked.
  QApplication::setActiveWindow(f);
  lookup(f, "EdCliente")->setKey(client);
  lookup(f, "EdRepresentada")->setKey(company);
  lookup(f, "EdTransportadora")->setKey(carrier);
  child<QLineEdit>(f, "EdOrdem")->setText(ordem);
  // QString(n, character) repeats the character n times, so a row with 0 leaves the comment empty.
  child<MemoField>(f, "EdComentario")->setText(QString(comment, QLatin1Char('x')));
  click(f, "Btconfirma");
  QCOMPARE(st().dialogs.texts(), QStringList{message});
  QCOMPARE(QApplication::focusWidget(), child<QWidget>(f, focus));
  QCOMPARE(orders(), before);
}

// A purchase-order number may repeat only within one monthly series.
void TstOrders::purchaseOrderSharedWithinSeries() {
  // The number has an apostrophe so that the search for a repeated one is tried with a quote in
  // the value too.
  storeOrder(10, "1", 1, 1, "2024-01-01", "OC'7", 3, 0);
  storeOrder(11, "1", 1, 1, "2024-02-01", "OC'7", 3, 1);
  openPanel();
  // The list opens on the current month and would hide these orders of 2024. Emptying the date
  // fields from code does not refresh the list, so Atualiza_Pedidos() is called afterwards.
  child<DateField>(panel_.get(), "EdData1")->clear();
  child<DateField>(panel_.get(), "EdData2")->clear();
  panel_->Atualiza_Pedidos();
  QCOMPARE(listed(*panel_, "Num_Pedido"), (QStringList{"10-1", "11-1"}));
  // Altering the second order of the series keeps its number.
  selectRow(panel_->grid(), 1);
  // This takes the panel's own form through the steps of an alteration without the modal call:
  // first the mode, then the row to load, then show. The row comes from the data module, so the
  // selection has to be made before.
  TFCad_Pedidos& f = panel_->form();
  f.setMode(EditForm::Mode::Alter);
  f.Carrega_Pedido(panel_->dataModule().currentRow());
  f.show();
  // The question appears during the click, so its answer must already be queued.
  st().dialogs.answers << Button::No;  // not the whole series
  click(&f, "Btconfirma");
  QCOMPARE(st().dialogs.texts(),
           QStringList{"Você deseja alterar todas os próximos pedidos do grupo?"});
  QVERIFY(!f.isVisible());
  // A new order may not take it.
  st().dialogs.clear();
  // The new order belongs to no series, so the exception for orders of one series does not cover
  // it.
  TFCad_Pedidos* n = openForm();
  fillHeader(n);
  child<QLineEdit>(n, "EdOrdem")->setText("OC'7");
  click(n, "Btconfirma");
  QCOMPARE(st().dialogs.texts(), QStringList{kOrderTaken});
}

void TstOrders::proposals_data() {
  QTest::addColumn<int>("client");
  QTest::addColumn<int>("seller");  // chosen after the client (-1: emptied)
  QTest::addColumn<int>("product");
  QTest::addColumn<double>("price");
  QTest::addColumn<double>("sellerCommission");
  // Client 1 buys wholesale and pays 10 for product 1, while client 2 is retail and pays 12.
  // Product 1 has no seller commission of its own, so that of the chosen seller is proposed: 7 for
  // seller 1, 9 for seller 2.
  QTest::newRow("wholesale client, seller's commission") << 1 << 1 << 1 << 10.0 << 7.0;
  QTest::newRow("retail client, other seller") << 2 << 2 << 1 << 12.0 << 9.0;
  QTest::newRow("no seller: no commission") << 1 << -1 << 1 << 10.0 << 0.0;
  // Seller 1 would bring 7, but product 2 has a commission of its own, 4, and that one wins. The
  // price is the retail 25 because the client is number 2.
  QTest::newRow("product's own commission") << 2 << 1 << 2 << 25.0 << 4.0;
}

// Choosing a product proposes its price by the client's type and the seller's commission
// when the product has none of its own.
void TstOrders::proposals() {
  QFETCH(int, client);
  QFETCH(int, seller);
  QFETCH(int, product);
  QFETCH(double, price);
  QFETCH(double, sellerCommission);
  TFCad_Pedidos* f = openForm();
  fillHeader(f, client);
  // Comparing with the client's number works because in the seed client 1 has seller 1 and client
  // 2 has seller 2.
  QCOMPARE(lookup(f, "EdVendedor")->key(), client);  // the client's seller is proposed
  lookup(f, "EdVendedor")->setKey(seller);
  // EdCodigo and EdProduto are two ways into the same choice: setting the key in one sets it in
  // the other, as the next line checks.
  lookup(f, "EdCodigo")->setKey(product);
  QCOMPARE(lookup(f, "EdProduto")->key(), product);
  QCOMPARE(number(f, "EdPreco")->value(), price);
  QCOMPARE(number(f, "edcomissao_vendedor2")->value(), sellerCommission);
  QCOMPARE(number(f, "EdIPI")->value(), product == 1 ? 5.0 : 0.0);
  QCOMPARE(number(f, "EdComissao_Produto")->value(), product == 1 ? 3.0 : 4.0);
  QCOMPARE(number(f, "EdEmbalagem")->value(), product == 1 ? 6.0 : 1.0);
  QCOMPARE(text(f, "EdUnidade"), QString(product == 1 ? "CX" : "UN"));
  // A company without that product empties the choice.
  lookup(f, "EdRepresentada")->setKey(2);
  // Company 2 sells only product 3, so neither of the products used in the rows can stay chosen.
  QCOMPARE(lookup(f, "EdProduto")->key(), -1);
}

// Clicking an item loads it; another product then replaces the product values, and
// "&Alterar" writes them with the item's own quantity, discounts and model.
void TstOrders::itemClickThenAnotherProduct() {
  TFCad_Pedidos* f = openForm();
  fillHeader(f);
  lookup(f, "EdProduto")->setKey(1);
  number(f, "EdQuantidade")->setValue(3);
  number(f, "EdDesconto2")->setValue(5);
  child<QLineEdit>(f, "EdModelo")->setText("AZUL");
  // The price is set after the product, because choosing the product would put its own 10 over the
  // 11.
  number(f, "EdPreco")->setValue(11);
  click(f, "Btinsere_Produto");
  QCOMPARE(lookup(f, "EdProduto")->key(), -1);  // the editor is emptied
  QCOMPARE(text(f, "EdPreco"), QString());
  auto* grid = f->findChild<ListGrid*>("DBGrid1");
  QCOMPARE(grid->model()->rowCount(), 1);
  // The click goes to the viewport, since that is the widget that receives the mouse in an item
  // view. The cell's rectangle is given in the viewport's coordinates.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(0, 1)).center());
  QCOMPARE(lookup(f, "EdProduto")->key(), 1);
  QCOMPARE(number(f, "EdPreco")->value(), 11.0);
  QCOMPARE(number(f, "EdQuantidade")->value(), 3.0);
  QCOMPARE(number(f, "EdDesconto2")->value(), 5.0);
  QCOMPARE(text(f, "EdModelo"), QString("AZUL"));
  // The same from the keyboard: Enter on the row loads it and goes on to the quantity.
  lookup(f, "EdProduto")->setKey(-1);
  f->activateWindow();
  // The focus check further down needs a window that is really active, so the test waits for it.
  QVERIFY(QTest::qWaitForWindowActive(f));
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Home);
  QTest::keyClick(grid, Qt::Key_Return);
  QCOMPARE(lookup(f, "EdProduto")->key(), 1);
  QCOMPARE(number(f, "EdPreco")->value(), 11.0);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(number(f, "EdQuantidade")));
  lookup(f, "EdProduto")->setKey(2);
  QCOMPARE(number(f, "EdPreco")->value(), 20.0);
  click(f, "BtAltera_Produto");
  // No answer was queued and the alteration still went through, so a question without a scripted
  // answer counts as accepted. Tests that need a refusal queue Button::No.
  QCOMPARE(st().dialogs.texts(), QStringList{kAlterItem});
  QCOMPARE(strings(st().column(
               "select cod_produto || ':' || cast(preco as integer) || ':' || "
               "cast(quantidade as integer) || ':' || cast(desconto2 as integer) "
               "|| ':' || cast(comissao_vendedor as integer) || ':' || unidade || ':' || "
               "modelo from items_pedidos")),
           QStringList{"2:20:3:5:4:UN:AZUL"});
  // 3 x 20 less the second discount of 5 % is 57. The price is that of the new product; quantity
  // and discount are those of the old item.
  QCOMPARE(text(f, "lbpreco_total"), QString("57,00"));
}

void TstOrders::itemWithoutProduct() {
  TFCad_Pedidos* f = openForm();
  fillHeader(f);
  // A quantity alone is not enough: without a product the insert only shows the message and stores
  // nothing.
  number(f, "EdQuantidade")->setValue(3);
  click(f, "Btinsere_Produto");
  QCOMPARE(st().dialogs.texts(), QStringList{kNoProduct});
  QCOMPARE(items(), QStringList{});
  // A product deleted by another station after it was chosen is not inserted.
  lookup(f, "EdProduto")->setKey(1);
  // The row is deleted directly in the database while the form still shows it as chosen, so the
  // insert has to look at the database again and cannot rely on what the form has loaded.
  st().run("delete from produtos where cod_produto = 1");
  click(f, "Btinsere_Produto");
  QCOMPARE(st().dialogs.texts().last(), QString("Este produto foi excluído por outra estação."));
  QCOMPARE(items(), QStringList{});
  QCOMPARE(lookup(f, "EdProduto")->key(), -1);
}

// In alter mode an item deleted stays deleted when the form is cancelled.
void TstOrders::alterDeleteItemThenCancel() {
  // The items carry both the code and the station of the order, because the two together identify
  // it.
  storeOrder(5, "1", 1, 1, "2024-03-10", "X");
  st().run(
      "insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, preco) "
      "values (5, '1', 1, 1, 10)");
  st().run(
      "insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, preco) "
      "values (5, '1', 2, 2, 20)");
  openPanel();
  // Only the start date has to go: the order is from 2024, and the end date, today, does not
  // exclude it.
  child<DateField>(panel_.get(), "EdData1")->clear();
  panel_->Atualiza_Pedidos();
  // The click does not come back while the form is open modally, so the steps on the form are
  // passed along as a second function. The result tells whether that worked.
  QVERIFY(whileModal<TFCad_Pedidos>([&] { click(panel_.get(), "BtAlterar"); },
                                    [&](TFCad_Pedidos* f) {
                                      QCOMPARE(f->codigo(), 5);
                                      QVERIFY(!child<QWidget>(f, "PnMensal")->isVisible());
                                      QCOMPARE(text(f, "lbpreco_total"), QString("50,00"));
                                      child<QLineEdit>(f, "EdOrdem")->setText("Y");
                                      // The first item is already the current one when the order
                                      // is loaded, so product 1 goes without a row being picked.
                                      click(f, "BtExclui_produto");
                                      click(f, "BtVoltar");
                                    }));
  QCOMPARE(st().dialogs.texts(), QStringList{kDeleteItem});
  // Item changes are written at once, while the header waits for the confirmation. That is why the
  // deletion stays and the typed "Y" is lost.
  QCOMPARE(items(), QStringList{"5:2:2:20"});
  QCOMPARE(orders(), QStringList{"5-1:1:X:-1:S"});  // the header change was not confirmed
}

void TstOrders::alterWritesHeader() {
  // The order comes from station 3 and is not exported yet. Altering it here must leave that 'N'
  // as it is.
  storeOrder(5, "3", 1, 1, "2024-03-10", "X", -1, 0, "N", "N");
  openPanel();
  child<DateField>(panel_.get(), "EdData1")->clear();
  panel_->Atualiza_Pedidos();
  QVERIFY(whileModal<TFCad_Pedidos>([&] { panel_->BtAlterarClick(); },
                                    [&](TFCad_Pedidos* f) {
                                      QCOMPARE(lookup(f, "EdCod_Cliente")->key(), 1);
                                      QCOMPARE(child<DateField>(f, "EdData")->date(),
                                               QDate(2024, 3, 10));
                                      lookup(f, "EdCliente")->setKey(2);
                                      // The seller is emptied after the client is changed, because
                                      // choosing client 2 proposes seller 2. No seller is stored
                                      // as -1, not as null.
                                      lookup(f, "EdVendedor")->setKey(-1);
                                      child<QRadioButton>(f, "CkS")->setChecked(true);
                                      // There is no 31 February, and a billing date that cannot be
                                      // read is stored as null without stopping the confirmation.
                                      child<DateField>(f, "EdData_Fatura")->setText("31/02/2024");
                                      child<MemoField>(f, "EdComentario")->setText("É 'isto'");
                                      click(f, "Btconfirma");
                                      QVERIFY(!f->isVisible());
                                    }));
  QCOMPARE(
      strings(st().column(
          "select cod_cliente || ':' || cod_vendedor || ':' || faturamento || ':' || "
          "coalesce(data_fatura, 'null') || ':' || exportado || ':' || comentario from pedidos")),
      QStringList{"2:-1:S:null:N:É 'isto'"});
  // The list shows the new client without a call for a refresh: the panel reads it again once the
  // form is closed.
  QCOMPARE(listed(*panel_, "Cliente"), QStringList{"VAREJO ME"});
}

// The monthly panel is for new orders only; an empty months value with "Sim" writes nothing
// and says why, and one month is a single order.
void TstOrders::monthlyPanel() {
  TFCad_Pedidos* f = openForm();
  QVERIFY(child<QWidget>(f, "PnMensal")->isVisible());
  QVERIFY(child<QRadioButton>(f, "ckmes_nao")->isChecked());
  // With "Não" chosen the number of months cannot be edited, but it already holds 1.
  QVERIFY(!number(f, "edmes")->isEnabled());
  QCOMPARE(number(f, "edmes")->value(), 1.0);
  child<QRadioButton>(f, "ckmes_sim")->setChecked(true);
  QVERIFY(number(f, "edmes")->isEnabled());
  fillHeader(f);
  // An empty field is not taken as one month: with "Sim" chosen, the confirmation is stopped and
  // nothing is stored.
  number(f, "edmes")->clear();
  click(f, "Btconfirma");
  QCOMPARE(orders(), QStringList{});
  QCOMPARE(
      st().dialogs.texts(),
      QStringList{QString::fromUtf8("Informe em \"Nº de Meses:\" um número inteiro de 1 a 120.")});
  number(f, "edmes")->setValue(1);
  click(f, "Btconfirma");
  // Series -1 shows that one month gives a plain order and not a series of one.
  QCOMPARE(orders(), QStringList{"1-1:1::-1:S"});
  // The emptied form is back on "Não", so the next order does not become a series by accident.
  QVERIFY(!number(f, "edmes")->isEnabled());
}

// "Sim" starts from one month, with its label in the form's text colour; "Não" greys it.
void TstOrders::monthlyChoiceSetsOneMonth() {
  TFCad_Pedidos* f = openForm();
  auto* label = child<QLabel>(f, "lbmeses");
  const QColor normal = f->palette().color(QPalette::WindowText);
  QVERIFY(label->palette().color(QPalette::WindowText) != normal);
  // The 7 is set from code, which works on a disabled field. The click on "Sim" must replace it
  // with 1.
  number(f, "edmes")->setValue(7);  // left over, as no user can type it with "Não"
  QTest::mouseClick(child<QRadioButton>(f, "ckmes_sim"), Qt::LeftButton);
  QVERIFY(child<QRadioButton>(f, "ckmes_sim")->isChecked());
  QCOMPARE(number(f, "edmes")->value(), 1.0);
  QVERIFY(number(f, "edmes")->isEnabled());
  // Palettes keep separate colours for active and inactive windows, and the form may be either
  // during the test, so both groups are compared.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    QCOMPARE(label->palette().color(group, QPalette::WindowText),
             f->palette().color(group, QPalette::WindowText));
  QTest::mouseClick(child<QRadioButton>(f, "ckmes_nao"), Qt::LeftButton);
  QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::gray));
  QVERIFY(!number(f, "edmes")->isEnabled());
}

void TstOrders::seriesCreated_data() {
  QTest::addColumn<QDate>("base");
  QTest::addColumn<int>("months");
  QTest::addColumn<QStringList>("dates");
  QTest::newRow("mid-month") << QDate(2025, 1, 15) << 3
                             << QStringList{"2025-01-15", "2025-02-15", "2025-03-15"};
  // Each date is counted from the first one, not from the one before it. After 29 February the
  // next is 31 March again, where a step from February would give the 29th.
  QTest::newRow("end of month, leap year")
      << QDate(2024, 1, 31) << 4
      << QStringList{"2024-01-31", "2024-02-29", "2024-03-31", "2024-04-30"};
  QTest::newRow("end of month") << QDate(2025, 1, 31) << 2
                                << QStringList{"2025-01-31", "2025-02-28"};
}

// Every order of a series has the typed header, its dates moved from the base, its position,
// the station's next series number and a copy of every item with all its columns.
void TstOrders::seriesCreated() {
  QFETCH(QDate, base);
  QFETCH(int, months);
  QFETCH(QStringList, dates);
  // Station 2 already has series 4, but the numbers are counted per station, so the two series
  // made here get 0 and 1.
  storeOrder(50, "2", 1, 1, "", {}, 4, 0);  // another station's series does not count
  // The second pass shows that the series number moves on. openForm() replaces the form of the
  // first pass, which is still open for its next order.
  for (int series = 0; series < 2; ++series) {
    st().dialogs.clear();
    TFCad_Pedidos* f = openForm();
    fillHeader(f);
    child<DateField>(f, "EdData")->setDate(base);
    // Each series needs its own purchase order, because a number may repeat only inside one
    // series.
    child<QLineEdit>(f, "EdOrdem")->setText(QString("OC%1").arg(series));
    addItem(f, 1, 3);
    lookup(f, "EdProduto")->setKey(2);
    number(f, "EdQuantidade")->setValue(2);
    // The discount and the model are filled in so that the comparison at the end notices a copy
    // that drops columns.
    number(f, "EdDesconto3")->setValue(7);
    child<QLineEdit>(f, "EdModelo")->setText("AZUL");
    click(f, "Btinsere_Produto");
    child<QRadioButton>(f, "ckmes_sim")->setChecked(true);
    number(f, "edmes")->setValue(months);
    click(f, "Btconfirma");
    // The whole series is announced with one message, not with one for each order.
    QCOMPARE(st().dialogs.texts(), QStringList{"Pedido cadastrado com sucesso."});
    QStringList expected;
    for (int i = 0; i < months; ++i)
      expected << QString("%1:%2:%3:OC%1").arg(series).arg(i).arg(dates[i]);
    const QString where = QString(
                              " from pedidos where micro = '1' and num_grupo = %1 "
                              "order by cod_pedido")
                              .arg(series);
    // The date is read in a query of its own and formatted here, so the test does not depend on
    // how the database writes a date as text.
    const QStringList rows =
        strings(st().column("select num_grupo || ':' || num_pedido_grupo || ':' || ordem" + where));
    const QVariantList stored = st().column("select data" + where);
    QStringList got;
    for (int i = 0; i < rows.size(); ++i) {
      QStringList parts = rows[i].split(':');
      // Puts the date between position and purchase order, which gives "0:1:2025-02-15:OC0" in the
      // form of the expected list.
      parts.insert(2, stored[i].toDate().toString(Qt::ISODate));
      got << parts.join(':');
    }
    QCOMPARE(got, expected);
  }
  // Each order holds the same two items; none is left under a temporary code (the open form
  // holds a new one for its next order).
  const QStringList perOrder = strings(
      st().column("select count(*) || ':' || min(cod_produto) || ':' || cast(max(desconto3) as "
                  "integer) || ':' || max(modelo) || ':' || cast(sum(quantidade) as integer) from "
                  "items_pedidos group by cod_pedido, micro order by cod_pedido"));
  // "2:1:7:AZUL:5" reads: two items, lowest product 1, highest third discount 7, model AZUL,
  // quantities 3 + 2. Two series of so many months give twice as many lines; order 50 has no items
  // and does not appear.
  QCOMPARE(perOrder, QStringList(2 * months, "2:1:7:AZUL:5"));
  QCOMPARE(count("select count(*) from items_pedidos where cod_pedido < 0"), 0);
}

// Altering the second of four with Yes changes the second to the fourth (dates from the
// form's, 0, 1 and 2 months on) and their items; the first stays. With No only the header of
// the altered order changes. Another station's series 0 is never touched.
void TstOrders::seriesAlteredOnward() {
  for (int i = 0; i < 4; ++i) {
    // Orders 10 to 13 fall on the 10th of January to April, so order 10 + i has position i and
    // also stands at index i in the list read below.
    storeOrder(10 + i, "1", 1, 1, QDate(2025, 1 + i, 10).toString(Qt::ISODate), "OC", 0, i);
    st().run(QString("insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, "
                     "preco) values (%1, '1', 1, 1, 10)")
                 .arg(10 + i));
  }
  storeOrder(20, "2", 1, 1, "2025-02-10", "OC", 0, 1);
  // Reads every order as "11-1:2:2025-05-31:1x1": code and station, client, date and the items as
  // product x quantity. Comparing the whole list also shows that the orders which should stay
  // untouched did so.
  const auto series = [this] {
    const QString from = " from pedidos p order by p.cod_pedido, p.micro";
    const QStringList rows = strings(st().column(
        "select p.cod_pedido || '-' || p.micro || ':' || p.cod_cliente || ':' || (select "
        "coalesce(list(i.cod_produto || 'x' || cast(i.quantidade as integer)), '') from "
        "items_pedidos i where i.cod_pedido = p.cod_pedido and i.micro = p.micro)" +
        from));
    const QVariantList stored = st().column("select p.data" + from);
    QStringList got;
    for (int i = 0; i < rows.size(); ++i) {
      QStringList parts = rows[i].split(':');
      QStringList items = parts[2].split(',', Qt::SkipEmptyParts);
      items.sort();  // list() keeps no order
      parts[2] = items.join(',');
      parts.insert(2, stored[i].toDate().toString(Qt::ISODate));
      got << parts.join(':');
    }
    return got;
  };
  const QStringList before = series();
  openPanel();
  for (const char* name : {"EdData1", "EdData2"}) child<DateField>(panel_.get(), name)->clear();
  panel_->Atualiza_Pedidos();
  // Loads order 11 into the panel's form, changes client and date, and confirms with the given
  // answer about the rest of the series. Only the Yes run adds an item, so the No run shows a
  // change of the header alone.
  const auto alterSecond = [this](Button answer, int client) {
    QVERIFY(chooseRow(*panel_, "cod_pedido", 11));
    TFCad_Pedidos& f = panel_->form();
    f.setMode(EditForm::Mode::Alter);
    f.Carrega_Pedido(panel_->dataModule().currentRow());
    f.show();
    lookup(&f, "EdCliente")->setKey(client);
    child<DateField>(&f, "EdData")->setDate(QDate(2025, 5, 31));
    st().dialogs.answers << answer;
    if (answer == Button::Yes) addItem(&f, 2, 4);
    click(&f, "Btconfirma");
    QVERIFY(!f.isVisible());
  };
  alterSecond(Button::No, 2);
  QStringList expected = before;
  expected[1] = "11-1:2:2025-05-31:1x1";
  QCOMPARE(series(), expected);
  alterSecond(Button::Yes, 2);
  // The Yes run builds on what the No run left. The new item reaches all three orders, and 31 May
  // leads to 30 June and then 31 July, counted from the altered date and not from the old ones.
  // Index 0 and the order of station 2 keep the values of before.
  expected[1] = "11-1:2:2025-05-31:1x1,2x4";
  expected[2] = "12-1:2:2025-06-30:1x1,2x4";
  expected[3] = "13-1:2:2025-07-31:1x1,2x4";
  QCOMPARE(series(), expected);
}

// A failure in the third order of a new series, or in the second order altered onward, leaves
// every order either whole or untouched, and the user reads the database's message.
void TstOrders::seriesWrittenOrderByOrder() {
  auto& pedidos = *st().app().pedidos();
  int writes = 0;
  // The hook runs just before a commit, and throwing there makes that write fail. The third call
  // is the third order, so each order has its commit; inserting items in the form does not count
  // as a call.
  pedidos.beforeCommit = [&writes] {
    if (++writes == 3) throw db::DbError(db::DbError::Kind::Other, "FALHA NO MEIO");
  };
  TFCad_Pedidos* f = openForm();
  fillHeader(f);
  child<DateField>(f, "EdData")->setDate(QDate(2025, 1, 10));
  addItem(f, 1, 3);
  addItem(f, 2, 1);
  child<QRadioButton>(f, "ckmes_sim")->setChecked(true);
  number(f, "edmes")->setValue(4);
  click(f, "Btconfirma");
  QCOMPARE(st().dialogs.texts(), QStringList{"FALHA NO MEIO"});
  const QString perOrder =
      "select p.num_pedido_grupo || ':' || (select count(*) from items_pedidos i where "
      "i.cod_pedido = p.cod_pedido and i.micro = p.micro) from pedidos p order by "
      "p.num_pedido_grupo";
  // Four months were asked for. The two orders written before the failure stay, both with their
  // two items, and nothing of the third or fourth is there.
  QCOMPARE(strings(st().column(perOrder)), (QStringList{"0:2", "1:2"}));

  // Altering onward from the first: the second fails and stays as it was.
  writes = 0;
  // The new hook counts in the same variable, which is why writes was set back to 0 first.
  pedidos.beforeCommit = [&writes] {
    if (++writes == 2) throw db::DbError(db::DbError::Kind::Other, "FALHA NO MEIO");
  };
  st().dialogs.clear();
  openPanel();
  for (const char* name : {"EdData1", "EdData2"}) child<DateField>(panel_.get(), name)->clear();
  panel_->Atualiza_Pedidos();
  QVERIFY(chooseRow(*panel_, "num_pedido_grupo", 0));
  TFCad_Pedidos& g = panel_->form();
  g.setMode(EditForm::Mode::Alter);
  g.Carrega_Pedido(panel_->dataModule().currentRow());
  g.show();
  lookup(&g, "EdCliente")->setKey(2);
  // This gives the first order a third item, which is how the result tells an altered order from
  // an untouched one.
  addItem(&g, 2, 5);
  st().dialogs.answers << Button::Yes;
  click(&g, "Btconfirma");
  QCOMPARE(
      st().dialogs.texts(),
      (QStringList{"Você deseja alterar todas os próximos pedidos do grupo?", "FALHA NO MEIO"}));
  // The hook holds a reference to the local variable writes, so it is removed before the function
  // ends and cleanup() closes the form.
  pedidos.beforeCommit = nullptr;
  const QString withClient =
      "select p.num_pedido_grupo || ':' || p.cod_cliente || ':' || (select count(*) from "
      "items_pedidos i where i.cod_pedido = p.cod_pedido and i.micro = p.micro) from pedidos p "
      "order by p.num_pedido_grupo";
  // Position 0 has client 2 and three items, so it was altered in full. Position 1 still has
  // client 1 and its two items.
  QCOMPARE(strings(st().column(withClient)), (QStringList{"0:2:3", "1:1:2"}));
}

void TstOrders::seriesDeleted_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QStringList>("left");
  // The selected order is 11, the middle one of its series. The first entry also takes order 10
  // before it, the second leaves it.
  QTest::newRow("whole") << "Excluir Grupo Inteiro" << QStringList{"9-1", "20-2", "21-2"};
  QTest::newRow("from the selected on")
      << "Excluir Pedidos Futuros" << QStringList{"9-1", "10-1", "20-2", "21-2"};
}

// "&Excluir Grupo": an order outside any series says so; either entry asks first, and deletes
// the orders with their items; the same series number of another station stays.
void TstOrders::seriesDeleted() {
  QFETCH(QString, entry);
  QFETCH(QStringList, left);
  storeOrder(9, "1", 1, 1, "");
  // Both stations have a series 0, so a deletion that went by the number alone would take orders
  // 20 and 21 along.
  for (int i = 0; i < 3; ++i) storeOrder(10 + i, "1", 1, 1, "", {}, 0, i);
  for (int i = 0; i < 2; ++i) storeOrder(20 + i, "2", 1, 1, "", {}, 0, i);
  // One item for each order means that afterwards the count of items must equal the count of
  // orders left.
  st().run(
      "insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade) "
      "select cod_pedido, micro, 1, 1 from pedidos");
  openPanel();
  for (const char* name : {"EdData1", "EdData2"}) child<DateField>(panel_.get(), name)->clear();
  panel_->Atualiza_Pedidos();
  QVERIFY(chooseRow(*panel_, "cod_pedido", 9));
  // An order outside a series gets only the message; the menu with the two entries does not open.
  click(panel_.get(), "BtExcluir_Grupo");
  QCOMPARE(st().dialogs.texts(), QStringList{"Esse pedido não pertence a um grupo."});
  QVERIFY(!panel_->PopupMenu1()->isVisible());
  QVERIFY(chooseRow(*panel_, "cod_pedido", 11));
  click(panel_.get(), "BtExcluir_Grupo");
  QVERIFY(panel_->PopupMenu1()->isVisible());
  QAction* action = nullptr;
  // The entry is found by its text, and action stays null if the menu has none with it, which the
  // next check reports.
  for (QAction* a : panel_->PopupMenu1()->actions())
    if (a->text() == entry) action = a;
  QVERIFY(action);
  st().dialogs.clear();
  st().dialogs.answers << Button::No;
  action->trigger();
  QCOMPARE(st().dialogs.texts(),
           QStringList{"Você realmente deseja excluir este grupo de pedidos?"});
  // After No all of them are still there: 1 + 3 + 2 = 6.
  QCOMPARE(count("select count(*) from pedidos"), 6);
  QVERIFY(chooseRow(*panel_, "cod_pedido", 11));
  st().dialogs.answers << Button::Yes;
  action->trigger();
  QCOMPARE(strings(st().column("select cod_pedido || '-' || micro from pedidos order by "
                               "cod_pedido, micro")),
           left);
  QCOMPARE(count("select count(*) from items_pedidos"), left.size());
  // The menu was opened by the button and not closed by triggering its action from code, so it is
  // hidden here.
  panel_->PopupMenu1()->hide();
}

// On a notebook: orders taken there are new ones ('N'), exported ones are only looked at and
// never deleted; the new buttons beside the lookups never work.
void TstOrders::notebookRules() {
  // init() has already set up a station that is not a notebook, so it is taken down and the seed
  // is run again on the new one.
  cleanup();
  station_ = std::make_unique<TestStation>(StationOptions().withKind(StationKind::Notebook));
  seed(*station_);
  // Order 1 is exported and comes from the office; order 2 is of the notebook itself, whose
  // station code is 7, and still has 'N'.
  storeOrder(1, "1", 1, 1, "", "DO ESCRITORIO", -1, 0, "S");
  storeOrder(2, "7", 2, 1, "", "DAQUI", -1, 0, "N");
  openPanel();
  for (const char* name : {"EdData1", "EdData2"}) child<DateField>(panel_.get(), name)->clear();
  panel_->Atualiza_Pedidos();
  QCOMPARE(listed(*panel_, "Num_Pedido"), (QStringList{"1-1", "2-7"}));
  QVERIFY(child<QAbstractButton>(panel_.get(), "BtInserir")->isEnabled());
  selectRow(panel_->grid(), 0);
  QVERIFY(!child<QAbstractButton>(panel_.get(), "BtExcluir")->isEnabled());
  QVERIFY(!child<QAbstractButton>(panel_.get(), "BtExcluir_Grupo")->isEnabled());
  // The key has to follow the same rule as the disabled button: no question is asked, so nothing
  // can be deleted by it.
  QTest::keyClick(panel_->grid(), Qt::Key_Delete);
  QCOMPARE(st().dialogs.texts(), QStringList{});
  QVERIFY(whileModal<TFCad_Pedidos>(
      [&] { click(panel_.get(), "BtAlterar"); },
      [&](TFCad_Pedidos* f) {
        QCOMPARE(child<QAbstractButton>(f, "Btconfirma")->text(), QString("&Alterar"));
        // An exported order can still be opened to read it, but its confirm button is disabled.
        QVERIFY(!child<QWidget>(f, "Btconfirma")->isEnabled());
        for (const char* b : {"btnovo_cliente", "btnova_representada", "btnova_transportadora",
                              "btnovo_vendedor", "btnovo_produto"})
          QVERIFY(!child<QWidget>(f, b)->isEnabled());
        QVERIFY(child<QWidget>(f, "btaltera_cliente")->isEnabled());
      }));
  selectRow(panel_->grid(), 1);
  QVERIFY(child<QAbstractButton>(panel_.get(), "BtExcluir")->isEnabled());
  QVERIFY(whileModal<TFCad_Pedidos>(
      [&] { click(panel_.get(), "BtAlterar"); },
      [&](TFCad_Pedidos* f) { QVERIFY(child<QWidget>(f, "Btconfirma")->isEnabled()); }));
  // A new order of the notebook is not exported yet, under its own station code.
  QVERIFY(whileModal<TFCad_Pedidos>([&] { click(panel_.get(), "BtInserir"); },
                                    [&](TFCad_Pedidos* f) {
                                      QVERIFY(child<QWidget>(f, "Btconfirma")->isEnabled());
                                      fillHeader(f);
                                      click(f, "Btconfirma");
                                    }));
  // The new order is number 3 although the counter had not given out any code: 1 and 2 were in use
  // and are passed over.
  QCOMPARE(orders(), (QStringList{"1-1:1:DO ESCRITORIO:-1:S", "2-7:2:DAQUI:-1:N", "3-7:1::-1:N"}));
  st().dialogs.answers << Button::Yes;
  // The selection was still on 2-7 after the insertion, so that is the order the key deletes, this
  // time after a question.
  QTest::keyClick(panel_->grid(), Qt::Key_Delete);
  QCOMPARE(orders(), (QStringList{"1-1:1:DO ESCRITORIO:-1:S", "3-7:1::-1:N"}));
}

void TstOrders::listFilters_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("expected");
  // Orders: 1-1 01/03, 2-2 15/03 OC 'A12', 3-1 no date, 4-3 billed 10/04, 5-1 series.
  const QStringList all = {"1-1", "2-2", "3-1", "4-3", "5-1"};
  QTest::newRow("no filter") << ""
                             << "" << all;
  QTest::newRow("code") << "EdCod_Pedido"
                        << "2" << QStringList{"2-2"};
  // Text that is not a number finds nothing; it is not treated as an empty filter, which would
  // list everything.
  QTest::newRow("code not a number") << "EdCod_Pedido"
                                     << "2A" << QStringList{};
  QTest::newRow("micro") << "EdMicro"
                         << "1" << QStringList{"1-1", "3-1", "5-1"};
  // The station is matched as a pattern, so % and _ act as wildcards. The underscore finds all
  // orders because the stations have one character each.
  QTest::newRow("micro %") << "EdMicro"
                           << "%" << all;
  QTest::newRow("micro _") << "EdMicro"
                           << "_" << all;
  QTest::newRow("ordem contains") << "EdOrdem"
                                  << "12" << QStringList{"2-2"};
  QTest::newRow("ordem with quote") << "EdOrdem"
                                    << "A'1" << QStringList{"2-2"};
  QTest::newRow("ordem quote only in others") << "EdOrdem"
                                              << "X'" << QStringList{};
  // Blanks alone count as no filter.
  QTest::newRow("ordem blanks") << "EdOrdem"
                                << "   " << all;
  QTest::newRow("date from") << "EdData1"
                             << "10/03/2024" << QStringList{"2-2", "4-3"};
  // The end date includes its whole day: order 1 was stored at 10:30 on 1 March and is still
  // found. Order 3, without a date, drops out as soon as either limit is set.
  QTest::newRow("date to, same day") << "EdData2"
                                     << "01/03/2024" << QStringList{"1-1", "5-1"};
  // Like the code, a date that does not exist empties the list and does not switch the filter off.
  QTest::newRow("date not a date") << "EdData1"
                                   << "31/02/2024" << QStringList{};
  QTest::newRow("billing date") << "EdData_Fatura1"
                                << "01/04/2024" << QStringList{"4-3"};
  QTest::newRow("billed") << "CkSim"
                          << "" << QStringList{"4-3"};
  QTest::newRow("not billed") << "CkNao"
                              << "" << QStringList{"1-1", "2-2", "3-1", "5-1"};
  // cksim2 and cknao2 filter by series, while CkSim and CkNao above filter by billing; the names
  // differ by little more than their case.
  QTest::newRow("series") << "cksim2"
                          << "" << QStringList{"5-1"};
  QTest::newRow("no series") << "cknao2"
                             << "" << QStringList{"1-1", "2-2", "3-1", "4-3"};
  QTest::newRow("client") << "EdCliente"
                          << "2" << QStringList{"2-2", "4-3"};
  QTest::newRow("client by code") << "EdCod_Cliente"
                                  << "2" << QStringList{"2-2", "4-3"};
  QTest::newRow("company") << "EdRepresentada"
                           << "2" << QStringList{"4-3"};
  QTest::newRow("seller") << "EdVendedor"
                          << "2" << QStringList{"5-1"};
}

// Each filter alone, with the dates emptied first; text and dates take effect on Enter,
// radio buttons and lookups at once.
void TstOrders::listFilters() {
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(QStringList, expected);
  storeOrder(1, "1", 1, 1, "2024-03-01 10:30");
  storeOrder(2, "2", 2, 1, "2024-03-15", "A'12");
  storeOrder(3, "1", 1, 1, "", "B");
  storeOrder(4, "3", 2, 2, "2024-03-20", {}, -1, 0, "S", "S");
  st().run("update pedidos set data_fatura = '2024-04-10' where cod_pedido = 4");
  storeOrder(5, "1", 1, 1, "2024-03-01", {}, 0, 0);
  st().run("update pedidos set cod_vendedor = 2 where cod_pedido = 5");
  openPanel();
  // The default dates would hide the orders of 2024. Enter makes the emptied fields count, and the
  // total of 5 shows that all orders are listed before the filter under test is set.
  for (const char* name : {"EdData1", "EdData2"}) {
    auto* date = child<DateField>(panel_.get(), name);
    date->clear();
    QTest::keyClick(date, Qt::Key_Return);
  }
  QCOMPARE(text(panel_.get(), "LbTotal"), QString("5"));
  // The row without a filter has no field, so Enter is pressed in the untouched EdOrdem.
  QObject* control = child<QObject>(panel_.get(), field.isEmpty() ? "EdOrdem" : field);
  // The kind of control decides how it is operated: a click for radio buttons, a key for lookups,
  // and text with Enter for the rest, the date fields included.
  if (auto* radio = qobject_cast<QRadioButton*>(control)) {
    QTest::mouseClick(radio, Qt::LeftButton);
  } else if (auto* chooser = qobject_cast<LookupChooser*>(control)) {
    chooser->setKey(typed.toInt());
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    if (!field.isEmpty()) edit->setText(typed);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  QStringList got = listed(*panel_, "Num_Pedido");
  // Only the choice of orders matters here, so the list is sorted to match the rows; sortOrders()
  // tests the sequence.
  got.sort();
  QCOMPARE(got, expected);
  QCOMPARE(text(panel_.get(), "LbTotal"), QString::number(expected.size()));
  // The filter kept for the reports carries the typed text as a value, never in the SQL.
  if (field == "EdOrdem" && !typed.trimmed().isEmpty()) {
    QVERIFY(!panel_->currentFilter().contains(typed));
    // The % signs are part of the bound value, which is what makes the filter find the typed text
    // anywhere in the number.
    QCOMPARE(panel_->currentFilterValues().value("f_ordem").toString(), "%" + typed + "%");
  }
}

// The list opens on the current month: from its first day to today, undated orders out.
void TstOrders::monthDefault() {
  const QDate today = QDate::currentDate();
  const QDate first(today.year(), today.month(), 1);
  const auto iso = [](const QDate& d) { return d.toString("yyyy-MM-dd"); };
  // The first two orders lie on the very edges of the range, midnight of the first day and the
  // last second of today, and must be inside. The next two lie one day outside.
  storeOrder(1, "1", 1, 1, iso(first) + " 00:00");
  storeOrder(2, "1", 1, 1, iso(today) + " 23:59:59");
  storeOrder(3, "1", 1, 1, iso(first.addDays(-1)));
  storeOrder(4, "1", 1, 1, iso(today.addDays(1)));
  storeOrder(5, "1", 1, 1, "");
  openPanel();
  QCOMPARE(child<DateField>(panel_.get(), "EdData1")->text(), "01/" + today.toString("MM/yyyy"));
  QCOMPARE(child<DateField>(panel_.get(), "EdData2")->date(), today);
  QStringList got = listed(*panel_, "Num_Pedido");
  got.sort();
  QCOMPARE(got, (QStringList{"1-1", "2-1"}));
  // A later showing keeps what the user typed.
  child<DateField>(panel_.get(), "EdData1")->clear();
  panel_->inicializa();
  QVERIFY(child<DateField>(panel_.get(), "EdData1")->isBlank());
  // With the start date gone, order 3 from the month before joins the first two. Tomorrow's order
  // and the undated one stay out because the end date is still set.
  QCOMPARE(text(panel_.get(), "LbTotal"), QString("3"));
}

void TstOrders::sortOrders_data() {
  QTest::addColumn<QString>("radio");
  QTest::addColumn<QStringList>("expected");
  // Within a client the company decides, then the date. ATACADO has 3-1 and 1-1 of ALFA by date,
  // then 5-1 of BETA. For VAREJO 2-1 of ALFA comes before 4-1 of BETA although it is the later
  // one.
  QTest::newRow("Cliente") << "RbCliente" << QStringList{"3-1", "1-1", "5-1", "2-1", "4-1"};
  // The same with company and client exchanged: ALFA has 3-1 and 1-1 for ATACADO, then 2-1 for
  // VAREJO; BETA has 5-1, then 4-1.
  QTest::newRow("Representada") << "RbRepresentada"
                                << QStringList{"3-1", "1-1", "2-1", "5-1", "4-1"};
  QTest::newRow("Data") << "RbData" << QStringList{"4-1", "3-1", "1-1", "5-1", "2-1"};
  // Orders outside any series first, then each series in position order.
  QTest::newRow("Mensal") << "RbMensal" << QStringList{"1-1", "2-1", "4-1", "5-1", "3-1"};
}

void TstOrders::sortOrders() {
  QFETCH(QString, radio);
  QFETCH(QStringList, expected);
  // clients ATACADO (1), VAREJO (2); companies ALFA (1), BETA (2)
  storeOrder(1, "1", 1, 1, "2024-03-02");
  storeOrder(2, "1", 2, 1, "2024-03-05");
  storeOrder(3, "1", 1, 1, "2024-03-01", {}, 4, 1);
  storeOrder(4, "1", 2, 2, "2024-02-28");
  storeOrder(5, "1", 1, 2, "2024-03-04", {}, 4, 0);
  openPanel();
  for (const char* name : {"EdData1", "EdData2"}) child<DateField>(panel_.get(), name)->clear();
  QTest::mouseClick(child<QRadioButton>(panel_.get(), radio), Qt::LeftButton);
  // Clicking a radio button that is already checked changes nothing, so the list would not be read
  // again after the dates were emptied.
  if (radio == "RbCliente") panel_->Atualiza_Pedidos();  // checked already: no change
  QCOMPARE(listed(*panel_, "Num_Pedido"), expected);
  if (radio == "RbMensal")
    QCOMPARE(listed(*panel_, "grupo"), (QStringList{"", "", "", "4/1", "4/2"}));
}

// Deleting an order takes its items with it, in one commit.
void TstOrders::deleteOrderWithItems() {
  // Both orders have code 1 and differ only by station, so a deletion by code alone would remove
  // both and their items.
  storeOrder(1, "1", 1, 1, "");
  storeOrder(1, "2", 1, 1, "");
  for (const char* micro : {"1", "2"})
    st().run(QString("insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, "
                     "preco) values (1, '%1', 1, 1, 10)")
                 .arg(micro));
  openPanel();
  for (const char* name : {"EdData1", "EdData2"}) child<DateField>(panel_.get(), name)->clear();
  panel_->Atualiza_Pedidos();
  selectRow(panel_->grid(), 1);
  QCOMPARE(panel_->dataModule().currentRow().value("micro").toString(), QString("2"));
  st().dialogs.answers << Button::No;
  click(panel_.get(), "BtExcluir");
  QCOMPARE(orders().size(), 2);
  st().dialogs.answers << Button::Yes;
  // The Delete key in the grid asks the same question as the button and, answered with Yes,
  // deletes the same way.
  QTest::keyClick(panel_->grid(), Qt::Key_Delete);
  QCOMPARE(st().dialogs.texts(), (QStringList{kDeleteOrder, kDeleteOrder}));
  QCOMPARE(orders(), QStringList{"1-1:1::-1:S"});
  QCOMPARE(items(), QStringList{"1:1:1:10"});
  QCOMPARE(text(panel_.get(), "LbTotal"), QString("1"));
  // With nothing listed nothing happens.
  child<QLineEdit>(panel_.get(), "EdMicro")->setText("9");
  QTest::keyClick(child<QWidget>(panel_.get(), "EdMicro"), Qt::Key_Return);
  // With an empty list neither button may ask anything or open the form; the number of dialogs
  // stays at two.
  click(panel_.get(), "BtExcluir");
  click(panel_.get(), "BtAlterar");
  QCOMPARE(st().dialogs.texts().size(), 2);
}

// Every button has its caption and its hint.
void TstOrders::buttonCaptions() {
  openPanel();
  // Name, caption and hint of each button. Captions are compared with the ampersand that marks
  // their shortcut letter, and hints with their exact final stops.
  const QList<std::tuple<QString, QString, QString>> buttons = {
      {"BtInserir", "&Inserir", "Cadastro de pedidos"},
      {"BtAlterar", "&Alterar", "Altera dados do pedido selecionado"},
      {"BtExcluir", "&Excluir", "Exclui pedido selecionado"},
      {"BtExcluir_Grupo", "&Excluir Grupo", "Exclui grupo do pedido selecionado"},
      {"BtEnviar_Pedido", "Enviar &Pedido",
       "Envia pedido selecionado para a representada via e-mail."},
      {"BtImprimir", "&Imprimir", "Imprime pedido selecionado."},
      {"BtTotal_Comissoes", "&Total Comissões",
       "Imprime relatório de comissões dos pedidos listados ao lado.."},
      {"BtTotal_Com_Det", "&Total Com. Det.",
       "Imprime relatório de comissões detalhado dos pedidos listados ao lado.."},
      {"BtComissoes_Vend", "&Comissões Vend.",
       "Imprime relatório de comissões dos vendedores dos pedidos ao lado."},
      {"BtHistorico", "&Histórico", "Imprime histórico"}};
  for (const auto& [name, caption, hint] : buttons) {
    auto* button = child<QAbstractButton>(panel_.get(), name);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->toolTip(), hint);
  }
}

// A refresh keeps the selected order by its code and its station.
void TstOrders::keepsTheSelectedOrder() {
  // The shared code 1 makes the station necessary to find the order again. Client and company are
  // crossed so that sorting by company turns the two rows around.
  storeOrder(1, "1", 1, 2, "");  // ATACADO, BETA
  storeOrder(1, "2", 2, 1, "");  // VAREJO, ALFA
  openPanel();
  for (const char* name : {"EdData1", "EdData2"}) child<DateField>(panel_.get(), name)->clear();
  panel_->Atualiza_Pedidos();
  QCOMPARE(listed(*panel_, "Num_Pedido"), (QStringList{"1-1", "1-2"}));
  selectRow(panel_->grid(), 0);
  QTest::mouseClick(child<QRadioButton>(panel_.get(), "RbRepresentada"), Qt::LeftButton);
  QCOMPARE(listed(*panel_, "Num_Pedido"), (QStringList{"1-2", "1-1"}));
  // The selected order has moved from row 0 to row 1, and both the data module and the grid must
  // have followed it.
  QCOMPARE(panel_->dataModule().currentListRow(), 1);
  QCOMPARE(panel_->grid()->currentIndex().row(), 1);
}

// A client typed from the order form is chosen there, with the client's seller proposed.
void TstOrders::newClientFromTheForm() {
  TFCad_Pedidos* f = openForm();
  QVERIFY(whileModal<TFCad_Clientes>([&] { click(f, "btnovo_cliente"); },
                                     [&](TFCad_Clientes* client) {
                                       QVERIFY(client->Externo());
                                       type(client, "EdCodigo", "30");
                                       fillValidClient(client, "novo cliente");
                                       // The seller is set to 2 after the helper has filled the
                                       // form, so that the proposal checked in the order form can
                                       // be told from seller 1.
                                       child<LookupChooser>(client, "EdVendedor")->setKey(2);
                                       click(client, "Btconfirma");
                                       QVERIFY(!client->isVisible());
                                     }));
  QCOMPARE(lookup(f, "EdCliente")->key(), 30);
  QCOMPARE(lookup(f, "EdCod_Cliente")->key(), 30);
  QCOMPARE(lookup(f, "EdVendedor")->key(), 2);
}

// A value the database refuses is no collision: no second attempt, the database's message,
// nothing of the order written, and it can be confirmed again.
void TstOrders::refusedValueCommitsNothing() {
  TDmPedidos& pedidos = *st().app().pedidos();
  int pauses = 0;
  // The hook is called for the wait between two attempts at saving. Counting the calls shows
  // whether a second attempt was made.
  pedidos.pause = [&](int) { ++pauses; };
  TFCad_Pedidos* f = openForm();
  fillHeader(f);
  addItem(f, 1, 1);
  // A rule the database holds and the form does not know.
  st().run("alter table pedidos add constraint ck_teste check (condicao <> 'RECUSADA')");
  child<QLineEdit>(f, "EdCondicao")->setText("RECUSADA");
  click(f, "Btconfirma");
  QCOMPARE(st().dialogs.shown.size(), 1);
  QCOMPARE(st().dialogs.shown[0].kind, DialogService::Kind::Error);
  // The name was given without quotes, and the database reports it in capitals.
  QVERIFY(st().dialogs.shown[0].text.contains("CK_TESTE"));
  QCOMPARE(pauses, 0);
  QCOMPARE(orders(), QStringList{});
  // The items remain under the temporary code with their reservation, and the counter is still at
  // 0. The user has lost nothing, and the next attempt can take code 1.
  QCOMPARE(items(), QStringList{"-1:1:1:10"});
  QCOMPARE(count("select cod_pedido from opcoes"), 0);
  QCOMPARE(count("select count(*) from temporario_pedidos"), 1);
  child<QLineEdit>(f, "EdCondicao")->setText("ACEITA");
  click(f, "Btconfirma");
  QCOMPARE(orders(), QStringList{"1-1:1::-1:S"});
  QCOMPARE(items(), QStringList{"1:1:1:10"});
}

// A whole order typed with keys alone, from the panel's "&Inserir" to the list.
void TstOrders::keyboardOnlyOrder() {
  openPanel();
  auto* insert = child<QAbstractButton>(panel_.get(), "BtInserir");
  insert->setFocus();
  QVERIFY(whileModal<TFCad_Pedidos>(
      [&] { QTest::keyClick(insert, Qt::Key_Space); },
      [&](TFCad_Pedidos* f) {
        QApplication::setActiveWindow(f);
        // The focus moves with each key, so the widget is looked up anew every time and never kept
        // in a variable.
        const auto focused = [] { return QApplication::focusWidget(); };
        const auto enter = [&] { QTest::keyClick(focused(), Qt::Key_Return); };
        QCOMPARE(focused()->objectName(), QString("EdData"));
        enter();
        // Typed in lower case, stored as "R-77": this field, the payment terms and the purchase
        // order turn letters into capitals.
        QTest::keyClicks(focused(), "r-77");  // EdNum_Pedido
        enter();
        QCOMPARE(focused()->objectName(), QString("EdCod_Cliente"));
        enter();
        // One letter is enough to choose the first match of a lookup; the code field before it was
        // passed with Enter and left empty.
        QTest::keyClicks(focused(), "V");  // EdCliente: VAREJO ME
        enter();
        QTest::keyClicks(focused(), "A");  // EdRepresentada: ALFA
        enter();
        QTest::keyClicks(focused(), "T");  // EdTransportadora
        enter();
        // The first Enter leaves the carrier, this one passes the seller without changing it.
        enter();  // EdVendedor keeps the client's seller
        QTest::keyClicks(focused(), "30 dias");
        enter();
        QTest::keyClicks(focused(), "oc9");
        enter();
        QCOMPARE(focused()->objectName(), QString("EdComentario"));
        // The comment is left with Tab, not with Enter as the fields before it.
        QTest::keyClick(focused(), Qt::Key_Tab);
        QTest::keyClick(focused(), Qt::Key_Tab);  // past "Sim" and the billing pair
        while (focused() && focused()->objectName() != "EdCodigo") enter();
        enter();
        QTest::keyClicks(focused(), "PO");  // EdProduto: PORCA
        enter();
        QCOMPARE(focused()->objectName(), QString("EdModelo"));
        while (focused()->objectName() != "EdQuantidade") enter();
        QTest::keyClicks(focused(), "4");
        while (focused()->objectName() != "Btinsere_Produto") enter();
        enter();
        // Client 2 is a retail client, so PORCA costs 25, and four of them make 100.
        QCOMPARE(text(f, "lbpreco_total"), QString("100,00"));
        auto* confirm = child<QWidget>(f, "Btconfirma");
        confirm->setFocus();
        enter();
        QCOMPARE(st().dialogs.texts(), QStringList{kSaved});
        // The form stays open after a confirmation, so Escape is needed to end the modal call and
        // return to the panel.
        QTest::keyClick(focused(), Qt::Key_Escape);
      }));
  QCOMPARE(strings(st().column("select cod_pedido || ':' || cod_cliente || ':' || "
                               "cod_representada || ':' || cod_transportadora || ':' || "
                               "cod_vendedor || ':' || num_pedido_representada || ':' || "
                               "condicao || ':' || ordem from pedidos")),
           QStringList{"1:2:1:1:2:R-77:30 DIAS:OC9"});
  QCOMPARE(items(), QStringList{"1:2:4:25"});
  QCOMPARE(count("select count(*) from temporario_pedidos"), 0);
  // The new order is dated today and so falls into the panel's default month; no filter had to be
  // changed to see it.
  QCOMPARE(listed(*panel_, "Num_Pedido"), QStringList{"1-1"});
}

// Figures typed key by key into the item editor are stored as the user wrote them.
void TstOrders::itemFiguresReadAsTyped() {
  TFCad_Pedidos* f = openForm();
  fillHeader(f);
  lookup(f, "EdProduto")->setKey(2);  // PORCA, one unit a package
  // The point separates thousands and the comma the decimals, so "1.000" below is one thousand and
  // not one.
  type(f, "EdPreco", "1.234,56");
  type(f, "EdQuantidade", "1.000");
  type(f, "EdDesconto", "12,5");
  click(f, "Btinsere_Produto");
  QCOMPARE(st().dialogs.texts(), QStringList{});
  QCOMPARE(st().column("select preco from items_pedidos"), QVariantList{1234.56});
  QCOMPARE(st().column("select quantidade from items_pedidos"), QVariantList{1000.0});
  QCOMPARE(st().column("select desconto from items_pedidos"), QVariantList{12.5});
  // 1,234.56 x 1,000 = 1,234,560, and less 12.5 % that is 1,080,240.
  QCOMPARE(text(f, "lbpreco_total"), QString("1.080.240,00"));
}

void TstOrders::itemFiguresRefused_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("refusal");
  // %1 is the field's label, %2 its limits and %3 the text as typed. The rows fill all three in
  // one call to arg.
  const QString range =
      "O campo \"%1\" aceita valores de %2; o valor informado é \"%3\". "
      "Corrija-o e tente novamente.";
  const QString notANumber =
      "O campo \"%1\" recebeu \"%2\", que não é um número. Digite só algarismos, com ponto "
      "entre os milhares e vírgula antes dos decimais, como em 1.234,56.";
  // The notation with an exponent is refused as not being a number, so such a size never gets as
  // far as the check of the range.
  QTest::newRow("price pasted as 1e308") << "EdPreco"
                                         << "1e308" << notANumber.arg("Preço", "1e308");
  QTest::newRow("price of ten million")
      << "EdPreco"
      << "10.000.000" << range.arg("Preço", "0,00 a 9.999.999,99", "10.000.000");
  QTest::newRow("quantity of 99.999.999.999")
      << "EdQuantidade"
      << "99.999.999.999" << range.arg("Quant.", "0,00 a 999.999,99", "99.999.999.999");
  QTest::newRow("negative quantity") << "EdQuantidade"
                                     << "-1" << range.arg("Quant.", "0,00 a 999.999,99", "-1");
  QTest::newRow("a million units a package")
      << "EdEmbalagem"
      << "1.000.000" << range.arg("Embalagem", "0,00 a 999.999,99", "1.000.000");
  QTest::newRow("IPI of -1e308") << "EdIPI"
                                 << "-1e308" << notANumber.arg("IPI (%)", "-1e308");
  QTest::newRow("IPI above the table's highest rate")
      << "EdIPI"
      << "301" << range.arg("IPI (%)", "0,00 a 300,00", "301");
  // The smallest step of two decimals beyond the limit, which shows that 100,00 is the last value
  // accepted.
  QTest::newRow("third discount above 100")
      << "EdDesconto3"
      << "100,01" << range.arg("Desc. 3", "0,00 a 100,00", "100,01");
  // The figure is inside its range but has one decimal too many; it is refused and not rounded.
  QTest::newRow("seller commission with a third place")
      << "edcomissao_vendedor2"
      << "2,555"
      << "O campo \"C. Vend. (%)\" aceita no máximo 2 casas decimais; o valor informado é "
         "\"2,555\". Corrija-o e tente novamente.";
}

// A figure its field refuses stops both the insert and the alteration of an item at that
// field, with its message, and nothing is written; the grid and its total stay finite.
void TstOrders::itemFiguresRefused() {
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(QString, refusal);
  TFCad_Pedidos* f = openForm();
  fillHeader(f);
  // A valid item is stored first, so that the alteration has something to change and the total
  // something to keep.
  addItem(f, 2, 4);
  const QStringList before{"-1:2:4:20"};
  QCOMPARE(items(), before);
  lookup(f, "EdProduto")->setKey(1);
  // Typed after the product is chosen, because that choice fills the fields. All the others then
  // hold valid values, and only this one can cause the refusal.
  type(f, field, typed);
  click(f, "Btinsere_Produto");
  QCOMPARE(st().dialogs.texts(), QStringList{refusal});
  // This asks the form for its own focus widget, which works even if its window is not the active
  // one.
  QCOMPARE(f->focusWidget(), number(f, field));
  QCOMPARE(items(), before);
  st().dialogs.clear();
  st().dialogs.answers << Button::Yes;
  click(f, "BtAltera_Produto");
  // An alteration asks first and checks the figures after the Yes, so both texts appear in this
  // order.
  QCOMPARE(st().dialogs.texts(), (QStringList{kAlterItem, refusal}));
  QCOMPARE(items(), before);
  // The refused text stays as it was typed, ready to be corrected.
  QCOMPARE(number(f, field)->text(), typed);
  QCOMPARE(text(f, "lbpreco_total"), QString("80,00"));
}

// The months of a series outside 1 to 120 are refused with the limit before anything is
// written; nothing is cut to fit.
void TstOrders::monthsOutsideTheirRange_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("refusal");
  // The order's own check of a series names the whole range, whatever was typed.
  const QString range =
      QString::fromUtf8("Informe em \"Nº de Meses:\" um número inteiro de 1 a 120.");
  QTest::newRow("none") << "0" << range;
  QTest::newRow("past ten years") << "121" << range;
  // 2,5 lies between 1 and 120 but is not a whole number, so the same message covers it.
  QTest::newRow("a fraction") << "2,5" << range;
}
void TstOrders::monthsOutsideTheirRange() {
  QFETCH(QString, typed);
  QFETCH(QString, refusal);
  TFCad_Pedidos* f = openForm();
  fillHeader(f);
  addItem(f, 1, 2);
  // The months field can be used only with "Sim" chosen, so this comes before the typing.
  child<QRadioButton>(f, "ckmes_sim")->setChecked(true);
  type(f, "edmes", typed);
  click(f, "Btconfirma");
  QCOMPARE(st().dialogs.texts(), QStringList{refusal});
  QCOMPARE(f->focusWidget(), number(f, "edmes"));
  QCOMPARE(orders(), QStringList{});
  // The item is still there under the temporary code, so the user can put the number right and
  // confirm again.
  QCOMPARE(items(), QStringList{"-1:1:2:10"});
}

// After an order is confirmed the order date has the focus with its date selected: the date
// typed next is the next order's date.
void TstOrders::dateTypedAfterConfirming() {
  TFCad_Pedidos* f = openForm();
  f->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f));
  fillHeader(f);
  auto* confirm = child<QWidget>(f, "Btconfirma");
  confirm->setFocus();
  // Confirmed from the keyboard, as a user who never leaves it would; the focus then has to move
  // from the button to the date by itself.
  QTest::keyClick(confirm, Qt::Key_Return);
  QCOMPARE(st().dialogs.texts(), QStringList{kSaved});
  auto* date = child<DateField>(f, "EdData");
  QCOMPARE(QApplication::focusWidget(), date);
  // Eight digits without separators are read as day, month and year. They replace the old date
  // because it is selected.
  QTest::keyClicks(QApplication::focusWidget(), "13122026");
  QCOMPARE(date->date(), QDate(2026, 12, 13));
  // fillHeader() does not touch the date, so the second order keeps the one just typed.
  fillHeader(f, 2);
  confirm->setFocus();
  QTest::keyClick(confirm, Qt::Key_Return);
  QCOMPARE(st().scalar("select data from pedidos where cod_pedido = 2").toDate(),
           QDate(2026, 12, 13));
}

// Supplies main() with the application object that the widgets need. The moc output follows
// because the test class is defined in a .cpp file.
QTEST_MAIN(TstOrders)
#include "tst_orders.moc"
