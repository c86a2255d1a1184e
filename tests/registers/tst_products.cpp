// The products register and the bulk price update, driven by clicks and keys on a real
// database.
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "registers/TDmCategorias.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TFAtualiza_Preco_Produto.h"
#include "registers/TFCad_Produtos.h"
#include "registers/TFrProdutos.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/TestStation.h"
#include "ui/LookupChooser.h"
#include "ui/NumberField.h"
#include "ui/TextField.h"

using namespace testsupport;
using Button = DialogService::Button;

namespace {

// Left blocking nothing: the product can still be saved after this text appears. repeatedCode also
// uses it as the marker of the rows where a warning is expected.
const QString kRepeated = "Código digitado já existente.";
const QString kSaved = "Produto cadastrado com sucesso.";

LookupChooser* lookup(QObject* parent, const QString& name) {
  return child<LookupChooser>(parent, name);
}
NumberField* number(QObject* parent, const QString& name) {
  return child<NumberField>(parent, name);
}

// Focus changes reach a window only while it is active.
void activate(QWidget* window) {
  // Without an active window the focus-out handling of a field would not run, and the checks made
  // on leaving a field would stay silent. A timeout only prints a warning here, so the cause shows
  // up in the log ahead of whatever focus comparison fails later.
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) qWarning("the window did not become active");
}

}  // namespace

// Tests the product form, the list panel and the price dialog against a database made anew for
// each data row. A test writes its products with SQL, opens the panel on them, drives a form
// through whileInserting or whileAltering, and then compares three things: the dialogs the station
// recorded, the rows in the database and the rows in the list. Products go in before openPanel.
// The panel lives on the station's application, so it must not outlast the station.
class TstProducts : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;
  std::unique_ptr<TFrProdutos> panel_;

  // Writes a product with a key chosen by the test, past the form and its checks. The texts go
  // into the statement as they are, so a caller doubles an apostrophe itself, as in "BUCHA
  // D''AGUA". Each arg() fills the lowest marker left, so the calls must keep the order of the
  // numbers; code and description fill %4 and %5 in one step.
  void product(int key, int company, int category, const QString& code, double wholesale,
               double retail, const QString& description = "PRODUTO", double commission = 0) {
    station_->run(QString("insert into produtos (cod_produto, cod_representada, cod_categoria, "
                          "codigo, descricao, preco, preco_varejo, comissao) "
                          "values (%1, %2, %3, '%4', '%5', %6, %7, %8)")
                      .arg(key)
                      .arg(company)
                      .arg(category)
                      .arg(code, description)
                      .arg(wholesale)
                      .arg(retail)
                      .arg(commission));
  }
  void openPanel() {
    panel_ = makePanel<TFrProdutos>(station_->app(), "FrProdutos");
    QVERIFY(panel_);
  }
  QStringList listedCodes() { return listed(*panel_, "codigo"); }
  // Wholesale and retail price of each product, "key:preco:preco_varejo", by key.
  QStringList prices() {
    // Prices are turned into whole cents so that they compare as plain text, with no decimal sign
    // or rounding of doubles involved: 105.50 becomes 10550.
    return strings(
        station_->column("select cod_produto || ':' || cast(preco * 100 as integer) || ':' || "
                         "cast(preco_varejo * 100 as integer) from produtos order by cod_produto"));
  }
  void whileInserting(const std::function<void(TFCad_Produtos*)>& step) {
    QVERIFY(whileModal<TFCad_Produtos>([&] { click(panel_.get(), "BtInserir"); }, step));
  }
  // The row counts from 0 in the order the list shows, and it has to be selected before the click
  // because the alter button works on the current row.
  void whileAltering(int row, const std::function<void(TFCad_Produtos*)>& step) {
    selectRow(panel_->grid(), row);
    QVERIFY(whileModal<TFCad_Produtos>([&] { click(panel_.get(), "BtAlterar"); }, step));
  }

 private slots:
  // Qt Test calls this before every data row, not just once per test function, so no row sees the
  // products or dialogs of another.
  void init() {
    station_ = std::make_unique<TestStation>();
    // Keys 1 and 2 from the generators, as the forms would give them.
    station_->run("insert into representadas (nome, comissao) values ('ALFA', 5)");
    // The two companies have different commissions, 5 and 7.5, so a test can tell from the number
    // alone which company a proposed commission came from.
    station_->run("insert into representadas (nome, comissao) values ('BETA', 7.5)");
    station_->run("insert into categorias (nome) values ('FERRAGENS')");
    station_->run("insert into categorias (nome) values ('TINTAS')");
    // The lookups were read when the station started, before these inserts; without reading them
    // again the keys 1 and 2 could not be chosen in the forms.
    station_->app().representadas()->reopenLookups();
    station_->app().categorias()->reopenLookups();
  }
  void cleanup() {
    // The panel goes first because it was built from the station's application and still uses its
    // data.
    panel_.reset();
    station_.reset();
  }

  void confirmChecks_data();
  void confirmChecks();
  void repeatedCode_data();
  void repeatedCode();
  void commissionProposed_data();
  void commissionProposed();
  void listFilters_data();
  void listFilters();
  void deleteProduct_data();
  void deleteProduct();
  void priceUpdate_data();
  void priceUpdate();
  void tabOrder();
};

