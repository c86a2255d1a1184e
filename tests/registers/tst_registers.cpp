// The register screens of categories, represented companies, sellers and carriers: list
// panels and edit forms driven by clicks and keys on a real database; the CNPJ of clients too.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "app/PanelCreators.h"
#include "app/TFPrincipal.h"
#include "db/Query.h"
#include "print/PageModel.h"
#include "print/ReportElements.h"
#include "registers/RegisterParts.h"
#include "registers/TDmProdutos.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmVendedores.h"
#include "registers/TFCad_Categorias.h"
#include "registers/TFCad_Representadas.h"
#include "registers/TFCad_Transportadoras.h"
#include "registers/TFCad_Vendedores.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedShell.h"
#include "support/TestStation.h"
#include "ui/CnpjField.h"
#include "ui/EditForm.h"
#include "ui/ListGrid.h"
#include "ui/LookupChooser.h"
#include "ui/QueryTableModel.h"
#include "ui/RegisterListPanel.h"
#include "ui/TextField.h"

using namespace testsupport;
using Button = DialogService::Button;

namespace {

// What the tests need to know of each register.
struct Register {
  // Slot name handed to makePanel, which gives the test its list panel; the tests then work on
  // that panel through its child object names, such as BtInserir and LbTotal.
  QString panel;  // slot of the main window
  // Object name the modal form must have when the panel opens it, so a panel wired to another
  // register's form is noticed.
  QString form;
  // Table and key column go into the SQL of the tests as plain text, without quoting, so they must
  // be valid identifiers.
  QString table;
  QString key;
  // Message shown when the form is confirmed without a name.
  QString nameMessage;
  QString success;
  QString confirmation;
  // True for the registers with address, e-mail and telephone columns. The tests use it to decide
  // whether to seed, type and check those fields; categorias has just a name.
  bool address;
};

// The table is built on the first call and shared by the tests. Because it is const,
// registerTable()[reg] returns a copy of the entry, and a misspelt name gives an empty Register
// instead of adding one. The tests bind that copy to a const reference, which keeps it alive until
// the end of the test function.
const QHash<QString, Register>& registerTable() {
  static const QHash<QString, Register> all = {
      {"categorias",
       {"FrCategorias", "TFCad_Categorias", "categorias", "cod_categoria",
        "Você deve informar o nome da categoria.", "Categoria cadastrada com sucesso.",
        "Você realmente deseja excluir esta categoria?", false}},
      {"representadas",
       {"FrRepresentadas", "TFCad_Representadas", "representadas", "cod_representada",
        "Você deve informar o nome da representada.", "Representada cadastrada com sucesso.",
        "Você realmente deseja excluir esta representada?", true}},
      {"vendedores",
       {"FrVendedores", "TFCad_Vendedores", "vendedores", "cod_vendedor",
        "Você deve informar o nome do vendedor.", "Vendedor cadastrado com sucesso.",
        "Você realmente deseja excluir este vendedor?", true}},
      {"transportadoras",
       {"FrTransportadoras", "TFCad_Transportadoras", "transportadoras", "cod_transportadora",
        "Você deve informar o nome da transportadora.", "Transportadora cadastrada com sucesso.",
        "Você realmente deseja excluir esta transportadora?", true}},
      {"clientes",
       {"FrClientes", "TFCad_Clientes", "clientes", "cod_cliente",
        "Você deve informar o nome do cliente.", "Cliente cadastrado com sucesso.",
        "Você realmente deseja excluir este cliente?", true}},
  };
  return all;
}

// The registers the shared tests run over. "clientes" is in the table but not here, since its form
// needs more than a name; alphanumericCnpj alone uses it.
const QStringList kAll = {"categorias", "representadas", "vendedores", "transportadoras"};
// Must stay in step with the entries of kAll that have address set, because emptyList_data decides
// from that flag which panels have a BtEmail button.
const QStringList kWithEmail = {"representadas", "vendedores", "transportadoras"};

// How many modal windows `action` showed (each is closed at once).
int modalsDuring(const std::function<void()>& action) {
  int count = 0;
  // A modal window blocks `action` inside a nested event loop, so nothing after action() could
  // close it. The timer still fires in that loop, which lets the lambda count the window, close it
  // and so give control back.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ++count;
      modal->close();
    }
  });
  // With an interval of 0 the timer fires on each turn of the event loop, so windows shown one
  // after the other are caught in turn.
  closer.start(0);
  action();
  // Gives the timer a turn for a window that was shown without blocking and is still up when
  // `action` returns.
  QCoreApplication::processEvents();
  return count;
}

// A panel with the filters no register here has yet (a lookup and a check box), over the
// products list, as the products and clients panels will use them.
class ProbePanel : public RegisterListPanel {
 public:
  // The panel lists through the products data module, while its chooser reads the lookup of the
  // represented companies. The widgets are children of the panel, so Qt deletes them with it.
  explicit ProbePanel(AppObjects& app)
      : RegisterListPanel(app.station(), *app.produtos()), app_(app) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new ListGrid(this);
    auto* total = new QLabel(this);
    auto* insert = new QPushButton("&Inserir", this);
    auto* alter = new QPushButton("&Alterar", this);
    auto* remove = new QPushButton("&Excluir", this);
    company = new LookupChooser(this);
    company->setObjectName("EdRepresentada");
    company->setLookup(&app.representadas()->lookup());
    withCommission = new QCheckBox("Com comissão", this);
    for (QWidget* w : std::initializer_list<QWidget*>{company, withCommission, grid, total, insert,
                                                      alter, remove})
      layout->addWidget(w);
    // One column is enough: the tests read the listed rows and the total from the panel, not from
    // the texts of the grid.
    setUpPanel(grid, total, {registers::textColumn("codigo", "Código", 86)}, insert, alter, remove);
    // Registering the two widgets as filters is what makes a change in them refresh the list at
    // once, the behaviour choiceFilters checks.
    addLookupFilter(company);
    addToggleFilter(withCommission);
  }

  // Public so that the tests can choose a company and check the box directly.
  LookupChooser* company;
  QCheckBox* withCommission;
  // When set, the next filter names a column that does not exist, so the refresh that uses it
  // fails in the database.
  bool broken = false;

 protected:
  // Each condition starts with " and " because the text is appended to a query that already has a
  // where clause. With company 5 chosen and the box checked the result is " and p.cod_representada
  // = 5 and p.comissao > 0"; with neither it is empty.
  QString buildFilter() const override {
    QString filter;
    // A key of -1 means that no company is chosen, the state Delete and Backspace bring back.
    if (company->key() != -1)
      filter += " and p.cod_representada = " + QString::number(company->key());
    if (withCommission->isChecked()) filter += " and p.comissao > 0";
    if (broken) filter += " and p.no_such_column = 1";
    return filter;
  }
  QString buildOrder() const override { return "order by p.codigo"; }
  // The base class asks for a form, so one is made on first use and kept, owned by the panel.
  // Neither test that uses this panel opens it, which is why the form of another register serves
  // here.
  EditForm& editForm() override {
    if (!form_) form_ = new TFCad_Representadas(app_.registerContext(), this);
    return *form_;
  }
  // With no checks listed, no reference would hold back a deletion from this panel; the tests here
  // do not delete through it.
  QVector<ReferenceCheck> referenceChecks() const override { return {}; }
  QString deleteConfirmation() const override { return "?"; }

 private:
  AppObjects& app_;
  TFCad_Representadas* form_ = nullptr;
};

}  // namespace

