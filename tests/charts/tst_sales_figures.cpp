// The figures the charts draw and the list of clients without a recent purchase, read from a
// real database: equal to the commission reports to the centavo, a series' orders in their
// months, another station's order of the same code apart, the list at its boundary day.
#include <QTest>

#include "charts/SalesFigures.h"
#include "db/Format.h"
#include "orders/Pricing.h"
#include "print/RowSource.h"
#include "registers/TDmClientes.h"
#include "reports/CommissionFormula.h"
#include "reports/CommissionRows.h"
#include "support/Seeds.h"
#include "support/TestStation.h"

using namespace testsupport;
using charts::FigureFilter;
using charts::MonthFigure;
using charts::SalesFigures;

namespace {

// The sales seed, and BRAVO's product 2.
const char* const kBravoProduct =
    "insert into produtos (cod_produto, cod_representada, codigo, descricao) values (2, 2, 'B-1', "
    "'ESMALTE')";

// To the centavo, the way a report shows it.
QString money(double value) { return format::money(value); }

using MonthKey = std::pair<int, int>;  // month number, company

}  // namespace

class TstSalesFigures : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> st_;
  int nextCode_ = 100;

  db::Transaction& read() { return st_->app().clientes()->Trans; }

  void addClient(int code, const QString& name) {
    st_->run(QString("insert into clientes (cod_cliente, nome, cod_vendedor, tipo, status) values "
                     "(%1, '%2', 1, 'V', 'ATIVO')")
                 .arg(code)
                 .arg(name));
  }
  void order(int code, const QString& micro, const QString& date, int client, int company,
             int seller, int group = -1, int position = 0) {
    st_->run(QString("insert into pedidos (cod_pedido, micro, data, cod_cliente, "
                     "cod_representada, cod_transportadora, cod_vendedor, ordem, num_grupo, "
                     "num_pedido_grupo, exportado, faturamento) values (%1, '%2', '%3', %4, %5, "
                     "1, %6, 'OC', %7, %8, 'S', 'N')")
                 .arg(code)
                 .arg(micro, date)
                 .arg(client)
                 .arg(company)
                 .arg(seller)
                 .arg(group)
                 .arg(position));
  }
  void item(int code, const QString& micro, int product, double quantity, double price,
            double packaging, double commission, double d1 = 0, double d2 = 0, double d5 = 0) {
    st_->run(QString("insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, "
                     "preco, embalagem, comissao, comissao_vendedor, desconto, desconto2, "
                     "desconto3, desconto4, desconto5, ipi) values (%1, '%2', %3, %4, %5, %6, "
                     "%7, 1, %8, %9, 0, 0, %10, 15)")
                 .arg(code)
                 .arg(micro)
                 .arg(product)
                 .arg(quantity)
                 .arg(price)
                 .arg(packaging)
                 .arg(commission)
                 .arg(d1)
                 .arg(d2)
                 .arg(d5));
  }
  // A fresh station for each case, so that one case's orders never meet another's.
  void freshStation() {
    st_ = std::make_unique<TestStation>(
        StationOptions().withSeed(seed::sales() << QString(kBravoProduct)));
  }

  // The commission summary's order rows over the orders dated in [from, to], with the
  // conditions `extra` on p, added up per month and company.
  QMap<MonthKey, std::pair<double, double>> reportSums(const QDate& from, const QDate& to,
                                                       const QString& extra, bool packaging) {
    reports::OrderSelection selection;
    selection.filter = " and p.data >= :d1 and p.data < :d2" + extra;
    selection.values = {{"d1", from.startOfDay()}, {"d2", to.addDays(1).startOfDay()}};
    const auto rows =
        reports::commissionSummaryRows(read(), selection, pricing::itemTotalSql(packaging));
    QMap<MonthKey, std::pair<double, double>> sums;
    for (int r = 0; r < rows->rowCount(); ++r) {
      if (rows->value(r, "SEPERADOR").toInt() != 1) continue;
      const MonthKey key{reports::monthNumber(rows->value(r, "DATA").toDateTime().date()),
                         rows->value(r, "COD_REPRESENTADA").toInt()};
      sums[key].first += rows->value(r, "preco").toDouble();
      sums[key].second += rows->value(r, "comissao").toDouble();
    }
    return sums;
  }

 private slots:
  void cleanupTestCase() { st_.reset(); }

  // Per month and company, the charts' totals and commissions are the commission summary's,
  // to the centavo, with or without the packaging option and whatever is chosen.
  void monthsEqualTheReport_data() {
    QTest::addColumn<bool>("packaging");
    QTest::addColumn<int>("company");
    QTest::addColumn<int>("seller");
    QTest::addColumn<int>("client");
    QTest::newRow("everything, packages") << true << -1 << -1 << -1;
    QTest::newRow("everything, units") << false << -1 << -1 << -1;
    QTest::newRow("one company") << true << 2 << -1 << -1;
    QTest::newRow("one seller") << true << -1 << 2 << -1;
    QTest::newRow("one client") << false << -1 << -1 << 1;
  }
  void monthsEqualTheReport() {
    QFETCH(bool, packaging);
    QFETCH(int, company);
    QFETCH(int, seller);
    QFETCH(int, client);
    freshStation();
    addClient(1, "ALFA");
    addClient(2, "BETA");
    // Halves of a centavo in many items, cascaded discounts, several orders a month; one
    // order outside the period on each side and one without items.
    order(1, "1", "2026-01-31 23:59:59", 1, 1, 1);
    item(1, "1", 1, 1, 999, 1, 5);
    order(2, "1", "2026-02-01", 1, 1, 1);
    item(2, "1", 1, 3, 10, 12, 4, 10, 5);
    item(2, "1", 1, 1, 100, 1, 10);
    item(2, "1", 1, 7, 3.33, 6, 2.5, 1.5, 0, 3);
    order(3, "1", "2026-02-27 18:30:00", 2, 2, 2);
    item(3, "1", 2, 11, 1.115, 1, 3.3, 12.5);
    item(3, "1", 2, 13, 0.995, 24, 7.25, 0, 0, 1);
    order(4, "1", "2026-03-15", 2, 1, 2);
    item(4, "1", 1, 2, 1234.56, 2, 1.5, 33.3, 2);
    order(5, "1", "2026-03-31 23:59:59", 1, 2, 1);
    item(5, "1", 2, 9, 7.77, 3, 6.66, 0.5);
    order(6, "1", "2026-04-02", 2, 2, 1);
    order(7, "1", "2026-04-01", 2, 1, 1);
    item(7, "1", 1, 1, 0.01, 1, 50);
    order(8, "1", "2026-05-01", 1, 1, 1);
    item(8, "1", 1, 1, 500, 1, 5);

    const QDate from(2026, 2, 1), to(2026, 4, 30);
    QString extra;
    if (company != -1) extra += QString(" and p.cod_representada = %1").arg(company);
    if (seller != -1) extra += QString(" and p.cod_vendedor = %1").arg(seller);
    if (client != -1) extra += QString(" and p.cod_cliente = %1").arg(client);
    const auto expected = reportSums(from, to, extra, packaging);
    QVERIFY(!expected.isEmpty());

    const SalesFigures figures(read(), pricing::itemTotalSql(packaging));
    const FigureFilter filter{from, to, company, seller, client};
    // Before the period's month as "today": no month is still to come.
    for (const QVector<MonthFigure>& months :
         {figures.monthlyTotals(filter), figures.monthlyCommissions(filter, QDate(2026, 6, 1))}) {
      QMap<MonthKey, std::pair<double, double>> got;
      for (const MonthFigure& m : months) got[{m.month, m.company}] = {m.total, m.commission};
      QCOMPARE(got.keys(), expected.keys());
      for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QCOMPARE(money(got[it.key()].first), money(it.value().first));
        QCOMPARE(money(got[it.key()].second), money(it.value().second));
      }
    }
    // The hand computation of one month: February of ACME is order 2 alone.
    if (company == -1 && seller == -1 && client == -1 && packaging) {
      const auto feb = expected.value({reports::monthNumber(from), 1});
      // 307,80 + 100,00 + 3,33 × 6 × 7 × 0,985 × 0,97 (133,629237); 4 %, 10 % and 2,5 %.
      QCOMPARE(money(feb.first), QString("541,43"));
      QCOMPARE(money(feb.second), QString("25,65"));
    }
  }

  // A series' orders count in the months they were moved to; those after today's month are
  // the commissions still to come, counted while the period reaches today's month.
  void seriesInTheirMonths_data() {
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("months");  // month: ACME's commission
    QTest::newRow("period to this month")
        << QDate(2027, 1, 31)
        << QStringList{"12/2026: 2,00", "1/2027: 3,00", "2/2027: 1,00", "4/2027: 1,00"};
    QTest::newRow("period ending before this month")
        << QDate(2026, 12, 31) << QStringList{"12/2026: 2,00"};
    QTest::newRow("period into the months to come")
        << QDate(2027, 2, 28)
        << QStringList{"12/2026: 2,00", "1/2027: 3,00", "2/2027: 1,00", "4/2027: 1,00"};
  }
  void seriesInTheirMonths() {
    QFETCH(QDate, to);
    QFETCH(QStringList, months);
    freshStation();
    addClient(1, "ALFA");
    // Series 0 from 31/12/2026, five months: the last days of the shorter months.
    const QDate base(2026, 12, 31);
    for (int k = 0; k < 5; ++k) {
      // The fourth was deleted ("Excluir Pedidos Futuros" leaves gaps): March has none.
      if (k == 3) continue;
      order(20 + k, "1", base.addMonths(k).toString("yyyy-MM-dd"), 1, 1, 1, 0, k);
      item(20 + k, "1", 1, 1, 100, 1, 1);
    }
    // A single order in December and one dated ahead outside any series: the latter is no
    // monthly order, so it waits for the period to reach it.
    order(30, "1", "2026-12-01", 1, 1, 1);
    item(30, "1", 1, 1, 100, 1, 1);
    order(31, "1", "2027-01-05", 1, 1, 1);
    item(31, "1", 1, 2, 100, 1, 1);
    order(32, "1", "2027-02-10", 1, 1, 1);
    item(32, "1", 1, 1, 700, 1, 1);
    QCOMPARE(base.addMonths(2), QDate(2027, 2, 28));
    QCOMPARE(base.addMonths(4), QDate(2027, 4, 30));

    const SalesFigures figures(read(), pricing::itemTotalSql(true));
    const QDate today(2027, 1, 20);
    QStringList got;
    for (const MonthFigure& m :
         figures.monthlyCommissions(FigureFilter{QDate(2026, 12, 1), to}, today)) {
      const QDate month = reports::monthStart(m.month);
      got << QString("%1/%2: %3").arg(month.month()).arg(month.year()).arg(money(m.commission));
    }
    if (to == QDate(2027, 2, 28)) months[2] = "2/2027: 8,00";  // order 32 is in the period
    QCOMPARE(got, months);
  }

  // Order 10 of station 1 and order 10 of station 2 are two orders: each month counts each
  // with its own items, never the other's.
  void stationsKeptApart() {
    freshStation();
    addClient(1, "ALFA");
    addClient(2, "BETA");
    order(10, "1", "2026-03-05", 1, 1, 1);
    item(10, "1", 1, 1, 100, 1, 10);
    order(10, "2", "2026-03-06", 2, 1, 2);
    item(10, "2", 1, 2, 50, 1, 5);
    item(10, "2", 1, 1, 20, 1, 5);
    const SalesFigures figures(read(), pricing::itemTotalSql(false));
    const FigureFilter march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    const QVector<MonthFigure> months = figures.monthlyTotals(march);
    QCOMPARE(months.size(), 1);
    QCOMPARE(money(months[0].total), QString("220,00"));
    QCOMPARE(money(months[0].commission), QString("16,00"));
    const auto clients = figures.largestClients(march);
    QCOMPARE(clients.size(), 2);
    QCOMPARE(clients[0].name, QString("BETA"));
    QCOMPARE(money(clients[0].total), QString("120,00"));
    QCOMPARE(money(clients[1].total), QString("100,00"));
    FigureFilter beta = march;
    beta.client = 2;
    QCOMPARE(money(figures.monthlyTotals(beta).value(0).total), QString("120,00"));
  }

  // The ten largest clients of the period, largest first; the eleventh and the orders
  // outside the period are left out.
  void largestClients() {
    freshStation();
    for (int c = 1; c <= 11; ++c) {
      addClient(c, QString("CLIENTE %1").arg(c, 2, 10, QChar('0')));
      order(c, "1", "2026-06-10", c, 1 + c % 2, 1);
      item(c, "1", 1 + (1 + c % 2) / 2, 1, c * 10, 1, 1);
    }
    order(50, "1", "2026-07-01", 1, 1, 1);
    item(50, "1", 1, 1, 5000, 1, 1);
    const SalesFigures figures(read(), pricing::itemTotalSql(true));
    const auto top = figures.largestClients(FigureFilter{QDate(2026, 6, 1), QDate(2026, 6, 30)});
    QCOMPARE(top.size(), 10);
    QCOMPARE(top.first().name, QString("CLIENTE 11"));
    QCOMPARE(money(top.first().total), QString("110,00"));
    QCOMPARE(top.last().name, QString("CLIENTE 02"));
    FigureFilter acme{QDate(2026, 6, 1), QDate(2026, 6, 30)};
    acme.company = 1;  // the even clients
    const auto even = figures.largestClients(acme);
    QCOMPARE(even.size(), 5);
    QCOMPARE(even.last().name, QString("CLIENTE 02"));
  }

  // A client is listed once its last order is more than the given days old: not on the
  // boundary day itself, from the day after on. The date and total are those of the last
  // day's orders, of the chosen company or seller when there is one.
  void lapsedClientsAtTheBoundary_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("company");
    QTest::addColumn<int>("seller");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("60 days") << 60 << -1 << -1
                             << QStringList{"GAMA 08/10/2026 5,00 69", "BETA 16/10/2026 30,00 61"};
    QTest::newRow("61 days") << 61 << -1 << -1 << QStringList{"GAMA 08/10/2026 5,00 69"};
    QTest::newRow("59 days") << 59 << -1 << -1
                             << QStringList{"GAMA 08/10/2026 5,00 69", "BETA 16/10/2026 30,00 61",
                                            "ALFA 17/10/2026 100,00 60"};
    // ALFA last bought from BRAVO long ago; from ACME just now.
    QTest::newRow("of one company") << 60 << 2 << -1 << QStringList{"ALFA 01/05/2026 7,00 229"};
    QTest::newRow("of one seller") << 60 << -1 << 2 << QStringList{"GAMA 08/10/2026 5,00 69"};
    QTest::newRow("nobody") << 400 << -1 << -1 << QStringList{};
  }
  void lapsedClientsAtTheBoundary() {
    QFETCH(int, days);
    QFETCH(int, company);
    QFETCH(int, seller);
    QFETCH(QStringList, listed);
    freshStation();
    addClient(1, "ALFA");
    addClient(2, "BETA");
    addClient(3, "GAMA");
    addClient(4, "DELTA");  // never bought: not a client who stopped buying
    const QDate today(2026, 12, 16);
    // ALFA: last order exactly 60 days ago (late in the day), an older one of BRAVO.
    order(1, "1", "2026-10-17 17:45:00", 1, 1, 1);
    item(1, "1", 1, 1, 100, 1, 1);
    order(2, "1", "2026-05-01", 1, 2, 1);
    item(2, "1", 2, 1, 7, 1, 1);
    // BETA: two orders on its last day (stations 1 and 2, same code), one earlier.
    order(3, "1", "2026-10-16", 2, 1, 1);
    item(3, "1", 1, 1, 10, 1, 1);
    order(3, "2", "2026-10-16", 2, 1, 1);
    item(3, "2", 1, 2, 10, 1, 1);
    order(4, "1", "2026-01-16", 2, 1, 1);
    item(4, "1", 1, 1, 999, 1, 1);
    // GAMA: seller 2, an order without items beside one with items on its last day.
    order(5, "1", "2026-10-08", 3, 1, 2);
    item(5, "1", 1, 1, 5, 1, 1);
    order(6, "1", "2026-10-08", 3, 1, 2);
    const SalesFigures figures(read(), pricing::itemTotalSql(true));
    QStringList got;
    for (const charts::LapsedClient& c : figures.lapsedClients(days, today, company, seller))
      got << QString("%1 %2 %3 %4")
                 .arg(c.name, c.lastOrder.toString("dd/MM/yyyy"), money(c.total))
                 .arg(c.days);
    QCOMPARE(got, listed);
  }
};

QTEST_MAIN(TstSalesFigures)
#include "tst_sales_figures.moc"
