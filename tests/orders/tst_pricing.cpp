// Item prices, discount texts, order totals and commissions, and the order identification
// texts: on their own and through the data modules on a real database.
#include <QTemporaryDir>
#include <QTest>

#include "db/Format.h"
#include "db/Query.h"
#include "orders/Pricing.h"
#include "orders/TDmItems_Pedidos.h"
#include "orders/TDmPedidos.h"
#include "registers/TDmClientes.h"
#include "support/TestDatabase.h"

namespace {

// Fills the fixed five places from a shorter list and leaves the rest zero: {0, 5} becomes 0, 5,
// 0, 0, 0. Values after the fifth are dropped.
pricing::Discounts discountsOf(const QList<double>& list) {
  pricing::Discounts d{};
  for (int i = 0; i < list.size() && i < 5; ++i) d[i] = list[i];
  return d;
}

// The tests fill this by position, so the field order matters: {1, "1", "A-01", 10, 5, 12, {10, 5,
// 3}, 15, 5, 2} is price 10, quantity 5, package size 12, IPI 15 and commissions 5 and 2.
// Discounts, IPI and commissions are percentages.
struct StoredItem {
  int cod_pedido;
  QString micro;
  QString codigo;  // product code
  double preco, quantidade, embalagem;
  QList<double> discounts;
  double ipi, comissao, comissao_vendedor;
};

}  // namespace