// Each test, and each data row of it, runs on a station of its own: init builds it and cleanup
// destroys it. The usual path is to seed rows, make the panel, click or type, then compare the
// table, the list, the total and the recorded dialogs.
class TstRegisters : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;

  // Reads station_ at each call, so it follows the station when notebook() replaces it.
  AppObjects& app() { return station_->app(); }

  // A row of the register with key `key` and name `name`.
  void seed(const Register& r, int key, const QString& name, const QString& more = {},
            const QString& moreValues = {}) {
    // `name` and `moreValues` go into the statement as they are, so a quote in a name must be
    // doubled by the caller and text values need their own quotes: "fone, cidade" goes with
    // "'5133334444', 'CANOAS'". The first arg call fills %1 to %3, the second %4 and the last %5
    // and %6 together. The name is thus put in last, and a percent sign in it is not taken for a
    // placeholder.
    station_->run(QString("insert into %1 (%2, nome%3) values (%4, '%5'%6)")
                      .arg(r.table, r.key, more.isEmpty() ? QString() : ", " + more)
                      .arg(key)
                      .arg(name, moreValues.isEmpty() ? QString() : ", " + moreValues));
  }

 private slots:
  // Qt Test calls this before each data row, so rows seeded by one case cannot be seen by the
  // next.
  void init() { station_ = std::make_unique<TestStation>(); }
  // Runs after the test function has returned, when its local panels and forms are gone, so none
  // of them outlives the application objects it was built on.
  void cleanup() { station_.reset(); }

  void insertFromList_data();
  void insertFromList();
  void restoredFormKeepsTyping_data() { insertFromList_data(); }
  void restoredFormKeepsTyping();
  void alterFromList_data() { insertFromList_data(); }
  void alterFromList();
  void formTabOrder_data();
  void formTabOrder();
  void deleteRefused_data();
  void deleteRefused();
  void deleteAsked_data();
  void deleteAsked();
  void filters_data();
  void filters();
  void openedFromAnotherForm_data();
  void openedFromAnotherForm();
  void notebook_data() { insertFromList_data(); }
  void notebook();
  void duplicate_data();
  void duplicate();
  void updateCommissions_data();
  void updateCommissions();
  void email_data();
  void email();
  void emptyList_data();
  void emptyList();
  void choiceFilters_data();
  void choiceFilters();
  void refreshErrorAfterWriteIgnored();
  void alphanumericCnpj_data();
  void alphanumericCnpj();
};

void TstRegisters::insertFromList_data() {
  QTest::addColumn<QString>("reg");
  for (const QString& r : kAll) QTest::newRow(qPrintable(r)) << r;
}

// One form session covers a refused save, a good one and the reset for the next record. The table
// and the list are checked after the form is closed.
void TstRegisters::insertFromList() {
  QFETCH(QString, reg);
  const Register& r = registerTable()[reg];
  auto panel = makePanel<RegisterListPanel>(app(), r.panel);
  QVERIFY(panel);
  QCOMPARE(text(panel.get(), "LbTotal"), QString("0"));

  // The click does not return until the form closes, so the checks are passed as a second function
  // that runs while the form is open. A failing QVERIFY or QCOMPARE in there leaves that function,
  // not the test.
  QVERIFY(whileModal<EditForm>(
      [&] { click(panel.get(), "BtInserir"); },
      [&](EditForm* form) {
        QCOMPARE(form->objectName(), r.form);
        QCOMPARE(form->mode(), EditForm::Mode::Insert);
        // Without a name nothing is written and the form stays.
        click(form, "Btconfirma");
        // texts() gathers the messages since the start of the test, which is why the later check
        // expects this one again, followed by the success message.
        QCOMPARE(station_->dialogs.texts(), QStringList{r.nameMessage});
        QVERIFY(form->isVisible());
        QVERIFY(!form->Gravou());

        QTest::keyClicks(child<QLineEdit>(form, "EdNome"), "acme ltda");
        if (r.address) QTest::keyClicks(child<QLineEdit>(form, "EdEmail"), "Vendas@Acme.COM");
        click(form, "Btconfirma");
        QCOMPARE(station_->dialogs.texts(), (QStringList{r.nameMessage, r.success}));
        // Ready for the next record: open, empty, with the defaults.
        QVERIFY(form->isVisible());
        // Stays true after the form has cleared itself for the next record; it tells that
        // something was saved in this session, not that the present contents were.
        QVERIFY(form->Gravou());
        QCOMPARE(text(form, "EdNome"), QString());
        // -1 stands for a record that has no key yet.
        QCOMPARE(form->Codigo_Atual(), -1);
        if (r.address) {
          QCOMPARE(text(form, "EdEmail"), QString());
          QCOMPARE(text(form, "EdCidade"), QString("PORTO ALEGRE"));
          QCOMPARE(text(form, "EdEstado"), QString("RS"));
        }
        click(form, "BtVoltar");
        QVERIFY(!form->isVisible());
      }));

  // A list with exactly one name also proves that the refused confirmation and the emptied form
  // wrote no row.
  QCOMPARE(strings(station_->column("select nome from " + r.table)), QStringList{"ACME LTDA"});
  if (r.address) {
    QCOMPARE(station_->scalar("select email from " + r.table).toString(),
             QString("vendas@acme.com"));
    // The city and state were not typed, so these are the form's defaults reaching the table.
    QCOMPARE(station_->scalar("select cidade from " + r.table).toString(), QString("PORTO ALEGRE"));
    QCOMPARE(station_->scalar("select estado from " + r.table).toString(), QString("RS"));
  }
  // The panel was made before the insert and is not refreshed by the test, so the new total shows
  // that saving in the form refreshes the list.
  QCOMPARE(text(panel.get(), "LbTotal"), QString("1"));
  QCOMPARE(listed(*panel, "nome"), QStringList{"ACME LTDA"});
}

// A new record half typed survives minimizing the form and restoring it, and is saved whole.
void TstRegisters::restoredFormKeepsTyping() {
  QFETCH(QString, reg);
  const Register& r = registerTable()[reg];
  auto panel = makePanel<RegisterListPanel>(app(), r.panel);
  QVERIFY(panel);
  QVERIFY(whileModal<EditForm>([&] { click(panel.get(), "BtInserir"); },
                               [&](EditForm* form) {
                                 QTest::keyClicks(child<QLineEdit>(form, "EdNome"), "acme");
                                 // CANOAS differs from the default PORTO ALEGRE. A form that went
                                 // back to its defaults on being shown again would therefore fail
                                 // the check after the restore.
                                 if (r.address) type(form, "EdCidade", "CANOAS");
                                 QVERIFY(minimizeAndRestore(form));
                                 QCOMPARE(text(form, "EdNome"), QString("ACME"));
                                 if (r.address) QCOMPARE(text(form, "EdCidade"), QString("CANOAS"));
                                 click(form, "Btconfirma");
                               }));
  // Just the success message is expected: minimizing and restoring must not ask or warn about
  // anything.
  QCOMPARE(station_->dialogs.texts(), QStringList{r.success});
  QCOMPARE(strings(station_->column("select nome from " + r.table)), QStringList{"ACME"});
  if (r.address)
    QCOMPARE(station_->scalar("select cidade from " + r.table).toString(), QString("CANOAS"));
}