// A key of -1 stands for nothing chosen. Each row satisfies one more check than the row before it,
// so the message it expects also proves the order of the checks. Code and description are given as
// spaces in their rows, which must count as missing.
void TstProducts::confirmChecks_data() {
  QTest::addColumn<int>("company");
  QTest::addColumn<int>("category");
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("description");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("focus");
  QTest::newRow("sem representada") << -1 << -1 << ""
                                    << ""
                                    << "Você deve informar a representada do produto."
                                    << "EdRepresentada";
  QTest::newRow("sem categoria") << 1 << -1 << ""
                                 << ""
                                 << "Você deve informar a categoria do produto."
                                 << "EdCategoria";
  QTest::newRow("código em branco") << 1 << 2 << "   "
                                    << ""
                                    << "Você deve especificar o código do produto."
                                    << "EdCodigo";
  QTest::newRow("sem descrição") << 1 << 2 << "P1"
                                 << " "
                                 << "Você deve informar a descrição do produto."
                                 << "EdDescricao";
  // Typed in lower case on purpose: the stored row is expected as P1 and PARAFUSO. After saving,
  // the focus is back on the first field.
  QTest::newRow("aceito") << 1 << 2 << "p1"
                          << "parafuso" << kSaved << "EdRepresentada";
}

// The four checks in their order; an accepted product is written with every field and the
// form is ready for the next one.
void TstProducts::confirmChecks() {
  QFETCH(int, company);
  QFETCH(int, category);
  QFETCH(QString, code);
  QFETCH(QString, description);
  QFETCH(QString, message);
  QFETCH(QString, focus);
  openPanel();
  whileInserting([&](TFCad_Produtos* form) {
    QCOMPARE(form->windowTitle(), QString("Cadastro de Produtos"));
    // The starting focus is checked before any field is touched, since the steps below may move
    // it.
    QCOMPARE(form->focusWidget()->objectName(), QString("EdRepresentada"));
    lookup(form, "EdRepresentada")->setKey(company);
    lookup(form, "EdCategoria")->setKey(category);
    type(form, "EdCodigo", code);
    type(form, "EdCodigo_Barra", "789");
    type(form, "EdDescricao", description);
    type(form, "EdUnidade", "pc");
    type(form, "EdMedidas", "10x20");
    number(form, "EdPreco")->setValue(12.5);
    number(form, "EdPreco_Varejo")->setValue(20);
    number(form, "EdEmbalagem")->setValue(6);
    number(form, "EdIpi")->setValue(10);
    number(form, "EdComissao_Vendedor")->setValue(2);
    click(form, "Btconfirma");
    // The list must hold exactly one text: a refused confirm stops at its first failing check,
    // even when later fields are missing too, as in the first row.
    QCOMPARE(station_->dialogs.texts(), QStringList{message});
    QCOMPARE(form->focusWidget()->objectName(), focus);
    QVERIFY(form->isVisible());
    if (message == kSaved) {
      // The saved form is emptied, not just left open: no company, no code, and a blank price
      // instead of a zero.
      QCOMPARE(lookup(form, "EdRepresentada")->key(), -1);
      QCOMPARE(text(form, "EdCodigo"), QString());
      QCOMPARE(text(form, "EdPreco"), QString());
      QCOMPARE(form->Codigo_Atual(), -1);
    }
  });
  // Joins the whole product into one text, so one comparison covers every column; in SQL a null in
  // any of them makes the whole text null and the comparison fail. The wholesale price is
  // multiplied by 10 to keep its decimal, 12.5 giving 125. The commission of 5 was never typed: it
  // comes from choosing company 1, ALFA.
  const QStringList rows = strings(station_->column(
      "select cod_representada || '|' || cod_categoria || '|' || codigo || '|' || codigo_barra || "
      "'|' || descricao || '|' || unidade || '|' || medidas || '|' || cast(preco * 10 as integer) "
      "|| '|' || cast(preco_varejo as integer) || '|' || cast(embalagem as integer) || '|' || "
      "cast(ipi as integer) || '|' || cast(comissao as integer) || '|' || "
      "cast(comissao_vendedor as integer) from produtos"));
  if (message == kSaved)
    QCOMPARE(rows, QStringList{"1|2|P1|789|PARAFUSO|PC|10X20|125|20|6|10|5|2"});
  else
    QCOMPARE(rows, QStringList{});
}