// Qt Test calls init() and cleanup() around each data row, so each row starts on a new database
// and codes inserted by one can't disturb another.
class TstPricing : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  std::unique_ptr<TDmClientes> clientes_;
  // Set anew by each init(), so a pointer or query taken from it must not be kept beyond one test.
  db::WorkingDatabase* wdb_ = nullptr;

  // Commits at once, so that data modules reading through another transaction see the row.
  void exec(const QString& sql) {
    db::Query q(wdb_->Trans_Up, {sql});
    q.execute();
    wdb_->Trans_Up.commit();
  }

  // Stores a product of its own for each item and then the item that points to it. Both go through
  // Trans_Up and become visible together with the single commit at the end.
  void insertItem(const StoredItem& it) {
    db::Query product(wdb_->Trans_Up, {"insert into produtos (codigo, descricao, cod_representada)",
                                       "values (:codigo, :descricao, 1) returning cod_produto"});
    product.setParam("codigo", it.codigo);
    product.setParam("descricao", "PRODUTO " + it.codigo);
    product.execute();
    // The key comes from the returning clause, and must be read before the query is closed.
    const int cod_produto = product.value(0, 0).toInt();
    product.close();

    db::Query item(
        wdb_->Trans_Up,
        {"insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, preco, "
         "desconto, desconto2, desconto3, desconto4, desconto5, ipi, comissao, "
         "comissao_vendedor, embalagem, unidade)",
         "values (:cod_pedido, :micro, :cod_produto, :quantidade, :preco, :d1, :d2, :d3, "
         ":d4, :d5, :ipi, :comissao, :comissao_vendedor, :embalagem, 'UN')"});
    item.setParam("cod_pedido", it.cod_pedido);
    item.setParam("micro", it.micro);
    item.setParam("cod_produto", cod_produto);
    item.setParam("quantidade", it.quantidade);
    item.setParam("preco", it.preco);
    const pricing::Discounts d = discountsOf(it.discounts);
    // Array places 0 to 4 go to parameters d1 to d5. All five are bound even for a short list, so
    // unused discounts are stored as 0, not null.
    for (int i = 0; i < 5; ++i) item.setParam(QString("d%1").arg(i + 1), d[i]);
    item.setParam("ipi", it.ipi);
    item.setParam("comissao", it.comissao);
    item.setParam("comissao_vendedor", it.comissao_vendedor);
    item.setParam("embalagem", it.embalagem);
    item.execute();
    wdb_->Trans_Up.commit();
  }

 private slots:
  void init() {
    const QString path = testsupport::freshDatabase(dir_.path());
    wdb_ = new db::WorkingDatabase;
    // Nothing else in this class opens wdb_, so building this object is what makes it ready for
    // the queries. The function takes a copy of path because it may be called after init() has
    // returned.
    clientes_ = std::make_unique<TDmClientes>(wdb_, [path] {
      return QStringList{path, "micro=1", "/"};
    });
  }
  void cleanup() { clientes_.reset(); }

  // The expected total is price, times package size when packaging is on, times quantity, then
  // reduced by each discount in turn. The discounts are not added up: 10, 5 and 3 leave 0.9 × 0.95
  // × 0.97 = 0.82935, not 0.82.
  void itemValues_data() {
    QTest::addColumn<bool>("packaging");
    QTest::addColumn<double>("preco");
    QTest::addColumn<double>("quantidade");
    QTest::addColumn<double>("embalagem");
    QTest::addColumn<QList<double>>("discounts");
    QTest::addColumn<double>("packagePrice");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("onScreen");
    QTest::addColumn<QString>("inDocument");

    const QList<double> tenFiveThree{10, 5, 3, 0, 0};
    // 10 × 12 = 120 per package, × 5 = 600, then 540, 513 and 497.61 after the three discounts.
    QTest::newRow("packaging on: 12 × 10,00 × 5")
        << true << 10.0 << 5.0 << 12.0 << tenFiveThree << 120.0 << 497.61 << "497,61"
        << "10 + 5 + 3"
        << "10+5+3";
    // 10 × 5 = 50, then 45, 42.75 and 41.4675. The total keeps its four decimals; only the shown
    // text is rounded.
    QTest::newRow("packaging off: the package size is informative")
        << false << 10.0 << 5.0 << 12.0 << tenFiveThree << 10.0 << 41.4675 << "41,47"
        << "10 + 5 + 3"
        << "10+5+3";
    // With packaging on, a size of 0 multiplies like any other number and is not taken as 1, so
    // the item is worth nothing.
    QTest::newRow("packaging on, product without packaging data")
        << true << 10.0 << 5.0 << 0.0 << tenFiveThree << 0.0 << 0.0 << "0,00"
        << "10 + 5 + 3"
        << "10+5+3";
    // The same zero has no effect with packaging off: 10 × 5 = 50. An empty discount list gives an
    // empty text.
    QTest::newRow("packaging off, embalagem 0")
        << false << 10.0 << 5.0 << 0.0 << QList<double>{} << 10.0 << 50.0 << "50,00"
        << ""
        << "";
    // The factors can be multiplied in any order, so the total stays the same while the text keeps
    // the order of entry.
    QTest::newRow("same discounts in another order")
        << true << 10.0 << 5.0 << 12.0 << QList<double>{3, 10, 5, 0, 0} << 120.0 << 497.61
        << "497,61"
        << "3 + 10 + 5"
        << "3+10+5";
    // Two zeros in front give one leading separator, not two, and the zeros themselves are not
    // written.
    QTest::newRow("same discounts at the end, separator once for the leading zeros")
        << true << 10.0 << 5.0 << 12.0 << QList<double>{0, 0, 5, 3, 10} << 120.0 << 497.61
        << "497,61"
        << " + 5 + 3 + 10"
        << "+5+3+10";
    // A discount of 100 makes the factor 0, so the later ones no longer change the total, yet they
    // still appear in the text.
    QTest::newRow("100 first") << true << 10.0 << 5.0 << 12.0 << QList<double>{100, 5, 3, 0, 0}
                               << 120.0 << 0.0 << "0,00"
                               << "100 + 5 + 3"
                               << "100+5+3";
    QTest::newRow("100 in the middle")
        << true << 10.0 << 5.0 << 12.0 << QList<double>{0, 0, 100, 0, 0} << 120.0 << 0.0 << "0,00"
        << " + 100"
        << "+100";
    // The zero in fourth place is skipped without a second separator between 3 and 100.
    QTest::newRow("100 last") << false << 10.0 << 5.0 << 12.0 << QList<double>{10, 5, 3, 0, 100}
                              << 10.0 << 0.0 << "0,00"
                              << "10 + 5 + 3 + 100"
                              << "10+5+3+100";
    QTest::newRow("only the second discount")
        << true << 10.0 << 5.0 << 12.0 << QList<double>{0, 5, 0, 0, 0} << 120.0 << 570.0 << "570,00"
        << " + 5"
        << "+5";
    // 600 × 0.975 = 585, then × 0.9 = 526.5.
    QTest::newRow("decimal comma: 2,5 and 10")
        << true << 10.0 << 5.0 << 12.0 << QList<double>{2.5, 10, 0, 0, 0} << 120.0 << 526.5
        << "526,50"
        << "2,5 + 10"
        << "2,5+10";
    // The full text has 32 characters with spaced separators and fits on screen. Without spaces it
    // has 24, and the cut at 20 falls just after the fourth plus sign, which stays at the end.
    QTest::newRow("five of 12,5: whole on screen, 20 characters in the document")
        << true << 10.0 << 5.0 << 12.0 << QList<double>{12.5, 12.5, 12.5, 12.5, 12.5} << 120.0
        << 307.745361328125 << "307,75"
        << "12,5 + 12,5 + 12,5 + 12,5 + 12,5"
        << "12,5+12,5+12,5+12,5+";
    // The full screen text would have 42 characters, so the last two digits of 56,789 are lost.
    // The cut touches the text only: all five discounts still count in the total.
    QTest::newRow("screen text cut at 40 characters")
        << true << 10.0 << 5.0 << 12.0 << QList<double>{12.345, 23.456, 34.567, 45.678, 56.789}
        << 120.0 << 61.830961318546116 << "61,83"
        << "12,345 + 23,456 + 34,567 + 45,678 + 56,7"
        << "12,345+23,456+34,567";
    // A third of 100 has no exact decimal form; the text stops after two whole and thirteen
    // decimal digits. The total uses the unrounded value, 600 × 2/3 = 400.
    QTest::newRow("15 significant digits")
        << true << 10.0 << 5.0 << 12.0 << QList<double>{100.0 / 3, 0, 0, 0, 0} << 120.0 << 400.0
        << "400,00"
        << "33,3333333333333"
        << "33,3333333333333";
    // 1e308 × 12 is beyond the largest double, about 1.8e308, and would become infinite; both
    // results are expected as 0 instead.
    QTest::newRow("price of 1e308, written by other means: adds nothing")
        << true << 1e308 << 5.0 << 12.0 << tenFiveThree << 0.0 << 0.0 << "0,00"
        << "10 + 5 + 3"
        << "10+5+3";
    // 1e200 × 1e200 overflows, but 1e200 alone does not. The package price is still expected as 0,
    // so a test for infinity alone would not be enough.
    QTest::newRow("figures whose product overflows: adds nothing")
        << false << 1e200 << 1e200 << 1.0 << tenFiveThree << 0.0 << 0.0 << "0,00"
        << "10 + 5 + 3"
        << "10+5+3";
    QTest::newRow("all discounts zero")
        << true << 10.0 << 5.0 << 12.0 << QList<double>{0, 0, 0, 0, 0} << 120.0 << 600.0 << "600,00"
        << ""
        << "";
  }
  void itemValues() {
    QFETCH(bool, packaging);
    QFETCH(double, preco);
    QFETCH(double, quantidade);
    QFETCH(double, embalagem);
    QFETCH(QList<double>, discounts);
    QFETCH(double, packagePrice);
    QFETCH(double, total);
    QFETCH(QString, shown);
    QFETCH(QString, onScreen);
    QFETCH(QString, inDocument);
    // Filled by position: price, quantity, package size, discounts. Price and quantity are both
    // doubles, so swapping them would compile.
    const pricing::Item item{preco, quantidade, embalagem, discountsOf(discounts)};
    QCOMPARE(pricing::packagePrice(item, packaging), packagePrice);
    const double t = pricing::itemTotal(item, packaging);
    // QCOMPARE on doubles allows a tiny relative difference, which absorbs binary rounding in
    // figures such as 497.61. An expected 0 gets no such room.
    QCOMPARE(t, total);
    QCOMPARE(format::money(t), shown);
    QCOMPARE(pricing::discountText(item.discounts, pricing::DiscountForm::ItemList), onScreen);
    QCOMPARE(pricing::discountText(item.discounts, pricing::DiscountForm::Document), inDocument);
  }

  void moneyFormat_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouping and two decimals") << 1234.5 << "1.234,50";
    QTest::newRow("zero") << 0.0 << "0,00";
    QTest::newRow("item total") << 497.61 << "497,61";
    // 5 % of 497.61 is 24.8805, which lies below the half cent and goes down.
    QTest::newRow("commission, down") << 24.8805 << "24,88";
    QTest::newRow("commission without packaging") << 2.073375 << "2,07";
    QTest::newRow("half of a cent as written rounds up") << 41.4675 << "41,47";
    // The nearest double to 2.675 is slightly smaller, so rounding the stored value directly would
    // give 2,67. The text must follow the number as a person writes it.
    QTest::newRow("2.675 is stored just below, still read 2,68") << 2.675 << "2,68";
    QTest::newRow("negative") << -1234.5 << "-1.234,50";
    QTest::newRow("millions") << 1234567.891 << "1.234.567,89";
    // Keeping the sign of the unrounded value would show "-0,00".
    QTest::newRow("a negative that rounds to zero has no sign") << -0.001 << "0,00";
  }
  void moneyFormat() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(format::money(value), text);
  }

  void generalFormat_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 10.0 << "10";
    QTest::newRow("no grouping") << 1234.5 << "1234,5";
    // The sum is stored as 0.30000000000000004; at 15 significant digits the tail disappears.
    QTest::newRow("binary noise dropped") << 0.1 + 0.2 << "0,3";
    QTest::newRow("negative") << -2.5 << "-2,5";
    QTest::newRow("small, still fixed") << 0.00005 << "0,00005";
    // The exponent is written without padding, unlike printf, which would give 1e-06.
    QTest::newRow("below 0,00001") << 0.000001 << "1E-6";
    QTest::newRow("15 integer digits") << 123456789012345.0 << "123456789012345";
    // The size of the number decides, not its digits: 1.5e15 has only two significant digits but
    // needs 16 places before the comma, so it changes to exponent form.
    QTest::newRow("16 integer digits") << 1.5e15 << "1,5E15";
  }
  void generalFormat() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(format::general(value), text);
  }

  void dateFormat_data() {
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("text");
    // 5 March, with the day before the month and the time of day left out.
    QTest::newRow("day first") << QDateTime(QDate(2024, 3, 5), QTime(14, 30)) << "05/03/2024";
    QTest::newRow("null") << QDateTime() << "";
  }
  void dateFormat() {
    QFETCH(QDateTime, value);
    QFETCH(QString, text);
    QCOMPARE(format::date(value), text);
  }

  void orderTotalAndCommissions_data() {
    QTest::addColumn<bool>("packaging");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("comissao");
    QTest::addColumn<bool>("comissao_vendedor");
    QTest::addColumn<double>("expected");
    // Order 1 holds 497,61 (5 % and 2 %) and 57,00 (10 % and 3 %) with packaging, 41,4675
    // and 9,50 without; both items carry 15 % IPI. Order 2 has no items.
    QTest::newRow("order total") << true << 1 << false << false << 554.61;
    // 5 % of 497.61 is 24.8805 and 10 % of 57 is 5.7. Each item uses its own rate, so the
    // commission can't be worked out from the order total.
    QTest::newRow("company commission") << true << 1 << true << false << 30.5805;
    // 2 % of 497.61 is 9.9522 and 3 % of 57 is 1.71, together 11.6622.
    QTest::newRow("seller commission") << true << 1 << false << true << 11.6622;
    // With both flags set the seller's flag is ignored; the two commissions are not added.
    QTest::newRow("both asked: company commission") << true << 1 << true << true << 30.5805;
    // 41.4675 + 9.5 = 50.9675. The 15 % IPI of both items enters neither this total nor the one
    // with packaging.
    QTest::newRow("order total, packaging off") << false << 1 << false << false << 50.9675;
    QTest::newRow("company commission, packaging off") << false << 1 << true << false << 3.023375;
    QTest::newRow("seller commission, packaging off") << false << 1 << false << true << 1.11435;
    QTest::newRow("no items: total") << true << 2 << false << false << 0.0;
    QTest::newRow("no items: company commission") << true << 2 << true << false << 0.0;
    QTest::newRow("no items: seller commission") << true << 2 << false << true << 0.0;
  }
  void orderTotalAndCommissions() {
    QFETCH(bool, packaging);
    QFETCH(int, order);
    QFETCH(bool, comissao);
    QFETCH(bool, comissao_vendedor);
    QFETCH(double, expected);
    // The rows are stored without regard to the packaging flag. The same data gives both sets of
    // results because the flag is applied when the total is worked out.
    insertItem({1, "1", "A-01", 10, 5, 12, {10, 5, 3}, 15, 5, 2});
    insertItem({1, "1", "B-02", 2.5, 4, 6, {0, 5}, 15, 10, 3});
    // Same code on another station, and another order of this station: never counted.
    insertItem({1, "2", "C-03", 100, 1, 1, {}, 0, 10, 10});
    insertItem({3, "1", "D-04", 100, 1, 1, {}, 0, 10, 10});
    TDmItems_Pedidos items(*wdb_);
    items.setPackaging([packaging] { return packaging; });
    QCOMPARE(items.Calcula_Valor_Total_Pedido(order, "1", comissao, comissao_vendedor), expected);
  }

  // An item that no entry field could have written (a price of 1e308) adds nothing, in the
  // form's total, the commission and the reports' SQL sum alike: none overflows or turns into
  // "nan", and the other items still count.
  void absurdFiguresAddNothing() {
    insertItem({1, "1", "A-01", 10, 5, 12, {10, 5, 3}, 15, 5, 2});
    // With packaging off, 1e308 × 5 still overflows, so this item must drop out in both passes.
    insertItem({1, "1", "X-01", 1e308, 5, 12, {10}, 15, 5, 2});
    // Each figure fits in a double by itself, but 1e10 × 1e300 does not. Its IPI is extreme as
    // well and must not disturb the sums.
    insertItem({1, "1", "X-02", 1e10, 1e300, 1, {}, -1e308, 5, 2});
    TDmItems_Pedidos items(*wdb_);
    for (const bool packaging : {true, false}) {
      items.setPackaging([packaging] { return packaging; });
      const double total = packaging ? 497.61 : 41.4675;
      QCOMPARE(items.Calcula_Valor_Total_Pedido(1, "1", false, false), total);
      // All three items carry 5 % commission, so any amount leaking in from the two absurd ones
      // would show here. Only 5 % of the first item may remain.
      QCOMPARE(items.Calcula_Valor_Total_Pedido(1, "1", true, false), total * 5 / 100);
      // The SQL expression is built for the same flag as the data module, so both ways of
      // calculating are held to one expected value in each pass.
      db::Query sum(wdb_->Trans,
                    {"select sum(" + pricing::itemTotalSql(packaging) +
                         "), sum(i.comissao / 100 * " + pricing::itemTotalSql(packaging) + ")",
                     "from items_pedidos i where i.cod_pedido = 1 and i.micro = '1'"});
      sum.open();
      // A sum without grouping returns one row, so row 0 can be read directly.
      QCOMPARE(sum.value(0, 0).toDouble(), total);
      QCOMPARE(sum.value(0, 1).toDouble(), total * 5 / 100);
    }
  }

  void itemListFollowsThePackagingFlag() {
    // Inserted out of product-code order; the list orders by the code.
    insertItem({1, "1", "C-03", 1, 3, 0, {12.5, 12.5, 12.5, 12.5, 12.5}, 15, 0, 0});
    insertItem({1, "1", "A-01", 10, 5, 12, {10, 5, 3}, 15, 5, 2});
    insertItem({1, "1", "B-02", 2.5, 4, 6, {0, 5}, 0, 0, 0});
    // An item of order 1 on station 2, which must stay out of the list.
    insertItem({1, "2", "Z-99", 1, 1, 1, {}, 0, 0, 0});

    // One expected line of the list: valor is the price per package or per unit, depending on the
    // flag, and total is the line after quantity and discounts.
    struct Row {
      const char* codigo;
      double valor, total;
      const char* descontos;
    };
    // For B-02, 2.5 × 6 = 15 per package, × 4 = 60, less 5 % = 57. C-03 has package size 0, so it
    // is listed with zeros rather than left out.
    const Row on[] = {{"A-01", 120, 497.61, "10 + 5 + 3"},
                      {"B-02", 15, 57, " + 5"},
                      {"C-03", 0, 0, "12,5 + 12,5 + 12,5 + 12,5 + 12,5"}};
    // C-03 now counts: 1 × 3 × 0.875 five times over = 1.538726806640625.
    const Row off[] = {{"A-01", 10, 41.4675, "10 + 5 + 3"},
                       {"B-02", 2.5, 9.5, " + 5"},
                       {"C-03", 1, 1.538726806640625, "12,5 + 12,5 + 12,5 + 12,5 + 12,5"}};

    bool packaging = true;
    TDmItems_Pedidos items(*wdb_);
    // Captured by reference, so changing the local variable is enough to switch the same object
    // over for the second pass.
    items.setPackaging([&packaging] { return packaging; });
    // The arrays turn into plain pointers in this list and lose their length, hence the literal 3
    // below.
    for (const auto* expected : {on, off}) {
      items.openItems(1, "1");
      const QVector<db::Values> listed = items.listedItems();
      // A failed size check returns here, before the loop could index past the end of the list.
      QCOMPARE(listed.size(), 3);
      for (int row = 0; row < 3; ++row) {
        const Row& e = expected[row];
        QCOMPARE(listed[row].value("codigo").toString(), QString(e.codigo));
        QCOMPARE(listed[row].value("valor").toDouble(), e.valor);
        QCOMPARE(listed[row].value("Preco_Total").toDouble(), e.total);
        QCOMPARE(listed[row].value("Descontos").toString(), QString(e.descontos));
      }
      // The form's total under the grid agrees with the reports' total.
      QCOMPARE(items.itemsTotal(1, "1"), items.Calcula_Valor_Total_Pedido(1, "1", false, false));
      // The second pass reads the same stored rows with packaging off; openItems() runs again, so
      // the calculated columns are produced anew.
      packaging = false;
    }
  }

  // The position within a series is stored from 0 and shown from 1, so series 3 with position 1
  // reads "3/2". Code and micro are joined as "125-1".
  void orderListIdentification_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("micro");
    QTest::addColumn<QVariant>("num_grupo");
    QTest::addColumn<int>("num_pedido_grupo");
    QTest::addColumn<QString>("numPedido");
    QTest::addColumn<QString>("grupo");
    QTest::newRow("not in a series") << 125 << "1" << QVariant(-1) << 0 << "125-1"
                                     << "";
    // 0 is a real series number and must not be treated as "none"; -1 and null are the values that
    // leave the text empty.
    QTest::newRow("series 0, first order") << 7 << "2" << QVariant(0) << 0 << "7-2"
                                           << "0/1";
    QTest::newRow("series 3, second order") << 40 << "1" << QVariant(3) << 1 << "40-1"
                                            << "3/2";
    QTest::newRow("no series number stored") << 41 << "1" << QVariant() << 0 << "41-1"
                                             << "";
  }
  void orderListIdentification() {
    QFETCH(int, code);
    QFETCH(QString, micro);
    QFETCH(QVariant, num_grupo);
    QFETCH(int, num_pedido_grupo);
    QFETCH(QString, numPedido);
    QFETCH(QString, grupo);
    exec("insert into clientes (cod_cliente, nome) values (1, 'C')");
    exec("insert into representadas (nome) values ('R')");
    db::Query q(wdb_->Trans_Up, {"insert into pedidos (cod_pedido, micro, cod_cliente, "
                                 "cod_representada, num_grupo, num_pedido_grupo)",
                                 "values (:cod_pedido, :micro, 1, 1, :num_grupo, :pos)"});
    q.setParam("cod_pedido", code);
    q.setParam("micro", micro);
    // An invalid QVariant is stored as null, which is what the last data row needs; an int
    // parameter could not express it.
    q.setParam("num_grupo", num_grupo);
    q.setParam("pos", num_pedido_grupo);
    q.execute();
    wdb_->Trans_Up.commit();
    TDmPedidos dm(*wdb_, {});
    // The call returns how many orders it listed: the single one inserted above.
    QCOMPARE(dm.Atualiza_Lista_Pedidos("", "order by p.cod_pedido"), 1);
    const std::optional<db::Values> order = dm.selectedOrder();
    // A failed check leaves the test, so the optional is never read while empty.
    QVERIFY(order);
    QCOMPARE(order->value("Num_Pedido").toString(), numPedido);
    QCOMPARE(order->value("grupo").toString(), grupo);
  }
};

// Nothing here needs a window, so the test runs with a core application and no display. The moc
// output is included below because the Q_OBJECT class is declared in this source and not in a
// header.
QTEST_GUILESS_MAIN(TstPricing)
#include "tst_pricing.moc"