void TstRegisters::alterFromList() {
  QFETCH(QString, reg);
  const Register& r = registerTable()[reg];
  if (r.address) {
    // The telephone is seeded but not touched in the form, so that the test can see whether
    // altering the name keeps the other columns.
    seed(r, 5, "ANTIGO", "fone, cidade", "'5133334444', 'CANOAS'");
    seed(r, 6, "BETA");
  } else {
    seed(r, 5, "ANTIGO");
    seed(r, 6, "BETA");
  }
  auto panel = makePanel<RegisterListPanel>(app(), r.panel);
  // ANTIGO has both the lower key and the earlier name, so row 0 is key 5 whether the list goes by
  // key or by name.
  selectRow(panel->grid(), 0);

  QVERIFY(whileModal<EditForm>([&] { click(panel.get(), "BtAlterar"); },
                               [&](EditForm* form) {
                                 QCOMPARE(form->mode(), EditForm::Mode::Alter);
                                 QCOMPARE(form->Codigo_Atual(), 5);
                                 QCOMPARE(text(form, "EdNome"), QString("ANTIGO"));
                                 if (r.address) QCOMPARE(text(form, "EdCidade"), QString("CANOAS"));
                                 auto* name = child<QLineEdit>(form, "EdNome");
                                 // Emptied first so that the result does not depend on where the
                                 // cursor is or on what is selected when the form opens.
                                 name->clear();
                                 QTest::keyClicks(name, "alterado");
                                 click(form, "Btconfirma");
                                 QVERIFY(!form->isVisible());  // an alter closes the form
                               }));

  // Unlike an insert, an alter reports nothing when it succeeds.
  QVERIFY(station_->dialogs.texts().isEmpty());
  QCOMPARE(
      strings(station_->column(QString("select nome from %1 where %2 = 5").arg(r.table, r.key))),
      QStringList{"ALTERADO"});
  if (r.address) {
    QCOMPARE(station_->scalar(QString("select fone from %1 where %2 = 5").arg(r.table, r.key))
                 .toString(),
             QString("5133334444"));
  }
  // The list shows the change and keeps the altered record selected.
  QCOMPARE(listed(*panel, "nome"), (QStringList{"ALTERADO", "BETA"}));
  QCOMPARE(panel->dataModule().currentKey(), 5);
  QCOMPARE(text(panel.get(), "LbTotal"), QString("2"));

  // A double click alters too.
  ListGrid* grid = panel->grid();
  // Centre of the second row's first cell. visualRect answers in viewport coordinates, and an item
  // view takes its mouse events on the viewport, so the clicks below go there and not to the grid
  // itself.
  const QPoint second = grid->visualRect(grid->model()->index(1, 0)).center();
  // Moves the selection from key 5 to the second row first. The form must then open on key 6, not
  // on the record altered before.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second);
  QVERIFY(whileModal<EditForm>(
      [&] { QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second); },
      [&](EditForm* form) { QCOMPARE(form->Codigo_Atual(), 6); }));
}

void TstRegisters::formTabOrder_data() {
  QTest::addColumn<QString>("form");
  QTest::addColumn<QStringList>("order");
  // The address forms share this beginning and the tail below; between them comes the one field
  // that differs, EdFax or EdCelular. The state comes before the city.
  const QStringList head = {"EdNome",   "EdEndereco", "EdCep", "EdBairro",
                            "EdEstado", "EdCidade",   "EdFone"};
  const QStringList tail = {"EdEmail", "EdPagina", "EdCgc", "EdInsc_Est", "EdInsc_Mun"};
  // The plus operator binds tighter than the stream operator, so the pieces are joined into one
  // list before the row receives it.
  QTest::newRow("representadas") << "TFCad_Representadas"
                                 << head + QStringList{"EdFax"} + tail +
                                        QStringList{"EdGer_Vendas", "EdGer_Financeiro",
                                                    "EdGer_Cobranca", "EdComissao"};
  QTest::newRow("vendedores") << "TFCad_Vendedores"
                              << head + QStringList{"EdCelular"} + tail + QStringList{"EdComissao"};
  QTest::newRow("transportadoras") << "TFCad_Transportadoras" << head + QStringList{"EdFax"} + tail;
  QTest::newRow("categorias") << "TFCad_Categorias" << QStringList{"EdNome"};
}

// Every field in its tab order, each written to and read back from its column.
void TstRegisters::formTabOrder() {
  QFETCH(QString, form);
  QFETCH(QStringList, order);
  std::unique_ptr<EditForm> f;
  // The forms are built directly and not shown, since the focus chain can be read without a window
  // on screen.
  if (form == "TFCad_Representadas")
    f = std::make_unique<TFCad_Representadas>(app().registerContext());
  if (form == "TFCad_Vendedores") f = std::make_unique<TFCad_Vendedores>(app().registerContext());
  if (form == "TFCad_Transportadoras")
    f = std::make_unique<TFCad_Transportadoras>(app().registerContext());
  if (form == "TFCad_Categorias") f = std::make_unique<TFCad_Categorias>(app().registerContext());
  QStringList chain;
  QWidget* first = child<QWidget>(f.get(), "EdNome");
  // The focus chain is a ring through all the widgets of the window, so the walk starts at EdNome
  // and stops when it comes back there. Without that stop it would not end.
  for (QWidget* w = first; w;) {
    // Leaves out buttons, labels and inner parts of the editors, which are in the ring too. An
    // edit field that cannot be reached with Tab is left out as well and so shows up as missing in
    // the comparison.
    if (w->objectName().startsWith("Ed") && (w->focusPolicy() & Qt::TabFocus))
      chain << w->objectName();
    w = w->nextInFocusChain();
    if (w == first) break;
  }
  QCOMPARE(chain, order);

  // Upper case everywhere but e-mail and page; commissions kept within 0 to 100.
  for (const QString& name : order) {
    // Fields of another class give null here and are skipped; just the text fields have a letter
    // case to check.
    if (auto* t = qobject_cast<TextField*>(child<QWidget>(f.get(), name))) {
      const bool lower = name == "EdEmail" || name == "EdPagina";
      QCOMPARE(t->charCase(), lower ? TextField::CharCase::Lower : TextField::CharCase::Upper);
    }
  }
}