void TstProducts::repeatedCode_data() {
  QTest::addColumn<bool>("alter");
  QTest::addColumn<int>("company");
  QTest::addColumn<QString>("code");
  QTest::addColumn<QStringList>("messages");
  // Clicking the confirm button leaves the code field once more: warned again, then saved.
  QTest::newRow("mesma representada")
      << false << 1 << "A-1" << QStringList{kRepeated, kRepeated, kSaved};
  // A code is repeated only within one company, so company 2 may use A-1 without a warning.
  QTest::newRow("outra representada") << false << 2 << "A-1" << QStringList{kSaved};
  QTest::newRow("código novo") << false << 1 << "A-2" << QStringList{kSaved};
  // The apostrophe has to survive both the search for a repeated code and the insert.
  QTest::newRow("código com aspa") << false << 1 << "A'1" << QStringList{kSaved};
  // With no company there is nothing to compare the code with, so leaving the field stays silent.
  // The step ends there and nothing is saved.
  QTest::newRow("sem representada ainda") << false << -1 << "A-1" << QStringList{};
  // Altering gives no warning for a code that product 10 already has, and the save itself shows no
  // message either, unlike an insert.
  QTest::newRow("alteração não avisa") << true << 1 << "A-1" << QStringList{};
}

// Leaving the code field while inserting warns about a code the company already has; the
// product is saved all the same.
void TstProducts::repeatedCode() {
  QFETCH(bool, alter);
  QFETCH(int, company);
  QFETCH(QString, code);
  QFETCH(QStringList, messages);
  product(10, 1, 1, "A-1", 1, 1);
  product(11, 1, 1, "B-1", 1, 1);
  openPanel();
  const auto step = [&](TFCad_Produtos* form) {
    activate(form);
    // The company is set before the code because the warning depends on both, and it is looked for
    // at the moment the code field loses the focus.
    lookup(form, "EdRepresentada")->setKey(company);
    auto* field = child<QLineEdit>(form, "EdCodigo");
    field->setFocus(Qt::OtherFocusReason);
    type(form, "EdCodigo", code);
    QTest::keyClick(field, Qt::Key_Tab);
    // value(0) gives an empty string for an empty list, so the rows that expect no message at all
    // take the other branch.
    if (messages.value(0) == kRepeated) {
      QCOMPARE(station_->dialogs.texts(), QStringList{kRepeated});
      QCOMPARE(form->focusWidget(), field);  // back on the code
    } else {
      QCOMPARE(station_->dialogs.texts(), QStringList{});
      QVERIFY(form->focusWidget() != field);
    }
    if (company == -1) return;
    lookup(form, "EdCategoria")->setKey(1);
    type(form, "EdDescricao", "outro");
    click(form, "Btconfirma");
  };
  if (alter)
    whileAltering(1, step);  // B-1, given A-1
  else
    whileInserting(step);
  QCOMPARE(station_->dialogs.texts(), messages);
  // An alteration adds no product and the row without a company never confirms, so the two
  // products stay alone. All other rows add a third, including the one that was warned twice.
  const int expected = alter || company == -1 ? 2 : 3;
  QCOMPARE(station_->column("select cod_produto from produtos").size(), expected);
}

