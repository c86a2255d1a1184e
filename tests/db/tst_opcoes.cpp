// The queries of the one options row: what each update writes, its select reads back.
#include <QTemporaryDir>
#include <QTest>

#include "db/TDmOpcoes.h"
#include "support/TestDatabase.h"

class TstOpcoes : public QObject {
  Q_OBJECT

 private slots:
  void updatesReadBack_data() {
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QVariantMap>("values");
    QTest::newRow("order counter") << "cod_pedido" << QVariantMap{{"cod_pedido", 125}};
    QTest::newRow("header lines")
        << "cabecalho"
        << QVariantMap{{"num_linhas", 2},  {"linha1", QString::fromUtf8("REPRESENTAÇÕES D'ÁVILA")},
                       {"font2", "Arial"}, {"tam4", 14},
                       {"cor3", "clNavy"}, {"style1", "[fsBold]"}};
    QTest::newRow("mail sender") << "mail"
                                 << QVariantMap{{"smtp", "smtp.exemplo.com.br"},
                                                {"email", "a@b.com"},
                                                {"nome", "X"}};
  }
  void updatesReadBack() {
    QFETCH(QString, pair);
    QFETCH(QVariantMap, values);
    QTemporaryDir dir;
    db::WorkingDatabase wdb;
    wdb.Db.setDatabaseName(testsupport::freshDatabase(dir.path()));
    TDmOpcoes dm(wdb);
    db::Query& up = pair == "cod_pedido"  ? dm.Qy_up_cod_pedido
                    : pair == "cabecalho" ? dm.Qy_up_cabecalho
                                          : dm.Qy_up_mail;
    db::Query& get = pair == "cod_pedido"  ? dm.Qy_get_cod_pedido
                     : pair == "cabecalho" ? dm.Qy_get_cabecalho
                                           : dm.Qy_get_mail;
    for (auto it = values.cbegin(); it != values.cend(); ++it) up.setParam(it.key(), it.value());
    up.execute();
    wdb.Trans_Up.commit();
    get.open();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
      QCOMPARE(get.value(it.key()), it.value());
    // The packaging option is not among what these updates touch.
    QVERIFY(!dm.Get_Embalagem());
  }
};

QTEST_GUILESS_MAIN(TstOpcoes)
#include "tst_opcoes.moc"