void TstRegisters::deleteRefused_data() {
  QTest::addColumn<QString>("reg");
  QTest::addColumn<QStringList>("references");
  QTest::addColumn<QString>("message");
  // The placeholder takes the column that points at the tested record. Its value is 5, the key
  // deleteRefused seeds first and tries to delete.
  const QString order = "insert into pedidos (cod_pedido, micro, %1) values (1, '1', 5)";
  QTest::newRow("categoria em produto")
      << "categorias"
      << QStringList{"insert into produtos (cod_representada, cod_categoria, codigo) values (1, 5, 'P1')"}
      << "Você não pode excluir esta categoria pois ela está associada a um produto.";
  QTest::newRow("representada em pedido")
      << "representadas" << QStringList{order.arg("cod_representada")}
      << "Você não pode excluir esta representada pois ela está associada a um pedido.";
  QTest::newRow("representada em cliente")
      << "representadas"
      << QStringList{"insert into representadas_clientes (cod_representada, cod_cliente, cod_cliente_representada) values (5, 10, 99)"}
      << "Você não pode excluir esta representada pois ela está associada a um cliente.";
  // A row in vales blocks the deletion of a represented company, and the message calls it an
  // "adiantamento". For sellers the same word stands for a row in the table adiantamentos.
  QTest::newRow("representada em vale")
      << "representadas"
      << QStringList{"insert into vales (cod_representada, valor) values (5, 10)"}
      << "Você não pode excluir esta representada pois ela está associada a um adiantamento.";
  QTest::newRow("representada em produto")
      << "representadas"
      << QStringList{"insert into produtos (cod_representada, cod_categoria, codigo) values (5, 1, 'P1')"}
      << "Você não pode excluir esta representada pois ela está associada a um Produto.";
  // Two references at once, with the product stored first. The message must still name the order,
  // so the panel's checks have a fixed sequence that does not depend on when the rows were
  // written.
  QTest::newRow("representada: o pedido antes do produto")
      << "representadas"
      << QStringList{"insert into produtos (cod_representada, cod_categoria, codigo) values (5, 1, 'P1')",
                     order.arg("cod_representada")}
      << "Você não pode excluir esta representada pois ela está associada a um pedido.";
  QTest::newRow("vendedor em pedido")
      << "vendedores" << QStringList{order.arg("cod_vendedor")}
      << "Você não pode excluir este vendedor pois ele está associado a um pedido.";
  QTest::newRow("vendedor em cliente")
      << "vendedores"
      << QStringList{"insert into clientes (cod_cliente, nome, cod_vendedor) values (10, 'C', 5)"}
      << "Você não pode excluir este vendedor pois ele está associado a um cliente.";
  QTest::newRow("vendedor em adiantamento")
      << "vendedores"
      << QStringList{"insert into adiantamentos (cod_vendedor, valor) values (5, 10)"}
      << "Você não pode excluir este vendedor pois ele está associado a um adiantamento.";
  // The same for sellers: the advance is stored first, yet the client is the one reported.
  QTest::newRow("vendedor: o cliente antes do adiantamento")
      << "vendedores"
      << QStringList{"insert into adiantamentos (cod_vendedor, valor) values (5, 10)",
                     "insert into clientes (cod_cliente, nome, cod_vendedor) values (10, 'C', 5)"}
      << "Você não pode excluir este vendedor pois ele está associado a um cliente.";
  QTest::newRow("transportadora em pedido")
      << "transportadoras" << QStringList{order.arg("cod_transportadora")}
      << "Você não pode excluir esta transportadora pois ela está associada a um pedido.";
}

void TstRegisters::deleteRefused() {
  QFETCH(QString, reg);
  QFETCH(QStringList, references);
  QFETCH(QString, message);
  const Register& r = registerTable()[reg];
  seed(r, 5, "EM USO");
  seed(r, 6, "OUTRO");  // what another row refers to must not matter
  // Run before the panel is made; the references stay in place for the whole test.
  for (const QString& sql : references) station_->run(sql);
  auto panel = makePanel<RegisterListPanel>(app(), r.panel);
  selectRow(panel->grid(), 0);
  QCOMPARE(panel->dataModule().currentKey(), 5);

  click(panel.get(), "BtExcluir");
  QCOMPARE(station_->dialogs.texts(), QStringList{message});  // no confirmation asked
  QCOMPARE(station_->dialogs.shown.first().title, QString("Informação"));
  // Both rows must still be there: the one in use and the other one.
  QCOMPARE(station_->column(QString("select %1 from %2").arg(r.key, r.table)).size(), 2);
}

void TstRegisters::deleteAsked_data() {
  QTest::addColumn<QString>("reg");
  QTest::addColumn<bool>("byKey");
  QTest::addColumn<bool>("yes");
  // Each register is tried with both answers by the button. The two rows after the loop repeat one
  // "Sim" and one "Não" with the Delete key on the grid.
  for (const QString& r : kAll) {
    QTest::newRow(qPrintable(r + ": Sim")) << r << false << true;
    QTest::newRow(qPrintable(r + ": Não")) << r << false << false;
  }
  QTest::newRow("vendedores: Delete na grade, Sim") << "vendedores" << true << true;
  QTest::newRow("categorias: Delete na grade, Não") << "categorias" << true << false;
}

void TstRegisters::deleteAsked() {
  QFETCH(QString, reg);
  QFETCH(bool, byKey);
  QFETCH(bool, yes);
  const Register& r = registerTable()[reg];
  seed(r, 5, "ALFA");
  seed(r, 6, "BETA");
  seed(r, 7, "GAMA");
  auto panel = makePanel<RegisterListPanel>(app(), r.panel);
  // The middle row of three, so that deleting a neighbour of the selected record would show in the
  // names that are left.
  selectRow(panel->grid(), 1);
  // The answer is queued before the click, because the question is asked and answered while the
  // click is still being handled.
  station_->dialogs.answers << (yes ? Button::Yes : Button::No);

  if (byKey)
    QTest::keyClick(panel->grid(), Qt::Key_Delete);
  else
    click(panel.get(), "BtExcluir");

  QCOMPARE(station_->dialogs.texts(), QStringList{r.confirmation});
  // No answer is checked here but the question itself: it must offer Yes and No, not a plain
  // confirmation.
  QCOMPARE(station_->dialogs.shown.first().buttons, DialogService::Buttons::YesNo);
  const QStringList expected =
      yes ? QStringList{"ALFA", "GAMA"} : QStringList{"ALFA", "BETA", "GAMA"};
  QCOMPARE(strings(station_->column(QString("select nome from %1 order by nome").arg(r.table))),
           expected);
  // The list must agree with the table without a refresh by the test, after a deletion as well as
  // after a refusal.
  QCOMPARE(listed(*panel, "nome"), expected);
  QCOMPARE(text(panel.get(), "LbTotal"), QString::number(expected.size()));
}

