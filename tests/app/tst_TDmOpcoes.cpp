/*
 * Tests how TDmOpcoes reads and writes the packaging option, a one-letter field in the opcoes
 * table that the program sees as a boolean. Every row of the tables gets a fresh database with a
 * known value, and the write test checks the result through a second connection.
 */
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "db/Query.h"
#include "db/TDmOpcoes.h"
#include "db/WorkingDatabase.h"
#include "support/StationFixture.h"
#include "support/TestDatabase.h"

class TestTDmOpcoes : public QObject {
  Q_OBJECT

 private slots:
  void getEmbalagem_data();
  void getEmbalagem();
  void alteraEmbalagem_data();
  void alteraEmbalagem();
};

void TestTDmOpcoes::getEmbalagem_data() {
  QTest::addColumn<QVariant>("stored");
  QTest::addColumn<bool>("yes");

  // Only a capital S means true; the other stored values below, null included, read as false.
  QTest::newRow("S") << QVariant("S") << true;
  QTest::newRow("N") << QVariant("N") << false;
  QTest::newRow("blank") << QVariant(" ") << false;
  QTest::newRow("lower-case s") << QVariant("s") << false;
  QTest::newRow("null") << QVariant() << false;
}

void TestTDmOpcoes::getEmbalagem() {
  QFETCH(QVariant, stored);
  QFETCH(bool, yes);

  QTemporaryDir dir;
  const QString path = testsupport::freshDatabase(dir.path());
  testsupport::setPackaging(path, stored);
  db::WorkingDatabase wdb;
  wdb.Db.setDatabaseName(path);
  TDmOpcoes opcoes(wdb);
  QCOMPARE(opcoes.Get_Embalagem(), yes);
  // The read must close its statement itself, so that nothing stays open between calls.
  QVERIFY(!opcoes.hasOpenStatement());
}

void TestTDmOpcoes::alteraEmbalagem_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<bool>("value");
  QTest::addColumn<QString>("after");

  QTest::newRow("switched on") << "N" << true << "S";
  QTest::newRow("switched off") << "S" << false << "N";
  QTest::newRow("written again unchanged") << "S" << true << "S";
}

void TestTDmOpcoes::alteraEmbalagem() {
  QFETCH(QString, before);
  QFETCH(bool, value);
  QFETCH(QString, after);

  QTemporaryDir dir;
  const QString path = testsupport::freshDatabase(dir.path());
  testsupport::setPackaging(path, before);
  db::WorkingDatabase wdb;
  wdb.Db.setDatabaseName(path);
  TDmOpcoes opcoes(wdb);
  opcoes.Altera_Embalagem(value);
  // Altera_Embalagem has to end its own transaction, as the test never commits.
  QVERIFY(!wdb.Trans_Up.inTransaction());

  // Committed: another attachment sees the one row changed.
  db::WorkingDatabase other;
  other.Db.setDatabaseName(path);
  // Grouping by value yields one result row per distinct value. One group with n equal to 1
  // therefore proves that opcoes still holds a single row, so the write updated it and inserted
  // nothing.
  db::Query q(other.Trans, {"select multiplicar_embalagem, count(*) as n from opcoes",
                            "group by multiplicar_embalagem"});
  q.open();
  QCOMPARE(q.asString("multiplicar_embalagem"), after);
  QCOMPARE(q.asInteger("n"), 1);
  QVERIFY(!q.next());
  // The object that wrote the value must also read it back, not a copy from before the change.
  QCOMPARE(opcoes.Get_Embalagem(), value);
}

int runTDmOpcoesTests(int argc, char** argv) {
  TestTDmOpcoes t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_TDmOpcoes.moc"