void TstProducts::commissionProposed_data() {
  QTest::addColumn<bool>("alter");
  QTest::addColumn<QString>("change");  // lookup changed after loading
  QTest::addColumn<int>("newKey");
  QTest::addColumn<QString>("shownBefore");
  QTest::addColumn<QString>("shownAfter");
  // Choosing BETA while inserting fills the blank field with that company's 7.5, shown with a
  // comma and two decimals.
  QTest::newRow("inclusão: escolher a representada") << false << "EdRepresentada" << 2 << ""
                                                     << "7,50";
  // Product 10 has a commission of 3 while its company has 5. Loading it must show 3, so filling
  // the lookups from the record may not count as choosing a company.
  QTest::newRow("alteração: a própria comissão") << true << "" << -1 << "3,00"
                                                 << "3,00";
  // Changing only the category proposes the company's commission again: the product's own 3 gives
  // way to the 5 of ALFA, which is still the company chosen.
  QTest::newRow("alteração: outra categoria") << true << "EdCategoria" << 2 << "3,00"
                                              << "5,00";
  QTest::newRow("alteração: outra representada") << true << "EdRepresentada" << 2 << "3,00"
                                                 << "7,50";
}

void TstProducts::commissionProposed() {
  QFETCH(bool, alter);
  QFETCH(QString, change);
  QFETCH(int, newKey);
  QFETCH(QString, shownBefore);
  QFETCH(QString, shownAfter);
  product(10, 1, 1, "A-1", 1, 1, "P", 3);
  openPanel();
  const auto step = [&](TFCad_Produtos* form) {
    QCOMPARE(text(form, "EdComissao"), shownBefore);
    if (!change.isEmpty()) lookup(form, change)->setKey(newKey);
    QCOMPARE(text(form, "EdComissao"), shownAfter);
    // Only the alteration is confirmed; the insert has just a company and would be refused for its
    // missing category.
    if (alter) click(form, "Btconfirma");
  };
  if (alter)
    whileAltering(0, step);
  else
    whileInserting(step);
  if (alter)
    QCOMPARE(station_->scalar("select comissao from produtos").toDouble(),
             QString(shownAfter).replace(',', '.').toDouble());
}

void TstProducts::listFilters_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("order");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("início") << ""
                          << ""
                          << "" << QStringList{"A1", "B2", "C3"};
  QTest::newRow("representada") << "EdRepresentada"
                                << "2"
                                << "" << QStringList{"B2"};
  QTest::newRow("categoria") << "EdCategoria"
                             << "2"
                             << "" << QStringList{"B2", "C3"};
  // The code is matched anywhere inside, not from its start: 3 finds C3.
  QTest::newRow("código") << "EdCodigo"
                          << "3"
                          << "" << QStringList{"C3"};
  QTest::newRow("descrição") << "EdDescricao"
                             << "PARA"
                             << "" << QStringList{"A1", "C3"};
  QTest::newRow("descrição com aspa") << "EdDescricao"
                                      << "D'"
                                      << "" << QStringList{"B2"};
  // By description the order is BUCHA, PARAFUSO C, PARAFUSO Z, which differs from the order by
  // code, so the row cannot pass with the default order.
  QTest::newRow("ordem por descrição") << ""
                                       << ""
                                       << "RbDescricao" << QStringList{"B2", "C3", "A1"};
  QTest::newRow("ordem por representada") << ""
                                          << ""
                                          << "RbRepresentada" << QStringList{"A1", "C3", "B2"};
}