void TstRegisters::filters_data() {
  QTest::addColumn<QString>("reg");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("expected");
  // In the order the list shows them, by name, which is not the order in which filters() stores
  // them: "100% LTDA" is stored third and listed first.
  const QStringList everyone = {"100% LTDA", "ANA SILVA", "BRUNO", "O'BRIEN"};
  QTest::newRow("nome vazio") << "vendedores"
                              << "EdNome"
                              << "" << everyone;
  // In the address registers a text made only of blanks counts as no filter. Categories differ, as
  // their row with a single blank shows.
  QTest::newRow("nome só de brancos") << "vendedores"
                                      << "EdNome"
                                      << "   " << everyone;
  QTest::newRow("nome com aspa") << "vendedores"
                                 << "EdNome"
                                 << "'" << QStringList{"O'BRIEN"};
  QTest::newRow("nome com aspa e texto") << "vendedores"
                                         << "EdNome"
                                         << "O'B" << QStringList{"O'BRIEN"};
  QTest::newRow("nome no meio") << "vendedores"
                                << "EdNome"
                                << "RUN" << QStringList{"BRUNO"};
  // The text goes into the condition with its wildcards working. "A%S" finds ANA SILVA, an A with
  // an S somewhere after it; "100% LTDA" has an A but no S after it.
  QTest::newRow("% é curinga") << "vendedores"
                               << "EdNome"
                               << "A%S" << QStringList{"ANA SILVA"};
  QTest::newRow("% sozinho") << "vendedores"
                             << "EdNome"
                             << "%" << everyone;
  // The underscore stands for one character, here the quote of O'BRIEN. BRUNO has no character
  // between an O and a B and stays out.
  QTest::newRow("_ é curinga") << "vendedores"
                               << "EdNome"
                               << "O_B" << QStringList{"O'BRIEN"};
  QTest::newRow("cidade") << "vendedores"
                          << "EdCidade"
                          << "CANOAS" << QStringList{"O'BRIEN"};
  QTest::newRow("cidade só de brancos") << "vendedores"
                                        << "EdCidade"
                                        << " " << everyone;
  // The hidden record of filters() is in SP too, so this row also shows that a filter does not
  // bring it back; the CANOAS row does the same for the city.
  QTest::newRow("estado") << "vendedores"
                          << "EdEstado"
                          << "SP" << QStringList{"100% LTDA"};
  QTest::newRow("representadas: nome") << "representadas"
                                       << "EdNome"
                                       << "SIL" << QStringList{"ANA SILVA"};
  QTest::newRow("transportadoras: estado") << "transportadoras"
                                           << "EdEstado"
                                           << "PR" << QStringList{"BRUNO"};
  const QStringList categories = {"CASA E JARDIM", "ELETRO", "O'NEIL"};
  QTest::newRow("categorias: vazio") << "categorias"
                                     << "EdNome"
                                     << "" << categories;
  // For categories a single blank is a search text like any other, and CASA E JARDIM is the one
  // listed name that contains a blank.
  QTest::newRow("categorias: um branco") << "categorias"
                                         << "EdNome"
                                         << " " << QStringList{"CASA E JARDIM"};
  QTest::newRow("categorias: aspa") << "categorias"
                                    << "EdNome"
                                    << "'" << QStringList{"O'NEIL"};
  // "E_E" fits the "ELE" of ELETRO. In CASA E JARDIM the second character after the E is a J, and
  // in O'NEIL it is an L.
  QTest::newRow("categorias: _ é curinga") << "categorias"
                                           << "EdNome"
                                           << "E_E" << QStringList{"ELETRO"};
  QTest::newRow("categorias: % é curinga") << "categorias"
                                           << "EdNome"
                                           << "C%J" << QStringList{"CASA E JARDIM"};
}

void TstRegisters::filters() {
  QFETCH(QString, reg);
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(QStringList, expected);
  const Register& r = registerTable()[reg];
  if (r.address) {
    const QString cols = "cidade, estado";
    seed(r, 1, "ANA SILVA", cols, "'PORTO ALEGRE', 'RS'");
    // The quote is doubled because seed() puts the name inside an SQL literal; the stored name is
    // O'BRIEN.
    seed(r, 2, "O''BRIEN", cols, "'CANOAS', 'RS'");
    seed(r, 3, "100% LTDA", cols, "'SAO PAULO', 'SP'");
    seed(r, 4, "BRUNO", cols, "'CURITIBA', 'PR'");
    // Given a city and a state that the filter rows search for, so that it would turn up in their
    // results if the panel stopped leaving it out.
    seed(r, -20, "OCULTO", cols, "'CANOAS', 'SP'");  // never listed
  } else {
    seed(r, 1, "CASA E JARDIM");
    seed(r, 2, "ELETRO");
    seed(r, 3, "O''NEIL");
    seed(r, -10, "OCULTA");  // never listed
  }
  auto panel = makePanel<RegisterListPanel>(app(), r.panel);
  auto* edit = child<QLineEdit>(panel.get(), field);
  QVERIFY(edit);
  // Setting the text does not apply the filter by itself; the key press below does.
  edit->setText(typed);
  QTest::keyClick(edit, Qt::Key_Return);  // a text filter takes effect on Enter
  QCOMPARE(listed(*panel, "nome"), expected);
  QCOMPARE(text(panel.get(), "LbTotal"), QString::number(expected.size()));
}

void TstRegisters::openedFromAnotherForm_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("expectedName");
  QTest::newRow("novo, gravado") << "insert"
                                 << "ZECA";
  QTest::newRow("novo, cancelado") << "cancel"
                                   << "ANA";
  QTest::newRow("alterar") << "alter"
                           << "ANA MARIA";
}

// A form with a seller lookup and its new and alter buttons, as the client form has.
void TstRegisters::openedFromAnotherForm() {
  QFETCH(QString, how);
  QFETCH(QString, expectedName);
  const Register& r = registerTable()["vendedores"];
  seed(r, 5, "ANA");
  seed(r, 9, "BIA");
  // Opened after the two sellers are stored, so that the shared list already has key 5 when the
  // chooser is set to it.
  app().vendedores()->Abre_Vendedores();
  QWidget opener;
  auto* lookup = new LookupChooser(&opener);
  lookup->setLookup(&app().vendedores()->lookup());
  lookup->setKey(5);
  opener.show();
  // A stack object with a parent. It is declared after `opener`, so it is destroyed first and
  // takes itself off the parent's list of children; in the other order the parent would try to
  // delete it. The chooser is on the heap and is left to `opener`.
  TFCad_Vendedores target(app().registerContext(), &opener);

  if (how == "alter") {
    QVERIFY(whileModal<EditForm>(
        [&] { openFormToAlter(target, *lookup, true); },
        [&](EditForm* form) {
          QCOMPARE(form->mode(), EditForm::Mode::Alter);
          QCOMPARE(text(form, "EdNome"), QString("ANA"));
          auto* name = child<QLineEdit>(form, "EdNome");
          // End drops the selection and puts the cursor after the text, so that " maria" is
          // appended and the name becomes ANA MARIA instead of being replaced.
          QTest::keyClick(name, Qt::Key_End);  // the field comes with its text selected
          QTest::keyClicks(name, " maria");
          click(form, "Btconfirma");
        }));
  } else {
    QVERIFY(whileModal<EditForm>(
        [&] { openFormToInsert(target, *lookup); },
        [&](EditForm* form) {
          QCOMPARE(form->mode(), EditForm::Mode::Insert);
          QVERIFY(form->Externo());
          // A name is typed and then abandoned. The chooser must keep ANA, key 5, as if the form
          // had not been opened.
          if (how == "cancel") {
            QTest::keyClicks(child<QLineEdit>(form, "EdNome"), "nunca");
            click(form, "BtVoltar");
            return;
          }
          QTest::keyClicks(child<QLineEdit>(form, "EdNome"), "zeca");
          click(form, "Btconfirma");
          QVERIFY(!form->isVisible());  // opened by another form: closes after the message
          QCOMPARE(station_->dialogs.texts(), QStringList{r.success});
        }));
  }
  // The key of a new seller is not known beforehand, so it is looked up by name. For the cancelled
  // and altered cases this gives 5 again.
  const int expectedKey =
      station_->scalar("select cod_vendedor from vendedores where nome = '" + expectedName + "'")
          .toInt();
  QCOMPARE(lookup->key(), expectedKey);
  QCOMPARE(lookup->currentText(), expectedName);
  // The shared list itself holds the record as saved.
  const db::LookupList& sellers = app().vendedores()->lookup();
  // Asks the data module's own list and not the chooser, so a chooser that merely showed the new
  // text over an old list would not pass.
  QCOMPARE(sellers.textAt(sellers.rowOf(expectedKey)), expectedName);
}

