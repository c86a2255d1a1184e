// A report fed by a select on a real database: rows are fetched as the layout reaches them,
// and the layout reads nothing more from the database than the select's own rows.
#include <QTemporaryDir>
#include <QTest>

#include "db/Database.h"
#include "db/Format.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "print/PageModelBuilder.h"
#include "print/QueryRows.h"
#include "print/Report.h"
#include "support/TestDatabase.h"

using namespace print;

namespace {

constexpr int kRows = 3000;
constexpr int kCompanies = 7;

// Records read so far by this attachment, from a fresh monitoring snapshot.
qint64 recordReads(db::Database& database) {
  db::Transaction tr(database, db::Transaction::Mode::ReadCommittedRead);
  db::Query q(tr,
              {"select r.mon$record_seq_reads + r.mon$record_idx_reads",
               "from mon$attachments a join mon$record_stats r on r.mon$stat_id = a.mon$stat_id",
               "where a.mon$attachment_id = current_connection"});
  q.open();
  const qint64 reads = q.value(0, 0).toLongLong();
  q.close();
  tr.commit();
  return reads;
}

}  // namespace

class TstReportQuery : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  std::unique_ptr<db::Database> db_;

 private slots:
  void initTestCase() {
    db_ = std::make_unique<db::Database>();
    db_->setDatabaseName(testsupport::freshDatabase(dir_.path()));
    db::Transaction up(*db_, db::Transaction::Mode::ReadCommittedWrite);
    db_->executeImmediate(QString("execute block as declare variable i integer; begin i = 0; "
                                  "while (i < %1) do begin "
                                  "insert into vales (cod_representada, data, valor, obs) values "
                                  "(mod(:i, %2), cast('2020-01-01' as date) + mod(:i, 300), "
                                  ":i * 0.25, 'VALE ' || :i); i = i + 1; end end")
                              .arg(kRows)
                              .arg(kCompanies),
                          up);
    up.commit();
  }
  void cleanupTestCase() { db_.reset(); }

  void laysOutASelectOfThousandsOfRowsAsItFetches() {
    db::Transaction tr(*db_, db::Transaction::Mode::ReadCommittedRead);
    db::Query q(tr, {"select cod_representada, data, valor, obs from vales",
                     "order by cod_representada, cod_vale"});
    q.addCalculatedColumn("Comissao", [](const db::Query& qq, int row) {
      return qq.value(row, "VALOR").toDouble() / 10;
    });

    Report r;
    r.pageHeader.height = 10;
    r.pageHeader.addPageNumber("LbPagina", {150, 0, 40, 5});
    Group& g = r.addGroup("COD_REPRESENTADA");
    g.header.height = 8;
    g.header.addComputed("LbRep", {0, 0, 100, 5}, [](const ReportContext& c) {
      return "Representada: " + c.asString("COD_REPRESENTADA");
    });
    g.footer.height = 8;
    g.footer.addComputed("LbTotal", {100, 0, 40, 5},
                         [](const ReportContext& c) { return format::money(c.total("valor")); });
    r.detail.height = 4.5;
    r.detail.addField("QrData", {0, 0, 20, 4}, "DATA", formats::date());
    r.detail.addField("QrObs", {22, 0, 60, 4}, "OBS");
    r.detail.addField("QrValor", {100, 0, 40, 4}, "VALOR", formats::money(), {}, Align::Right);
    r.detail.addField("QrComissao", {140, 0, 40, 4}, "COMISSAO", formats::money(), {},
                      Align::Right);
    int strayRows = 0;  // rows where the query's current row was not the one printing
    r.detail.beforePrint = [&](Band&, const ReportContext& c) {
      if (q.asString("OBS") != c.asString("OBS")) ++strayRows;
      return true;
    };
    r.addTotal("valor", "VALOR", 0);
    r.setRows(std::make_shared<QueryRows>(q));

    const qint64 readsBefore = recordReads(*db_);
    q.open();
    PageModelBuilder builder(r);
    QVERIFY(builder.layoutNextPage());
    // The first page is there with only a batch of rows fetched.
    QVERIFY2(q.rowCount() < 200, qPrintable(QString::number(q.rowCount())));
    QVERIFY(!q.atEnd());
    QCOMPARE(builder.model().pages[0].textsOf("QrObs").mid(0, 3),
             (QStringList{"VALE 0", "VALE 7", "VALE 14"}));

    const PageModel& model = builder.finish();
    const qint64 readsDuring = recordReads(*db_) - readsBefore;
    QCOMPARE(q.rowCount(), kRows);
    QCOMPARE(strayRows, 0);

    // Every row once, in the select's order, each company's sum in its footer.
    QStringList expectedObs, expectedTotals, obs, totals;
    for (int company = 0; company < kCompanies; ++company) {
      double sum = 0;
      for (int i = company; i < kRows; i += kCompanies) {
        expectedObs << QString("VALE %1").arg(i);
        sum += i * 0.25;
      }
      expectedTotals << format::money(sum);
    }
    int pageNumber = 0;
    for (const Page& page : model.pages) {
      QCOMPARE(page.texts().first(), QString("Página: %1").arg(++pageNumber));
      obs += page.textsOf("QrObs");
      totals += page.textsOf("LbTotal");
    }
    QCOMPARE(obs, expectedObs);
    QCOMPARE(totals, expectedTotals);
    QCOMPARE(model.pages[0].textsOf("QrComissao").mid(0, 2), (QStringList{"0,00", "0,18"}));

    // One read per row at most (plus the monitoring's own): no lookups per printed row.
    QVERIFY2(readsDuring <= kRows + 100, qPrintable(QString::number(readsDuring)));
  }
};

QTEST_GUILESS_MAIN(TstReportQuery)
#include "tst_report_query.moc"
