// What the order form must never lose or write to the wrong place: an order typed and then
// minimized, a temporary code that could not be reserved, an exported order on a notebook, a
// monthly series of an impossible length, and the reservations of a program that ended.
#include <QRadioButton>
#include <QTest>

#include "app/TFPrincipal.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/WorkingDatabase.h"
#include "orders/TDmPedidos.h"
#include "orders/TFCad_Pedidos.h"
#include "orders/TFrPedidos.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TDmVendedores.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/TestStation.h"
#include "ui/DateField.h"
#include "ui/LookupChooser.h"
#include "ui/NumberField.h"

using namespace testsupport;

namespace {

const QString kSaved = "Pedido cadastrado com sucesso.";
const QString kMonths = "Informe em \"Nº de Meses:\" um número inteiro de 1 a 120.";
const QString kNoReservation = "Não foi possível reservar um código para o novo pedido";

// ALFA (company 1) sells P1 (product 1, 10,00) and P2 (product 2, 20,00).
const char* kSeed[] = {
    "insert into vendedores (nome, comissao) values ('VENDEDOR UM', 7)",
    "insert into representadas (nome) values ('ALFA')",
    "insert into transportadoras (nome) values ('TRANSPORTES')",
    "insert into clientes (cod_cliente, nome, tipo, cod_vendedor) values (1, 'ATACADO LTDA', 'A', "
    "1)",
    "insert into produtos (cod_representada, codigo, descricao, unidade, preco, preco_varejo) "
    "values (1, 'P1', 'PARAFUSO', 'CX', 10, 12)",
    "insert into produtos (cod_representada, codigo, descricao, unidade, preco, preco_varejo) "
    "values (1, 'P2', 'PORCA', 'UN', 20, 25)",
};

NumberField* number(QObject* form, const QString& name) { return child<NumberField>(form, name); }
LookupChooser* lookup(QObject* form, const QString& name) {
  return child<LookupChooser>(form, name);
}

// Another program on its own attachment to the same database, as a second station's would.
struct OtherProgram {
  explicit OtherProgram(const QString& database) { wdb.Db.setDatabaseName(database); }
  // Reserves a temporary code for `micro` and stores one item under it, as its order form does.
  int typeItem(const QString& micro) {
    const int code = pedidos.get_cod_temp(micro);
    db::Query item(wdb.Trans_Up, {"insert into items_pedidos (cod_pedido, micro, cod_produto, "
                                  "quantidade, preco) values (:c, :m, 1, 1, 10)"});
    item.setParam("c", code);
    item.setParam("m", micro);
    item.execute();
    item.close();
    wdb.Trans_Up.commit();
    return code;
  }
  db::WorkingDatabase wdb;
  TDmPedidos pedidos{wdb, {}};
};

}  // namespace

class TstOrderFormSafety : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;
  std::unique_ptr<TFrPedidos> panel_;
  std::unique_ptr<TFCad_Pedidos> form_;

  TestStation& st() { return *station_; }
  void start(bool notebook = false) {
    panel_.reset();
    form_.reset();
    station_.reset();  // its scripted dialogs go before the next station installs its own
    station_ = std::make_unique<TestStation>(
        StationOptions().withKind(notebook ? StationKind::Notebook : StationKind::Plain));
    for (const char* sql : kSeed) st().run(sql);
    AppObjects& app = st().app();
    app.clientes()->Abre_Clientes();
    app.vendedores()->Abre_Vendedores();
    app.representadas()->Abre_Representadas();
    app.transportadoras()->Abre_Transportadoras();
  }
  QString database() { return st().app().clientes()->workingDatabase().Db.databaseName(); }
  TFCad_Pedidos* openForm() {
    form_ = std::make_unique<TFCad_Pedidos>(st().app().orderContext());
    form_->setMode(EditForm::Mode::Insert);
    form_->show();
    return form_.get();
  }
  void openPanel() {
    panel_ = makePanel<TFrPedidos>(st().app(), "FrPedidos");
    QVERIFY(panel_);
    for (const char* name : {"EdData1", "EdData2"}) child<DateField>(panel_.get(), name)->clear();
    panel_->Atualiza_Pedidos();
  }
  void fillHeader(TFCad_Pedidos* f) {
    lookup(f, "EdCliente")->setKey(1);
    lookup(f, "EdRepresentada")->setKey(1);
    lookup(f, "EdTransportadora")->setKey(1);
  }
  void addItem(TFCad_Pedidos* f, int product, double quantity) {
    lookup(f, "EdProduto")->setKey(product);
    number(f, "EdQuantidade")->setValue(quantity);
    click(f, "Btinsere_Produto");
  }
  void storeOrder(int code, const QString& micro, const QString& exportado) {
    st().run(QString("insert into pedidos (cod_pedido, micro, cod_cliente, cod_representada, "
                     "cod_transportadora, cod_vendedor, num_grupo, num_pedido_grupo, exportado, "
                     "faturamento) values (%1, '%2', 1, 1, 1, 1, -1, 0, '%3', 'N')")
                 .arg(code)
                 .arg(micro, exportado));
    st().run(QString("insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, "
                     "preco) values (%1, '%2', 1, 1, 10)")
                 .arg(code)
                 .arg(micro));
  }
  // code:micro:product:quantity of every item, by order and item.
  QStringList items(const QString& where = "1 = 1") {
    return strings(
        st().column("select cod_pedido || ':' || micro || ':' || cod_produto || ':' || "
                    "cast(quantidade as integer) from items_pedidos where " +
                    where + " order by cod_pedido, micro, cod_item"));
  }
  QStringList orders() {
    return strings(st().column(
        "select cod_pedido || '-' || micro || ':' || num_grupo || ':' || num_pedido_grupo "
        "from pedidos order by cod_pedido, micro"));
  }
  QStringList reservations() {
    return strings(
        st().column("select cod_pedido || ':' || coalesce(micro, '?') from temporario_pedidos "
                    "order by cod_pedido desc"));
  }

 private slots:
  void init() { start(); }
  void cleanup() {
    if (form_) form_->close();
    form_.reset();
    panel_.reset();
    station_.reset();
  }

  void restoredWindowKeepsTheOrder();
  void failedReservationHoldsNoKey();
  void exportedOrderReadOnlyOnNotebook_data();
  void exportedOrderReadOnlyOnNotebook();
  void seriesLengthRefused_data();
  void seriesLengthRefused();
  void abandonedReservationsReleasedAtStart();
  void olderDatabaseRecordsHolders();
  void productListErrorLeavesChoosingWorking();
};