void TstRegisters::notebook() {
  QFETCH(QString, reg);
  const Register& r = registerTable()[reg];
  // init has already built an ordinary station. It is destroyed first because a plain assignment
  // would build the second while the first still exists.
  station_.reset();
  station_ = std::make_unique<TestStation>(StationOptions().withKind(StationKind::Notebook));
  seed(r, 5, "ALFA");
  auto panel = makePanel<RegisterListPanel>(app(), r.panel);

  // On this kind of station the buttons that add, delete, copy or mass update records are off,
  // while those that look at a record or write to its address stay on.
  QStringList registerButtons = {"BtInserir", "BtExcluir"};
  if (reg == "representadas")
    registerButtons << "BtDuplicar"
                    << "BtAtual_Comissoes";
  for (const QString& name : registerButtons)
    QVERIFY2(!child<QAbstractButton>(panel.get(), name)->isEnabled(), qPrintable(name));
  // Still enabled because the form serves for reading: it opens with its data but cannot be
  // confirmed.
  QVERIFY(child<QAbstractButton>(panel.get(), "BtAlterar")->isEnabled());
  if (r.address) QVERIFY(child<QAbstractButton>(panel.get(), "BtEmail")->isEnabled());

  QVERIFY(whileModal<EditForm>([&] { click(panel.get(), "BtAlterar"); },
                               [&](EditForm* form) {
                                 auto* confirm = child<QAbstractButton>(form, "Btconfirma");
                                 QCOMPARE(confirm->text(), QString("&Ok"));
                                 QVERIFY(!confirm->isEnabled());
                                 QCOMPARE(text(form, "EdNome"), QString("ALFA"));
                                 // Leaves a change in the form, so that the check on the table
                                 // after it closes shows the change was not saved.
                                 QTest::keyClicks(child<QLineEdit>(form, "EdNome"), "X");
                                 click(form, "Btconfirma");  // disabled: nothing happens
                                 QVERIFY(form->isVisible());
                                 click(form, "BtVoltar");
                                 QVERIFY(!form->isVisible());
                               }));
  QCOMPARE(strings(station_->column("select nome from " + r.table)), QStringList{"ALFA"});
  QTest::keyClick(panel->grid(), Qt::Key_Delete);  // "&Excluir" is disabled, so is the key
  QVERIFY(station_->dialogs.shown.isEmpty());
  QCOMPARE(station_->column("select nome from " + r.table).size(), 1);
}

void TstRegisters::duplicate_data() {
  QTest::addColumn<QStringList>("codes");
  // The codes are out of order on purpose; the comparison sorts both sides by code and does not
  // rely on the order of copying.
  QTest::newRow("com produtos") << QStringList{"B-2", "A-1", "C-3"};
  QTest::newRow("sem produtos") << QStringList{};
}

void TstRegisters::duplicate() {
  QFETCH(QStringList, codes);
  const Register& r = registerTable()["representadas"];
  // Values in columns other than the name, so that a copy that carried over just the name would be
  // noticed.
  seed(r, 5, "ACME", "fone, email, comissao, ger_vendas",
       "'5133334444', 'a@acme.com', 7.5, 'JOAO'");
  seed(r, 8, "ZETA");
  // A product of another company, which must be neither copied nor moved by the duplication.
  station_->run(
      "insert into produtos (cod_representada, codigo, descricao, preco, cod_categoria) "
      "values (8, 'Z-9', 'OUTRA', 1, 1)");
  for (const QString& code : codes)
    station_->run(QString("insert into produtos (cod_representada, codigo, descricao, preco, "
                          "comissao, cod_categoria) values (5, '%1', 'DESC %1', 12.5, 3, 2)")
                      .arg(code));
  auto panel = makePanel<RegisterListPanel>(app(), r.panel);
  selectRow(panel->grid(), 0);

  click(panel.get(), "BtDuplicar");

  QCOMPARE(station_->dialogs.texts(),
           (QStringList{"Você realmente deseja duplicar esta representada e seus produtos?",
                        "Representa duplicada com sucesso."}));
  // Source and copy have the same name, so they are told apart by key. The source has 5 and the
  // new record is expected to have the higher key, hence the second entry.
  const QVariantList acme = station_->column(
      "select cod_representada from representadas where nome = 'ACME' "
      "order by cod_representada");
  QCOMPARE(acme.size(), 2);
  const int copy = acme[1].toInt();
  // The columns are joined into one text so that a single query compares them all. In SQL a null
  // in any of them would make the whole text null, so each of the four is seeded with a value.
  QCOMPARE(
      strings(station_->column(QString("select fone || '|' || email || '|' || comissao || '|' || "
                                       "ger_vendas from representadas where cod_representada = %1")
                                   .arg(copy))),
      strings(station_->column("select fone || '|' || email || '|' || comissao || '|' || "
                               "ger_vendas from representadas where cod_representada = 5")));
  // The placeholder is left open and filled once with the copy's key and once with 5, so both
  // sides run exactly the same query.
  const QString products =
      "select codigo || '|' || descricao || '|' || preco || '|' || comissao || "
      "'|' || cod_categoria from produtos where cod_representada = %1 order by codigo";
  QCOMPARE(strings(station_->column(products.arg(copy))),
           strings(station_->column(products.arg(5))));
  // Ties the number of copies to the codes of the data row: three for the first row, none for the
  // second, where the lists compared above are both empty.
  QCOMPARE(station_->column(products.arg(copy)).size(), codes.size());
  QCOMPARE(station_->column("select codigo from produtos where cod_representada = 8").size(), 1);
  // Both are listed; the selection stays on the source.
  QCOMPARE(listed(*panel, "nome"), (QStringList{"ACME", "ACME", "ZETA"}));
  // The copy has the same name as the source, so the name alone would not tell which of the two is
  // selected.
  QCOMPARE(panel->dataModule().currentKey(), 5);
}

void TstRegisters::updateCommissions_data() {
  QTest::addColumn<bool>("yes");
  QTest::newRow("Sim") << true;
  QTest::newRow("Não") << false;
}

void TstRegisters::updateCommissions() {
  QFETCH(bool, yes);
  const Register& r = registerTable()["representadas"];
  // A commission of 0 must be written like any other value, so after "Sim" the products with 5 and
  // 7 both have 0.
  seed(r, 5, "ACME", "comissao", "0");
  seed(r, 6, "BETA", "comissao", "3");
  station_->run("insert into produtos (cod_representada, codigo, comissao) values (5, 'A', 5)");
  station_->run("insert into produtos (cod_representada, codigo, comissao) values (5, 'B', 7)");
  // Belongs to BETA, whose own rate is 3. It must keep its 9, which shows that the update stays
  // within the selected company.
  station_->run("insert into produtos (cod_representada, codigo, comissao) values (6, 'C', 9)");
  auto panel = makePanel<RegisterListPanel>(app(), r.panel);
  selectRow(panel->grid(), 0);
  station_->dialogs.answers << (yes ? Button::Yes : Button::No);

  click(panel.get(), "BtAtual_Comissoes");

  const QString question =
      "Esta operação irá substituir o valor das comissões de todos os produtos da representada "
      "selecionada, você deseja continuar?";
  // After "Não" the question is the last message; the success text would mean that the update had
  // run.
  QCOMPARE(
      station_->dialogs.texts(),
      (yes ? QStringList{question, "Comissões atualizadas com sucesso."} : QStringList{question}));
  const QString commissions =
      "select comissao from produtos where cod_representada = %1 order by codigo";
  QCOMPARE(station_->column(commissions.arg(5)),
           yes ? (QVariantList{0.0, 0.0}) : (QVariantList{5.0, 7.0}));
  QCOMPARE(station_->column(commissions.arg(6)), QVariantList{9.0});
}

