// The listing buttons of the register panels, clicked on the real panels of a started station:
// each shows its own listing of what the panel lists, an empty list shows nothing, and the
// products listing puts the panel in company order first.
#include <QRadioButton>
#include <QTest>

#include "reports/TQrProdutos.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/TestStation.h"
#include "ui/LookupChooser.h"

using namespace testsupport;

namespace {

// Listing changes nothing: a notebook prints as the office does.
const QStringList kOnNotebookToo = {"clientes", "vendedores reduzida", "produtos"};

// Each listing button: its panel, the listing's title and a record the listing prints.
void addButtonRows(bool withNotebook) {
  QTest::addColumn<QString>("slot");
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("notebook");
  const auto add = [withNotebook](const char* tag, const char* slot, const char* button,
                                  const char* title, const char* name) {
    QTest::newRow(tag) << slot << button << title << name << false;
    if (withNotebook && kOnNotebookToo.contains(tag))
      QTest::addRow("%s no notebook", tag) << slot << button << title << name << true;
  };
  add("clientes", "FrClientes", "BtListagem", "Listagem de Clientes", "BETA MERCADO");
  add("clientes reduzida", "FrClientes", "BtListagem_Res", "Listagem Resumida de Clientes",
      "BETA MERCADO");
  add("vendedores", "FrVendedores", "BtListagem", "Listagem de Vendedores e seus Clientes",
      "ALFA COMERCIO");
  add("vendedores reduzida", "FrVendedores", "BtListagem_Res",
      "Listagem Reduzida dos Vendedores e seus Clientes", "ALFA COMERCIO");
  add("representadas", "FrRepresentadas", "BtListagem", "Listagem de Representadas", "BRAVO");
  add("representadas reduzida", "FrRepresentadas", "BtListagem_Res",
      "Listagem Resumida de Representadas", "BRAVO");
  add("transportadoras", "FrTransportadoras", "BtListagem", "Listagem de Transportadoras", "LENTA");
  add("transportadoras reduzida", "FrTransportadoras", "BtListagem_Res",
      "Listagem Resumida de Transportadoras", "LENTA");
  add("produtos", "FrProdutos", "BtListagem", "Lista de Produtos - ACME", "MARTELO");
}

}  // namespace