// Minimizing the form and restoring it is no new opening: the header, the items on screen
// and in the database and the temporary code all stay, and the order confirms whole.
void TstOrderFormSafety::restoredWindowKeepsTheOrder() {
  TFCad_Pedidos* f = openForm();
  fillHeader(f);
  child<QLineEdit>(f, "EdOrdem")->setText("OC-7");
  child<DateField>(f, "EdData")->setDate(QDate(2025, 6, 2));
  addItem(f, 1, 2);
  addItem(f, 2, 3);
  child<QRadioButton>(f, "ckmes_sim")->setChecked(true);
  number(f, "edmes")->setValue(2);
  const int code = f->codigo();
  QVERIFY(minimizeAndRestore(f));
  QCOMPARE(f->codigo(), code);
  QCOMPARE(lookup(f, "EdCliente")->key(), 1);
  QCOMPARE(lookup(f, "EdTransportadora")->key(), 1);
  QCOMPARE(text(f, "EdOrdem"), QString("OC-7"));
  QCOMPARE(child<DateField>(f, "EdData")->date(), QDate(2025, 6, 2));
  QVERIFY(child<QRadioButton>(f, "ckmes_sim")->isChecked());
  QCOMPARE(number(f, "edmes")->value(), 2.0);
  QCOMPARE(f->findChild<ListGrid*>("DBGrid1")->model()->rowCount(), 2);
  QCOMPARE(text(f, "lbpreco_total"), QString("80,00"));
  QCOMPARE(items(), (QStringList{"-1:1:1:2", "-1:1:2:3"}));
  QCOMPARE(reservations(), QStringList{"-1:1"});
  click(f, "Btconfirma");
  QCOMPARE(st().dialogs.texts(), QStringList{kSaved});
  QCOMPARE(orders(), (QStringList{"1-1:0:0", "2-1:0:1"}));
  QCOMPARE(items("cod_pedido > 0"), (QStringList{"1:1:1:2", "1:1:2:3", "2:1:1:2", "2:1:2:3"}));
}