// A product whose company is gone is never listed.
void TstProducts::listFilters() {
  QFETCH(QString, field);
  QFETCH(QString, value);
  QFETCH(QString, order);
  QFETCH(QStringList, expected);
  product(1, 1, 1, "A1", 1, 1, "PARAFUSO Z");
  product(2, 2, 2, "B2", 1, 1, "BUCHA D''AGUA");
  product(3, 1, 2, "C3", 1, 1, "PARAFUSO C");
  // Company 99 does not exist. The product would otherwise match the filters for category 2, for
  // code 3 and for PARA, so those rows also prove that it stays hidden while a filter is on.
  product(4, 99, 2, "D3", 1, 1, "PARAFUSO ORFAO");
  openPanel();
  // "EdCat" is spelled out this far because "EdC" would also take in EdCodigo, a text field. A
  // lookup filters as soon as its key is set, while a text is applied by Enter.
  if (field.startsWith("EdR") || field.startsWith("EdCat")) {
    lookup(panel_.get(), field)->setKey(value.toInt());
  } else if (!field.isEmpty()) {
    auto* edit = child<QLineEdit>(panel_.get(), field);
    edit->setText(value);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  if (!order.isEmpty()) child<QRadioButton>(panel_.get(), order)->setChecked(true);
  QCOMPARE(listedCodes(), expected);
  // The total counts the rows that pass the filter, not the products in the table.
  QCOMPARE(text(panel_.get(), "LbTotal"), QString::number(expected.size()));
}

void TstProducts::deleteProduct_data() {
  QTest::addColumn<bool>("ordered");
  QTest::addColumn<Button>("answer");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<int>("left");
  const QString ask = "Você realmente deseja excluir este produto?";
  // The refusal comes in place of the question, so the Yes queued for this row is never asked for
  // and both products remain.
  QTest::newRow("em pedido") << true << Button::Yes
                             << QStringList{"Você não pode excluir este produto pois ele está "
                                            "associado a um pedido."}
                             << 2;
  QTest::newRow("sim") << false << Button::Yes << QStringList{ask} << 1;
  QTest::newRow("não") << false << Button::No << QStringList{ask} << 2;
}

void TstProducts::deleteProduct() {
  QFETCH(bool, ordered);
  QFETCH(Button, answer);
  QFETCH(QStringList, messages);
  QFETCH(int, left);
  product(10, 1, 1, "A1", 1, 1);
  product(11, 1, 1, "B1", 1, 1);
  if (ordered)
    station_->run("insert into items_pedidos (cod_pedido, micro, cod_produto) values (1, '1', 10)");
  openPanel();
  selectRow(panel_->grid(), 0);
  // The answer is queued before the click because the question is answered while the click is
  // still being handled.
  station_->dialogs.answers << answer;
  click(panel_.get(), "BtExcluir");
  QCOMPARE(station_->dialogs.texts(), messages);
  QCOMPARE(station_->column("select cod_produto from produtos").size(), left);
  QCOMPARE(listedCodes().size(), left);
}

void TstProducts::priceUpdate_data() {
  QTest::addColumn<QString>("percentage");  // typed
  QTest::addColumn<bool>("retail");
  QTest::addColumn<bool>("wholesale");
  QTest::addColumn<int>("company");
  QTest::addColumn<int>("category");
  QTest::addColumn<QList<Button>>("answers");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QStringList>("prices");  // key:wholesale:retail, in cents
  const QString none = "Você deve informar pelo menos um preço a ser alterado.";
  // arg() replaces only %1 and leaves the last percent sign, giving for example "-10,00%".
  const QString ask = "Você realmente deseja alterar o preço dos produtos em %1%?";
  const QString sure =
      "Esta operação irá alterar o preço de todos os produtos da categoria e/ou representada "
      "escolhida. Você realmente deseja continuar?";
  const QString done = "Preços atualizados com sucesso";
  const QStringList before = {"-3:20000:10000", "1:20000:10000", "2:10000:20000", "3:10000:10000"};
  const QList<Button> yes = {Button::Yes, Button::Yes};
  // Product 1 goes from 200.00 and 100.00 to 180.00 and 90.00. Product -3 keeps its prices
  // although no filter leaves it out.
  QTest::newRow("-10% nos dois, todos")
      << "-10" << true << true << -1 << -1 << yes << QStringList{ask.arg("-10,00"), sure, done}
      << QStringList{"-3:20000:10000", "1:18000:9000", "2:9000:18000", "3:9000:9000"};
  // Company 1 has products 1 and 3, whose wholesale prices become 211.00 and 105.50; product 2
  // belongs to company 2, and the retail prices stay.
  QTest::newRow("5,5% atacado da representada")
      << "5,5" << false << true << 1 << -1 << yes << QStringList{ask.arg("5,50"), sure, done}
      << QStringList{"-3:20000:10000", "1:21100:10000", "2:10000:20000", "3:10550:10000"};
  QTest::newRow("5,5% varejo da categoria")
      << "5,5" << true << false << -1 << 2 << yes << QStringList{ask.arg("5,50"), sure, done}
      << QStringList{"-3:20000:10000", "1:20000:10000", "2:10000:21100", "3:10000:10550"};
  // Refused when the field is left and again on confirming, before any question.
  const QString pointForComma =
      "O campo \"Atualizar (%)\" recebeu \"5.5\", que não é um número. Digite só algarismos, "
      "com ponto entre os milhares e vírgula antes dos decimais, como em 1.234,56.";
  QTest::newRow("5.5: o ponto separa milhares")
      << "5.5" << true << false << -1 << 2 << yes << QStringList{pointForComma, pointForComma}
      << before;
  const QString tooMuch =
      "O campo \"Atualizar (%)\" aceita valores de -100,00 a 1.000,00; o valor informado é "
      "\"1.500\". Corrija-o e tente novamente.";
  // The point separates thousands, so this is read as 1500, above the limit of 1000. The queued
  // answers stay unused, as no question is reached.
  QTest::newRow("acima de 1.000%")
      << "1.500" << true << true << -1 << -1 << yes << QStringList{tooMuch, tooMuch} << before;
  // The two filters are combined with "and": product 1 has the company but not the category,
  // product 2 the reverse, and only product 3 has both.
  QTest::newRow("representada e categoria")
      << "10" << true << true << 1 << 2 << yes << QStringList{ask.arg("10,00"), sure, done}
      << QStringList{"-3:20000:10000", "1:20000:10000", "2:10000:20000", "3:11000:11000"};
  QTest::newRow("0% pergunta e não muda") << "0" << true << true << -1 << -1 << yes
                                          << QStringList{ask.arg("0,00"), sure, done} << before;
  QTest::newRow("nenhum preço") << "10" << false << false << -1 << -1 << yes << QStringList{none}
                                << before;
  QTest::newRow("não na primeira") << "10" << true << true << -1 << -1 << QList<Button>{Button::No}
                                   << QStringList{ask.arg("10,00")} << before;
  QTest::newRow("não na segunda") << "10" << true << true << -1 << -1
                                  << QList<Button>{Button::Yes, Button::No}
                                  << QStringList{ask.arg("10,00"), sure} << before;
}

// The bulk update changes the chosen prices of the chosen products by the percentage, in one
// statement, never product -3; the list shows the new prices.
void TstProducts::priceUpdate() {
  QFETCH(QString, percentage);
  QFETCH(bool, retail);
  QFETCH(bool, wholesale);
  QFETCH(int, company);
  QFETCH(int, category);
  QFETCH(QList<Button>, answers);
  QFETCH(QStringList, messages);
  QFETCH(QStringList, prices);
  // Given company 1 and category 2 so that it matches every filter used in the rows; only its key
  // can be what keeps its prices unchanged.
  product(-3, 1, 2, "LIVRE", 200, 100);
  product(1, 1, 1, "A1", 200, 100);
  product(2, 2, 2, "B2", 100, 200);
  product(3, 1, 2, "C3", 100, 100);
  openPanel();
  for (const DialogService::Button b : answers) station_->dialogs.answers << b;
  const bool applied = messages.last() == "Preços atualizados com sucesso";
  QVERIFY(whileModal<TFAtualiza_Preco_Produto>(
      [&] { click(panel_.get(), "BtAtualizar_Precos"); },
      [&](TFAtualiza_Preco_Produto* dialog) {
        QCOMPARE(dialog->windowTitle(), QString("Atualizar Preço do Produto"));
        QCOMPARE(dialog->focusWidget()->objectName(), QString("EdRepresentada"));
        lookup(dialog, "EdRepresentada")->setKey(company);
        lookup(dialog, "EdCategoria")->setKey(category);
        child<QCheckBox>(dialog, "CbPreco_Varejo")->setChecked(retail);
        child<QCheckBox>(dialog, "CbPreco_Atacado")->setChecked(wholesale);
        auto* field = number(dialog, "EdPercentual");
        field->setFocus(Qt::OtherFocusReason);
        activate(dialog);
        // The focus is set again because activating the window may have moved it, and leaving the
        // field with Tab only has an effect if the field had the focus. The percentage is typed
        // key by key, since setValue() would skip the reading of texts such as "5.5".
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(field, percentage);
        QTest::keyClick(field, Qt::Key_Tab);  // leaving the field shows the number in full
        click(dialog, "BtConfirma");
        // The dialog closes only after the prices were changed; a refused value or a No leaves it
        // open for another try.
        QCOMPARE(dialog->isVisible(), !applied);
      }));
  QCOMPARE(station_->dialogs.texts(), messages);
  // The local variable prices, fetched from the data row, hides the method of the same name, hence
  // this->.
  QCOMPARE(this->prices(), prices);
  if (applied) {
    // Product 3 is the last entry of the expected list, so its retail price is the third part of
    // that entry: "3:10000:10550" gives 10550. It is read through the panel to prove that the list
    // was loaded again, not just the table changed.
    QVERIFY(chooseRow(*panel_, "cod_produto", 3));
    QCOMPARE(panel_->dataModule().currentRow().value("preco_varejo").toDouble() * 100,
             prices.last().section(':', 2).toDouble());
  }
  // Opened again, the dialog starts empty.
  QVERIFY(whileModal<TFAtualiza_Preco_Produto>(
      [&] { click(panel_.get(), "BtAtualizar_Precos"); },
      [&](TFAtualiza_Preco_Produto* dialog) {
        QCOMPARE(lookup(dialog, "EdRepresentada")->key(), -1);
        QVERIFY(!child<QCheckBox>(dialog, "CbPreco_Atacado")->isChecked());
        QCOMPARE(text(dialog, "EdPercentual"), QString());
      }));
}

// Every field in its tab order; text upper case, commissions kept within 0 to 100 and the
// other numbers unbounded.
void TstProducts::tabOrder() {
  TFCad_Produtos form(station_->app().registerContext());
  QStringList chain;
  QWidget* first = child<QWidget>(&form, "EdRepresentada");
  // The focus chain is a ring, so the walk ends when it comes back to the first field. It also
  // passes through buttons and inner widgets, which the name prefix and the tab policy filter out.
  for (QWidget* w = first; w;) {
    if (w->objectName().startsWith("Ed") && (w->focusPolicy() & Qt::TabFocus))
      chain << w->objectName();
    w = w->nextInFocusChain();
    if (w == first) break;
  }
  QCOMPARE(chain, (QStringList{"EdRepresentada", "EdCategoria", "EdCodigo", "EdCodigo_Barra",
                               "EdDescricao", "EdUnidade", "EdMedidas", "EdPreco", "EdPreco_Varejo",
                               "EdEmbalagem", "EdIpi", "EdComissao", "EdComissao_Vendedor"}));
  for (const QString& name : chain) {
    if (auto* field = qobject_cast<TextField*>(child<QWidget>(&form, name)))
      QCOMPARE(field->charCase(), TextField::CharCase::Upper);
    if (auto* field = qobject_cast<NumberField*>(child<QWidget>(&form, name))) {
      // Prices as far as the receipts and reports add up, a package below a million units,
      // IPI up to the table's highest rate, commissions as percentages.
      const QMap<QString, double> largest{
          {"EdPreco", 9999999.99},    {"EdPreco_Varejo", 9999999.99},
          {"EdEmbalagem", 999999.99}, {"EdIpi", 300},
          {"EdComissao", 100},        {"EdComissao_Vendedor", 100}};
      QVERIFY(field->hasRange());
      QCOMPARE(field->minimum(), 0.0);
      // A name absent from the map yields 0, so a number field added to the form fails here until
      // its limit is entered above.
      QCOMPARE(field->maximum(), largest.value(name));
    }
  }
  // Negative percentages for the price update, down to a price of nothing.
  TFAtualiza_Preco_Produto prices(station_->app().registerContext());
  QCOMPARE(child<NumberField>(&prices, "EdPercentual")->minimum(), -100.0);
}

QTEST_MAIN(TstProducts)
#include "tst_products.moc"