void TstRegisters::email_data() {
  QTest::addColumn<QString>("reg");
  QTest::addColumn<QString>("address");
  for (const QString& r : kWithEmail) QTest::newRow(qPrintable(r)) << r << "contato@acme.com.br";
  // A seller without an address still reaches the shell, with a bare "mailto:" and nothing after
  // it.
  QTest::newRow("sem endereço") << "vendedores"
                                << "";
}

void TstRegisters::email() {
  QFETCH(QString, reg);
  QFETCH(QString, address);
  const Register& r = registerTable()[reg];
  // The first row has another address, so a button that took the first record instead of the
  // selected one would open the wrong link.
  seed(r, 5, "ALFA", "email", "'outro@alfa.com'");
  seed(r, 6, "BETA", "email", "'" + address + "'");
  auto panel = makePanel<RegisterListPanel>(app(), r.panel);
  selectRow(panel->grid(), 1);
  click(panel.get(), "BtEmail");
  // Links are recorded by the scripted shell. The whole list is compared, so opening a link twice
  // would fail too.
  QCOMPARE(station_->shell.opened, QStringList{"mailto:" + address});
}

void TstRegisters::emptyList_data() {
  QTest::addColumn<QString>("reg");
  QTest::addColumn<QString>("action");
  for (const QString& r : kAll) {
    // Two of these are not buttons: "double click" and "Delete" are acted out on the grid by
    // emptyList. The others are object names that it passes to click().
    QStringList actions = {"BtAlterar", "double click", "BtExcluir", "Delete"};
    if (registerTable()[r].address) actions << "BtEmail";
    if (r == "representadas")
      actions << "BtDuplicar"
              << "BtAtual_Comissoes";
    for (const QString& a : actions) QTest::newRow(qPrintable(r + ": " + a)) << r << a;
  }
}