// After an order was altered, a new order whose reservation fails holds no key: the form says
// why, takes no item (nothing goes into the altered order), and tries again at the next item.
// Confirming moves only this station's items of the temporary code.
void TstOrderFormSafety::failedReservationHoldsNoKey() {
  storeOrder(5, "1", "S");
  openPanel();
  QVERIFY(whileModal<TFCad_Pedidos>([&] { click(panel_.get(), "BtAlterar"); },
                                    [&](TFCad_Pedidos* f) { QCOMPARE(f->codigo(), 5); }));
  // A rule of the database the program does not know refuses every reservation.
  st().run("alter table temporario_pedidos add constraint ck_sem_reserva check (cod_pedido > 0)");
  QVERIFY(whileModal<TFCad_Pedidos>(
      [&] { click(panel_.get(), "BtInserir"); },
      [&](TFCad_Pedidos* f) {
        QCOMPARE(st().dialogs.shown.size(), 1);
        QCOMPARE(st().dialogs.shown[0].kind, DialogService::Kind::Error);
        QVERIFY(st().dialogs.shown[0].text.startsWith(kNoReservation));
        QVERIFY(st().dialogs.shown[0].text.contains("CK_SEM_RESERVA"));
        QVERIFY(f->codigo() != 5);
        QCOMPARE(f->findChild<ListGrid*>("DBGrid1")->model()->rowCount(), 0);
        fillHeader(f);
        addItem(f, 2, 4);
        QCOMPARE(st().dialogs.shown.size(), 2);
        QVERIFY(st().dialogs.shown[1].text.startsWith(kNoReservation));
        QCOMPARE(items(), QStringList{"5:1:1:1"});
        click(f, "Btconfirma");  // no order without a key either
        QCOMPARE(st().dialogs.shown.size(), 3);
        QCOMPARE(orders(), QStringList{"5-1:-1:0"});

        st().run("alter table temporario_pedidos drop constraint ck_sem_reserva");
        addItem(f, 2, 4);
        QCOMPARE(f->codigo(), -1);
        QCOMPARE(items(), (QStringList{"-1:1:2:4", "5:1:1:1"}));
        // An item of another station under the same code, left by an older program.
        st().run(
            "insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, preco) "
            "values (-1, '2', 1, 9, 10)");
        click(f, "Btconfirma");
        QCOMPARE(st().dialogs.texts().last(), kSaved);
      }));
  QCOMPARE(orders(), (QStringList{"1-1:-1:0", "5-1:-1:0"}));
  QCOMPARE(items(), (QStringList{"-1:2:1:9", "1:1:2:4", "5:1:1:1"}));
}

void TstOrderFormSafety::exportedOrderReadOnlyOnNotebook_data() {
  QTest::addColumn<QString>("exportado");
  QTest::addColumn<QStringList>("afterAlter");
  QTest::addColumn<QStringList>("afterInsert");
  QTest::addColumn<QStringList>("afterDelete");
  const QStringList untouched{"1:7:1:1"};
  QTest::newRow("exported") << "S" << untouched << untouched << untouched;
  QTest::newRow("not yet exported") << "N" << QStringList{"1:7:1:6"}
                                    << QStringList{"1:7:1:6", "1:7:2:4"} << QStringList{"1:7:2:4"};
}

// On a notebook an order that went to the office is looked at only: neither the header nor an
// item can be changed, by its buttons or otherwise. The notebook's own orders change freely.
void TstOrderFormSafety::exportedOrderReadOnlyOnNotebook() {
  QFETCH(QString, exportado);
  QFETCH(QStringList, afterAlter);
  QFETCH(QStringList, afterInsert);
  QFETCH(QStringList, afterDelete);
  start(true);
  storeOrder(1, "7", exportado);
  openPanel();
  const bool changeable = exportado == "N";
  QVERIFY(whileModal<TFCad_Pedidos>(
      [&] { click(panel_.get(), "BtAlterar"); },
      [&](TFCad_Pedidos* f) {
        for (const char* name :
             {"Btconfirma", "Btinsere_Produto", "BtAltera_Produto", "BtExclui_produto"})
          QCOMPARE(child<QWidget>(f, name)->isEnabled(), changeable);
        const auto grid = f->findChild<ListGrid*>("DBGrid1");
        selectRow(grid, 0);
        f->DBGrid1CellClick();
        number(f, "EdQuantidade")->setValue(6);
        f->BtAltera_ProdutoClick();  // the questions are answered Yes
        QCOMPARE(items(), afterAlter);
        lookup(f, "EdProduto")->setKey(2);
        number(f, "EdQuantidade")->setValue(4);
        f->Btinsere_ProdutoClick();
        QCOMPARE(items(), afterInsert);
        selectRow(grid, 0);
        f->BtExclui_produtoClick();
        QCOMPARE(items(), afterDelete);
        lookup(f, "EdCliente")->setKey(-1);
        f->BtconfirmaClick();  // refused whole, not for the missing client
        QCOMPARE(st().dialogs.texts().contains("Você deve informar o cliente."), changeable);
      }));
}

void TstOrderFormSafety::seriesLengthRefused_data() {
  QTest::addColumn<QString>("typed");
  QTest::newRow("empty") << "";
  QTest::newRow("zero") << "0";
  QTest::newRow("negative") << "-2";
  QTest::newRow("above the limit") << "121";
  QTest::newRow("far above") << "999";
}

