// The records of the one options row: what each typed write stores, in its columns and
// committed, its typed read gives back.
#include <QTemporaryDir>
#include <QTest>

#include "db/TDmOpcoes.h"
#include "support/TestDatabase.h"

namespace {

// A record as the values of its columns, so one table states what each write stores.
QVariantMap columnsOf(const StoredHeader& h) {
  QVariantMap m{{"num_linhas", h.num_linhas}};
  // Array index 0 belongs to the columns ending in 1: lines[0] fills linha1, font1, tam1, cor1 and
  // style1, and lines[3] those ending in 4. With num_linhas that makes 21 keys.
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    m.insert("linha" + n, h.lines[i].linha);
    m.insert("font" + n, h.lines[i].font);
    m.insert("tam" + n, h.lines[i].tam);
    m.insert("cor" + n, h.lines[i].cor);
    m.insert("style" + n, h.lines[i].style);
  }
  return m;
}

// The inverse of columnsOf(). A key missing from the map becomes an empty text or 0, so a test row
// may list just the columns it cares about.
StoredHeader headerOf(const QVariantMap& m) {
  StoredHeader h;
  h.num_linhas = m.value("num_linhas").toInt();
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    h.lines[i] = {m.value("linha" + n).toString(), m.value("font" + n).toString(),
                  m.value("tam" + n).toInt(), m.value("cor" + n).toString(),
                  m.value("style" + n).toString()};
  }
  return h;
}

QVariantMap columnsOf(const MailSender& s) {
  return {{"smtp", s.smtp}, {"email", s.email}, {"nome", s.nome}};
}

}  // namespace

class TstOpcoes : public QObject {
  Q_OBJECT

 private slots:
  void writesReadBack_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QVariantMap>("values");
    QTest::newRow("order counter") << "cod_pedido" << QVariantMap{{"cod_pedido", 125}};
    // The values are spread over different lines and fields, so a write that mixed up two line
    // numbers or two columns would leave a listed value in the wrong place.
    QTest::newRow("header lines")
        << "cabecalho"
        << QVariantMap{{"num_linhas", 2},  {"linha1", QString::fromUtf8("REPRESENTAÇÕES D'ÁVILA")},
                       {"font2", "Arial"}, {"tam4", 14},
                       {"cor3", "clNavy"}, {"style1", "[fsBold]"}};
    QTest::newRow("mail sender") << "mail"
                                 << QVariantMap{{"smtp", "smtp.exemplo.com.br"},
                                                {"email", "a@b.com"},
                                                {"nome", QString::fromUtf8("João")}};
  }
  void writesReadBack() {
    QFETCH(QString, record);
    QFETCH(QVariantMap, values);
    // Declaration order matters: the objects are destroyed in reverse, so the data module goes
    // before the database it refers to, and the directory holding the file goes last.
    QTemporaryDir dir;
    const QString path = testsupport::freshDatabase(dir.path());
    db::WorkingDatabase wdb;
    wdb.Db.setDatabaseName(path);
    TDmOpcoes dm(wdb);
    QVariantMap read;
    if (record == "cod_pedido") {
      dm.setLastOrderCode(values.value("cod_pedido").toInt());
      read = {{"cod_pedido", dm.lastOrderCode()}};
    } else if (record == "cabecalho") {
      dm.setHeader(headerOf(values));
      read = columnsOf(dm.header());
    } else {
      // Takes every record name other than the two above, so a new kind of record needs its own
      // branch before this one.
      dm.setMailSender({values.value("smtp").toString(), values.value("email").toString(),
                        values.value("nome").toString()});
      read = columnsOf(dm.mailSender());
    }
    // Goes through the expected values, not those read, so columns a row leaves out are not
    // compared.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
      QCOMPARE(read.value(it.key()), it.value());
      // Committed into that very column: another attachment reads it there.
      QCOMPARE(testsupport::rowsOf(path, "select " + it.key() + " from opcoes"),
               QStringList{it.value().toString()});
    }
    // The packaging option is not among what these writes touch.
    QVERIFY(!dm.Get_Embalagem());
  }

  // A header never written reads as no lines, empty texts and sizes 0.
  void unwrittenHeaderReadsEmpty() {
    QTemporaryDir dir;
    const QString path = testsupport::freshDatabase(dir.path());
    // Clears only the first line's columns, which is why the checks below look at lines[0] alone.
    // It runs before the data module exists, so header() meets the nulls on its first read.
    testsupport::runSql(path, {"update opcoes set num_linhas = null, linha1 = null, tam1 = null, "
                               "font1 = null, cor1 = null, style1 = null"});
    db::WorkingDatabase wdb;
    wdb.Db.setDatabaseName(path);
    TDmOpcoes dm(wdb);
    const StoredHeader h = dm.header();
    QCOMPARE(h.num_linhas, 0);
    // QString compares null and empty as equal, so this accepts either form.
    QCOMPARE(h.lines[0].linha, QString());
    QCOMPARE(h.lines[0].font, QString());
    QCOMPARE(h.lines[0].tam, 0);
    QCOMPARE(h.lines[0].cor, QString());
    QCOMPARE(h.lines[0].style, QString());
  }
};

QTEST_GUILESS_MAIN(TstOpcoes)
#include "tst_opcoes.moc"
