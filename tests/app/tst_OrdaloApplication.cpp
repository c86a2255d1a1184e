/*
 * Clicks a button whose handler throws and checks that the exception ends as one error dialog
 * while the program keeps working. The data rows choose the failure, a query on a table that does
 * not exist or a std::runtime_error, and ScriptedDialogs records what is shown. The database made
 * in initTestCase is shared by the rows.
 */
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <stdexcept>

#include "db/Query.h"
#include "db/WorkingDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using testsupport::ScriptedDialogs;

// An exception that leaves an event handler reaches the application object, which shows it
// as an error dialog and lets the program go on.
class TestOrdaloApplication : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void unhandledErrorIsShown_data();
  void unhandledErrorIsShown();

 private:
  // Declared before wdb_, so it is destroyed after it: the database object goes before the folder
  // that holds its file is removed.
  QTemporaryDir dir_;
  std::unique_ptr<db::WorkingDatabase> wdb_;
};

void TestOrdaloApplication::initTestCase() {
  wdb_ = std::make_unique<db::WorkingDatabase>();
  wdb_->Db.setDatabaseName(testsupport::freshDatabase(dir_.path()));
}

void TestOrdaloApplication::unhandledErrorIsShown_data() {
  QTest::addColumn<QString>("failure");
  QTest::addColumn<QString>("textPart");

  // The query names the table in small letters, but the engine folds unquoted names to capitals,
  // and contains() is case-sensitive.
  QTest::newRow("database error") << "database"
                                  << "TABELA_INEXISTENTE";
  QTest::newRow("other exception") << "runtime"
                                   << "falha ao gravar o arquivo";
}

void TestOrdaloApplication::unhandledErrorIsShown() {
  QFETCH(QString, failure);
  QFETCH(QString, textPart);

  ScriptedDialogs dialogs;
  QPushButton button("&Gravar");
  int clicks = 0;
  connect(&button, &QPushButton::clicked, this, [&] {
    ++clicks;
    // Only the first click throws; the second just counts, so clicks == 2 with still one dialog
    // proves normal handling afterwards.
    if (clicks > 1) return;
    if (failure == "database") {
      db::Query q(wdb_->Trans, {"select * from tabela_inexistente"});
      q.open();
    }
    throw std::runtime_error("falha ao gravar o arquivo");
  });
  button.show();

  // The release that threw counts as not handled.
  QTest::ignoreMessage(QtWarningMsg,
                       "Mouse event \"MouseRelease\" not accepted by receiving widget");
  QTest::mouseClick(&button, Qt::LeftButton);
  QCOMPARE(dialogs.shown.size(), 1);
  QCOMPARE(dialogs.shown[0].kind, DialogService::Kind::Error);
  QCOMPARE(dialogs.shown[0].title, QString("Ordalo"));
  QCOMPARE(dialogs.shown[0].buttons, DialogService::Buttons::Ok);
  QVERIFY2(dialogs.shown[0].text.contains(textPart), qPrintable(dialogs.shown[0].text));

  // The program goes on: the next click is handled as usual.
  QTest::mouseClick(&button, Qt::LeftButton);
  QCOMPARE(clicks, 2);
  QCOMPARE(dialogs.shown.size(), 1);
}

int runOrdaloApplicationTests(int argc, char** argv) {
  TestOrdaloApplication t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_OrdaloApplication.moc"