// A series length that no series can have is refused, with the limits, before anything is
// written; the order and its items wait, and a valid length then makes the series.
void TstOrderFormSafety::seriesLengthRefused() {
  QFETCH(QString, typed);
  TFCad_Pedidos* f = openForm();
  QApplication::setActiveWindow(f);
  fillHeader(f);
  addItem(f, 1, 2);
  QTest::mouseClick(child<QRadioButton>(f, "ckmes_sim"), Qt::LeftButton);
  type(f, "edmes", typed);
  QTest::keyClick(child<QWidget>(f, "edmes"), Qt::Key_Tab);  // the field keeps what was typed
  QCOMPARE(text(f, "edmes"), typed);
  click(f, "Btconfirma");
  QCOMPARE(st().dialogs.texts(), QStringList{kMonths});
  QCOMPARE(QApplication::focusWidget(), child<QWidget>(f, "edmes"));
  QCOMPARE(orders(), QStringList{});
  QCOMPARE(items(), QStringList{"-1:1:1:2"});
  type(f, "edmes", "3");
  click(f, "Btconfirma");
  QCOMPARE(st().dialogs.texts().last(), kSaved);
  QCOMPARE(orders(), (QStringList{"1-1:0:0", "2-1:0:1", "3-1:0:2"}));
}

// A station's start releases the reservations, and their items, of programs that ended; a
// reservation of a running program (this station's or another's) and one that does not say
// whose it is stay.
void TstOrderFormSafety::abandonedReservationsReleasedAtStart() {
  TFCad_Pedidos* f = openForm();  // this station's own order, being typed
  fillHeader(f);
  addItem(f, 1, 2);
  OtherProgram running(database());
  QCOMPARE(running.typeItem("2"), -2);
  {
    OtherProgram ended(database());
    QCOMPARE(ended.typeItem("3"), -3);
    ended.wdb.Db.close();  // the program is gone; its reservation stayed behind
  }
  st().run("insert into temporario_pedidos (cod_pedido) values (-9)");  // an older program's
  st().run(
      "insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, preco) "
      "values (-9, '4', 2, 1, 20)");
  QCOMPARE(reservations(), (QStringList{"-1:1", "-2:2", "-3:3", "-9:?"}));

  auto next = st().folder().objects();  // another station starting on this database
  QVERIFY(next->create());
  next->principal()->show();
  QCOMPARE(reservations(), (QStringList{"-1:1", "-2:2", "-9:?"}));
  QCOMPARE(items(), (QStringList{"-9:4:2:1", "-2:2:1:1", "-1:1:1:2"}));
  next.reset();
  click(f, "Btconfirma");  // the form goes on with its order
  QCOMPARE(items("cod_pedido > 0"), QStringList{"1:1:1:2"});
}

// A database made before reservations recorded their holder gets the columns; its older
// reservations stay, and new ones say whose they are.
void TstOrderFormSafety::olderDatabaseRecordsHolders() {
  st().run("alter table temporario_pedidos drop micro, drop conexao");
  st().run("insert into temporario_pedidos (cod_pedido) values (-4)");
  TDmPedidos& pedidos = *st().app().pedidos();
  QCOMPARE(pedidos.releaseAbandonedReservations(), 0);
  QCOMPARE(pedidos.releaseAbandonedReservations(), 0);  // the columns are added once
  QCOMPARE(strings(st().column("select lower(trim(rdb$field_name)) from rdb$relation_fields "
                               "where rdb$relation_name = 'TEMPORARIO_PEDIDOS' "
                               "order by rdb$field_position")),
           (QStringList{"cod_pedido", "micro", "conexao"}));
  openForm();
  QCOMPARE(strings(st().column("select cod_pedido || ':' || coalesce(micro, '?') || ':' || "
                               "trim(case when conexao is null then '?' when conexao = "
                               "current_connection then 'this' else 'other' end) "
                               "from temporario_pedidos order by cod_pedido desc")),
           (QStringList{"-4:?:?", "-5:1:this"}));
}

// A database error while the form reads a company's products leaves the form choosing
// products as before: once the database answers again, the next product chosen by its code
// is shown by its description too and brings its price.
void TstOrderFormSafety::productListErrorLeavesChoosingWorking() {
  TFCad_Pedidos* f = openForm();
  fillHeader(f);
  lookup(f, "EdProduto")->setKey(1);
  QCOMPARE(number(f, "EdPreco")->value(), 10.0);
  st().run("alter table produtos drop descricao");
  bool failed = false;
  try {
    lookup(f, "EdRepresentada")->setKey(-1);
  } catch (const db::DbError&) {
    failed = true;
  }
  QVERIFY(failed);
  st().run("alter table produtos add " +
           db::schema::columnDefinition(QStringLiteral("produtos"), QStringLiteral("descricao")));
  lookup(f, "EdCodigo")->setKey(2);
  QCOMPARE(lookup(f, "EdProduto")->key(), 2);
  QCOMPARE(number(f, "EdPreco")->value(), 20.0);
}

QTEST_MAIN(TstOrderFormSafety)
#include "tst_order_form_safety.moc"