class TstListingButtons : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;

  // Two of each register, every client with a seller; products of two companies in two
  // categories.
  void seed() {
    for (const char* sql : {
             "insert into vendedores (cod_vendedor, nome) values (1, 'ANA VENDAS')",
             "insert into vendedores (cod_vendedor, nome) values (2, 'BRUNO VENDAS')",
             "insert into clientes (cod_cliente, nome, cod_vendedor, status) "
             "values (1, 'ALFA COMERCIO', 1, 'ATIVO')",
             "insert into clientes (cod_cliente, nome, cod_vendedor, status) "
             "values (2, 'BETA MERCADO', 2, 'ATIVO')",
             "insert into representadas (cod_representada, nome) values (1, 'ACME')",
             "insert into representadas (cod_representada, nome) values (2, 'BRAVO')",
             "insert into transportadoras (cod_transportadora, nome) values (1, 'TRANS RAPIDO')",
             "insert into transportadoras (cod_transportadora, nome) values (2, 'LENTA')",
             "insert into categorias (cod_categoria, nome) values (1, 'FERRAMENTAS')",
             "insert into categorias (cod_categoria, nome) values (2, 'TINTAS')",
         })
      station_->run(sql);
    // Code order differs from company order in each category: BRAVO's B-1 and B-2 come first.
    const char* products[][4] = {{"1", "C-1", "MARTELO", "1"},
                                 {"1", "D-2", "VERNIZ", "2"},
                                 {"2", "B-1", "SERROTE", "1"},
                                 {"2", "B-2", "ESMALTE", "2"}};
    for (const auto& [company, code, description, category] : products)
      station_->run(QString("insert into produtos (cod_representada, codigo, descricao, "
                            "cod_categoria) values (%1, '%2', '%3', %4)")
                        .arg(company, code, description, category));
  }

  // Every text the listing printed, page after page.
  static QStringList printed(const print::PageModel& model) {
    QStringList texts;
    for (const print::Page& page : model.pages) texts += page.texts();
    return texts;
  }
  static QStringList titlesOf(const print::PageModel& model) {
    QStringList texts;
    for (const print::Page& page : model.pages) texts += page.textsOf("LbTitulo");
    return texts;
  }

 private slots:
  void init() { station_ = std::make_unique<TestStation>(); }
  void cleanup() { station_.reset(); }

  void listingOfTheList_data() { addButtonRows(true); }
  void listingOfTheList() {
    QFETCH(QString, slot);
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QFETCH(bool, notebook);
    if (notebook) {
      station_.reset();
      station_ = std::make_unique<TestStation>(StationOptions().withKind(StationKind::Notebook));
    }
    seed();
    auto panel = makePanel<RegisterListPanel>(station_->app(), slot);
    QVERIFY(panel);
    QVERIFY(child<QAbstractButton>(panel.get(), button)->isEnabled());

    click(panel.get(), button);
    QCOMPARE(station_->dialogs.previews, 1);
    QCOMPARE(titlesOf(station_->dialogs.lastPreview).value(0), title);
    QVERIFY2(printed(station_->dialogs.lastPreview).contains(name), qPrintable(name));
    QVERIFY(station_->dialogs.shown.isEmpty());
  }

  void emptyListShowsNothing_data() { addButtonRows(false); }
  void emptyListShowsNothing() {
    QFETCH(QString, slot);
    QFETCH(QString, button);
    auto panel = makePanel<RegisterListPanel>(station_->app(), slot);
    QVERIFY(panel);
    QCOMPARE(panel->total(), 0);
    const QString order = panel->order();

    click(panel.get(), button);
    QCOMPARE(station_->dialogs.previews, 0);
    QVERIFY(station_->dialogs.shown.isEmpty());
    QCOMPARE(panel->order(), order);  // the products panel keeps its order too
  }

  // The products listing after a filter by category: the panel in company order with its
  // filter kept, one page per company with only that category's products.
  void productsByCategory_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("codes");  // the panel's, afterwards; the listing's too
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("ferramentas") << 1 << QStringList{"C-1", "B-1"}
                                 << QStringList{"Lista de Produtos - ACME",
                                                "Lista de Produtos - BRAVO"};
    QTest::newRow("tintas") << 2 << QStringList{"D-2", "B-2"}
                            << QStringList{"Lista de Produtos - ACME", "Lista de Produtos - BRAVO"};
  }
  void productsByCategory() {
    QFETCH(int, category);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, titles);
    seed();
    auto panel = makePanel<RegisterListPanel>(station_->app(), "FrProdutos");
    QVERIFY(panel);
    child<LookupChooser>(panel.get(), "EdCategoria")->setKey(category);
    const QString filter = panel->filter();
    QVERIFY(filter.contains("cod_categoria"));
    QVERIFY(!child<QRadioButton>(panel.get(), "RbRepresentada")->isChecked());

    click(panel.get(), "BtListagem");
    QCOMPARE(station_->dialogs.previews, 1);

    QVERIFY(child<QRadioButton>(panel.get(), "RbRepresentada")->isChecked());
    QCOMPARE(panel->order(), QStringLiteral("order by r.nome, p.codigo, p.descricao"));
    QCOMPARE(panel->filter(), filter);
    QCOMPARE(listed(*panel, "codigo"), codes);
    QCOMPARE(titlesOf(station_->dialogs.lastPreview), titles);
    QStringList printedCodes;
    for (const print::Page& page : station_->dialogs.lastPreview.pages)
      printedCodes += page.textsOf("Qrcodigo");
    QCOMPARE(printedCodes, codes);
  }
};

QTEST_MAIN(TstListingButtons)
#include "tst_listing_buttons.moc"