void TstRegisters::emptyList() {
  QFETCH(QString, reg);
  QFETCH(QString, action);
  const Register& r = registerTable()[reg];
  auto panel = makePanel<RegisterListPanel>(app(), r.panel);
  QCOMPARE(text(panel.get(), "LbTotal"), QString("0"));
  // Should an action open a form after all, it is closed and counted here, and the test fails on
  // the count instead of hanging in the modal window.
  const int modals = modalsDuring([&] {
    if (action == "double click")
      QTest::mouseDClick(panel->grid()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    else if (action == "Delete")
      QTest::keyClick(panel->grid(), Qt::Key_Delete);
    else
      click(panel.get(), action);
  });
  QCOMPARE(modals, 0);
  // Messages are recorded by the scripted dialogs and links by the scripted shell, so each needs
  // its own check besides the count of windows.
  QVERIFY(station_->dialogs.shown.isEmpty());
  QVERIFY(station_->shell.opened.isEmpty());
}

void TstRegisters::choiceFilters_data() {
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QStringList>("expected");
  // The products behind these lists are A1 and A2 of ACME with commissions 0 and 4, and B1 of BETA
  // with 2. The steps of a row are split at the commas and done in order.
  QTest::newRow("empresa escolhida") << "choose" << QStringList{"A1", "A2"};
  QTest::newRow("Delete esvazia a empresa") << "choose,Delete" << QStringList{"A1", "A2", "B1"};
  QTest::newRow("Backspace esvazia a empresa")
      << "choose,Backspace" << QStringList{"A1", "A2", "B1"};
  QTest::newRow("caixa marcada") << "check" << QStringList{"A2", "B1"};
  // Both filters apply together: ACME leaves A1 and A2, and the commission above zero leaves A2.
  QTest::newRow("empresa e caixa") << "choose,check" << QStringList{"A2"};
}

// A lookup or check box filter refreshes at once; Delete or Backspace empties a lookup.
void TstRegisters::choiceFilters() {
  QFETCH(QString, steps);
  QFETCH(QStringList, expected);
  seed(registerTable()["representadas"], 5, "ACME");
  seed(registerTable()["representadas"], 6, "BETA");
  station_->run("insert into produtos (cod_representada, codigo, comissao) values (5, 'A1', 0)");
  station_->run("insert into produtos (cod_representada, codigo, comissao) values (5, 'A2', 4)");
  station_->run("insert into produtos (cod_representada, codigo, comissao) values (6, 'B1', 2)");
  // Opened after the two companies are stored and before the panel takes the lookup, which
  // choosing "ACME" by its text depends on.
  app().representadas()->Abre_Representadas();
  ProbePanel panel(app());
  panel.show();
  panel.inicializa();
  for (const QString& step : steps.split(',')) {
    if (step == "choose") {
      panel.company->reload();  // as its list shows when it opens
      panel.company->setCurrentIndex(panel.company->findText("ACME"));
    }
    // The key goes to the chooser, not to the grid, so it empties the filter and has nothing to do
    // with deleting a record.
    if (step == "Delete") QTest::keyClick(panel.company, Qt::Key_Delete);
    if (step == "Backspace") QTest::keyClick(panel.company, Qt::Key_Backspace);
    if (step == "check") QTest::keyClick(panel.withCommission, Qt::Key_Space);
  }
  // The rows are read right after the last step, without Enter or a refresh by the test, so the
  // filters must have refreshed the list by themselves.
  const db::RowSet list = panel.dataModule().listedRows();
  QStringList codes;
  for (int row = 0; row < list.size(); ++row) codes << list.value(row, "codigo").toString();
  QCOMPARE(codes, expected);
  QCOMPARE(panel.total(), expected.size());
}

// A write stands when the refresh of the panel that follows it fails.
void TstRegisters::refreshErrorAfterWriteIgnored() {
  seed(registerTable()["representadas"], 5, "ACME");
  ProbePanel panel(app());
  panel.show();
  panel.inicializa();
  // Set after the panel has loaded once with a valid filter, so that the failure falls on the
  // refresh caused by the write below.
  panel.broken = true;
  // The panel lists from this same products module, so the insert makes it refresh. The call
  // returns the key of the new product even though that refresh fails, and the query below finds
  // the row by it.
  const int key = app().produtos()->Insere_Altera_Produto(
      true, true, {{"cod_representada", 5}, {"codigo", "NOVO"}}, -1, false);
  QCOMPARE(station_->scalar(QString("select codigo from produtos where cod_produto = %1").arg(key))
               .toString(),
           QString("NOVO"));
  QVERIFY(panel.grid()->queryModel()->isAttached());  // the grid is attached again
}

void TstRegisters::alphanumericCnpj_data() {
  // The rows differ in two ways: the clients' query gives the table an alias, so the column is
  // "c.cgc" there, and the sellers' listings do not print the CGC, so that test ends before the
  // printing part.
  QTest::addColumn<QString>("reg");
  QTest::addColumn<QString>("cgcColumn");  // as the list's conditions name it
  QTest::addColumn<bool>("printsCgc");     // its listings print the register's own CGC
  QTest::newRow("representadas") << "representadas"
                                 << "cgc" << true;
  QTest::newRow("vendedores") << "vendedores"
                              << "cgc" << false;
  QTest::newRow("transportadoras") << "transportadoras"
                                   << "cgc" << true;
  QTest::newRow("clientes") << "clientes"
                            << "c.cgc" << true;
}

// A number of the new kind (letters among its first twelve characters) typed into each
// register's form, saved as typed, listed, loaded back, found by a condition on the CGC and
// printed whole; one whose check digits do not match is marked as the field is left and
// saved all the same.
void TstRegisters::alphanumericCnpj() {
  QFETCH(QString, reg);
  QFETCH(QString, cgcColumn);
  QFETCH(bool, printsCgc);
  const Register& r = registerTable()[reg];
  if (reg == "clientes") {
    // The client form has a seller lookup, so one seller is stored and the shared list opened
    // before the form comes up.
    station_->run("insert into vendedores (nome) values ('VENDEDOR UM')");
    app().vendedores()->Abre_Vendedores();
  }
  auto panel = makePanel<RegisterListPanel>(app(), r.panel);
  QVERIFY(panel);
  // Each character counts as its ASCII code less 48, so M is 29 and W is 39. The weighted sum for
  // the first check digit is 1584, which leaves 0 when divided by 11 and gives 0. The second is
  // 1645, which leaves 6 and gives 11 - 6 = 5. The ending 05 therefore matches, and the same
  // number ending in 50 does not.
  const QString good = "MW.QAM.WBM/WD01-05";
  const QString swapped = "MW.QAM.WBM/WD01-50";
  QVERIFY(whileModal<EditForm>(
      [&] { click(panel.get(), "BtInserir"); },
      [&](EditForm* form) {
        // Keyboard focus needs an active window. Without the wait, hasFocus() could be false
        // merely because the window was inactive, and the check that the field was left would
        // prove nothing.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        // Both numbers are typed as 14 bare characters, one in lower and one in upper case; the
        // field adds the punctuation and the capitals. They go into the same form session, because
        // the form stays open and empties itself after each save.
        const struct {
          const char* name;
          const char* keys;
          bool marked;
        } typed[] = {{"alfa nova", "mwqamwbmwd0105", false},
                     {"beta trocada", "MWQAMWBMWD0150", true}};
        for (const auto& t : typed) {
          if (reg == "clientes")
            fillValidClient(form, t.name);
          else
            type(form, "EdNome", t.name);
          auto* cgc = child<CnpjField>(form, "EdCgc");
          cgc->setFocus(Qt::TabFocusReason);
          QTest::keyClicks(cgc, t.keys);
          QTest::keyClick(cgc, Qt::Key_Return);  // moves on: the field is left
          QVERIFY(!cgc->hasFocus());
          // Checked after the field is left, since that is when the mark is set; it must show for
          // the wrong number and stay hidden for the good one.
          QCOMPARE(cgc->validityMark()->isVisible(), t.marked);
          click(form, "Btconfirma");
        }
        // Two success messages and nothing else: the wrong number brings up no warning and does
        // not hold back the save.
        QCOMPARE(station_->dialogs.texts(), (QStringList{r.success, r.success}));
      }));
  QCOMPARE(
      strings(station_->column("select nome || ':' || cgc from " + r.table + " order by nome")),
      (QStringList{"ALFA NOVA:" + good, "BETA TROCADA:" + swapped}));

  // Listed and loaded back as stored, the wrong one marked.
  QStringList cgcs = testsupport::listed(*panel, "cgc");
  // Sorted so that the check does not depend on the order of the list; "-05" sorts before "-50".
  cgcs.sort();
  QCOMPARE(cgcs, (QStringList{good, swapped}));
  for (int row = 0; row < 2; ++row) {
    selectRow(panel->grid(), row);
    // Read from the selected row before the form opens, so each pass of the loop compares the form
    // with its own record, whichever of the two comes first.
    const QString stored = panel->dataModule().currentRow().value("cgc").toString();
    QVERIFY(whileModal<EditForm>([&] { click(panel.get(), "BtAlterar"); },
                                 [&](EditForm* form) {
                                   auto* cgc = child<CnpjField>(form, "EdCgc");
                                   QCOMPARE(cgc->text(), stored);
                                   // Here nobody types or leaves the field, so the mark must also
                                   // be set when a stored number is loaded.
                                   QCOMPARE(cgc->validityMark()->isVisible(), stored == swapped);
                                 }));
  }

  // Found by its letters; the old numbers' condition finds nothing.
  db::DataModule& module = panel->dataModule();
  // refreshList returns the number of rows found. The condition is added to the panel's own
  // filter, and since it ends in "-05" it leaves out the swapped number, which has the same
  // letters.
  QCOMPARE(module.refreshList(
               panel->filter() + RegisterListPanel::containsCondition(cgcColumn, "QAM.WBM/WD01-05"),
               panel->order()),
           1);
  QCOMPARE(testsupport::listed(*panel, "nome"), QStringList{"ALFA NOVA"});
  QCOMPARE(module.refreshList(
               panel->filter() + RegisterListPanel::containsCondition(cgcColumn, "/0001-"),
               panel->order()),
           0);
  if (!printsCgc) return;
  // The search above left the list empty, and the listings print what is listed. This wider
  // condition fits both numbers and brings them back.
  QCOMPARE(
      module.refreshList(panel->filter() + RegisterListPanel::containsCondition(cgcColumn, "QAM"),
                         panel->order()),
      2);
  // Printed whole in both listings of the list.
  for (const char* button : {"BtListagem", "BtListagem_Res"}) {
    // The counter runs on over both buttons, so each one is measured against its value before the
    // click.
    const int before = station_->dialogs.previews;
    click(panel.get(), button);
    QCOMPARE(station_->dialogs.previews, before + 1);
    QStringList printed;
    for (const print::Page& page : station_->dialogs.lastPreview.pages)
      for (const print::TextItem* t : page.textItems()) {
        // Headings, names and other texts of the page are skipped. Just items that are exactly one
        // of the numbers count, so a number cut short in the text itself would be missing from the
        // final comparison.
        if (t->text != good && t->text != swapped) continue;
        printed << t->text;
        // The item can hold the full text and still be cut on paper, so its width in its own font
        // must fit the rectangle it is printed in.
        QVERIFY2(print::textWidthMm(t->text, t->font) <= t->rect.width(),
                 qPrintable(QString("%1 cut in %2: %3 mm in %4 mm")
                                .arg(t->text, button)
                                .arg(print::textWidthMm(t->text, t->font))
                                .arg(t->rect.width())));
      }
    printed.sort();
    // Compared as a whole list, so each number must be printed exactly once in each listing.
    QCOMPARE(printed, (QStringList{good, swapped}));
  }
}

// Supplies main() with a QApplication and runs the private slots as tests. The class is declared
// in a .cpp file, so its moc output has to be included below for the Q_OBJECT parts to be linked
// in.
QTEST_MAIN(TstRegisters)
#include "tst_registers.moc"
