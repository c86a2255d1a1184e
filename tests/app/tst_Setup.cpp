/*
 * Runs the setup program as a separate process on temporary folders and checks what it creates,
 * what it keeps and how it fails. Each test lays out an installation, calls runSetup with the
 * install folder, the data folder and the template source, then compares exit code, output and
 * files. The order code stored in a database and the bytes of the other files tell a kept file
 * from a new one. A freshly written configuration is also proved by starting the application
 * objects on it.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "app/AppObjects.h"
#include "app/TFPrincipal.h"
#include "support/ScriptedDialogs.h"
#include "support/StationFixture.h"
#include "support/TestDatabase.h"

namespace {

struct Run {
  // Stays -1 when the process did not finish normally, so a check against 0 or 1 cannot pass by
  // accident.
  int exitCode = -1;
  QString out;
  QString err;
};

Run runSetup(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(ORDALO_SETUP_PATH), args);
  Run r;
  // Waits up to two minutes. A setup that cannot start, runs longer or crashes gives the default
  // Run, with empty out and err.
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return r;
  r.exitCode = p.exitCode();
  r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
  r.err = QString::fromLocal8Bit(p.readAllStandardError());
  return r;
}

// A file that cannot be opened gives an empty array, the same as an empty file, so callers check
// existence separately where the difference matters.
QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Read once, when the program's static objects are built. Without the variable the path is just
// "/data", which the first check in createsWhatIsMissing reports as "run through CTest".
const QString kTemplateSource = qEnvironmentVariable("ORDALO_SOURCE_DIR") + "/data";

}  // namespace

class TestSetup : public QObject {
  Q_OBJECT

 private slots:
  void createsWhatIsMissing_data();
  void createsWhatIsMissing();
  void missingTemplateLeavesNothing();
  void folderNamedWithCapitalKept_data();
  void folderNamedWithCapitalKept();
  void earlierTemplateReplacedEditedKept_data();
  void earlierTemplateReplacedEditedKept();
};

void TestSetup::createsWhatIsMissing_data() {
  QTest::addColumn<QStringList>("existing");  // files there before the run

  QTest::newRow("fresh installation") << QStringList();
  QTest::newRow("configuration kept") << QStringList{"config.ini", "etiquetas.ini"};
  QTest::newRow("everything kept")
      << QStringList{"config.ini", "etiquetas.ini", "padrao.htm", "base.gdb"};
}

void TestSetup::createsWhatIsMissing() {
  QFETCH(QStringList, existing);
  QVERIFY2(QFile::exists(kTemplateSource + "/pedidos/padrao.htm"), "run through CTest");

  QTemporaryDir dir;
  const QString install = dir.path() + "/Ordalo";
  const QString data = install + "/dados";
  // The keys are the short names used in the data rows; the values are the full paths that setup
  // is expected to fill and to print.
  const QMap<QString, QString> paths{{"config.ini", install + "/config.ini"},
                                     {"etiquetas.ini", data + "/etiquetas.ini"},
                                     {"padrao.htm", data + "/pedidos/padrao.htm"},
                                     {"base.gdb", data + "/base.gdb"}};
  // The folders must exist before the loop below can write the files that count as already
  // installed.
  QDir().mkpath(data + "/pedidos");
  QMap<QString, QByteArray> before;
  for (const QString& name : existing) {
    if (name == "base.gdb") {
      testsupport::freshDatabase(data);
      // 77 marks this database as the user's: a newly created one has last order code 0, so
      // reading 77 after the run shows that it was not replaced.
      testsupport::setLastOrderCode(paths[name], 77);
    } else {
      QFile f(paths[name]);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("kept by the user\n");
    }
    before[name] = contents(paths[name]);
  }

  const Run run = runSetup({install, data, kTemplateSource});
  QCOMPARE(run.exitCode, 0);
  for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
    QVERIFY2(QFile::exists(it.value()), qPrintable(it.value()));
    const bool kept = existing.contains(it.key());
    // Setup's output must name a file exactly when it created it: a kept path that is printed
    // fails here, and so does a new one left out.
    QCOMPARE(run.out.contains(it.value()), !kept);
    // base.gdb is left out of the byte comparison; its order code is checked below instead.
    if (kept && it.key() != "base.gdb") QCOMPARE(contents(it.value()), before[it.key()]);
  }

  if (existing.contains("base.gdb")) {
    QCOMPARE(testsupport::lastOrderCode(paths["base.gdb"]), 77);
  } else {
    QCOMPARE(testsupport::lastOrderCode(paths["base.gdb"]), 0);
  }
  if (!existing.contains("padrao.htm"))
    QCOMPARE(contents(paths["padrao.htm"]), contents(kTemplateSource + "/pedidos/padrao.htm"));
  if (!existing.contains("etiquetas.ini")) {
    const QStringList sheet = testsupport::fileLines(paths["etiquetas.ini"]);
    QCOMPARE(sheet.size(), 12);
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    for (int i = 0; i < sheet.size(); ++i) {
      bool ok = false;
      const bool integer = i == 0 || i == 3 || i == 5 || i == 11;
      if (integer)
        sheet[i].toInt(&ok);
      else
        brazil.toDouble(sheet[i], &ok);
      QVERIFY2(ok, qPrintable(QString("line %1: %2").arg(i + 1).arg(sheet[i])));
    }
    // At least one label, at most 48 per sheet.
    const int labels = sheet[3].toInt() * sheet[5].toInt();
    QVERIFY(labels >= 1 && labels <= 48);
  }
  if (!existing.contains("config.ini")) {
    QCOMPARE(testsupport::fileLines(paths["config.ini"]),
             (QStringList{paths["base.gdb"], "micro=1", data + "/"}));
    // The station it describes starts as a plain station on the new database.
    testsupport::ScriptedDialogs dialogs;
    AppObjects objects(install, dir.path() + "/trace.txt");
    QVERIFY(objects.create());
    QCOMPARE(objects.station().mode, StationMode::Plain);
    QCOMPARE(objects.station().micro, QChar('1'));
    QCOMPARE(objects.station().dataFolder, data + "/");
  }
}

void TestSetup::missingTemplateLeavesNothing() {
  QTemporaryDir dir;
  const QString install = dir.path() + "/Ordalo";
  // The third folder is never created, so setup finds no template to copy.
  const Run run = runSetup({install, install + "/dados", dir.path() + "/sem_modelos"});
  QCOMPARE(run.exitCode, 1);
  QVERIFY(run.err.contains("padrao.htm"));
  // Checks the install folder itself, not just its files: a failed run must not leave even an
  // empty folder behind.
  QVERIFY(!QFile::exists(install));
}

// An installation whose order folder is "Pedidos" keeps it, and its template; no second
// folder "pedidos" appears beside it.
void TestSetup::folderNamedWithCapitalKept_data() {
  QTest::addColumn<bool>("withTemplate");
  QTest::newRow("with its template") << true;
  QTest::newRow("empty") << false;
}

void TestSetup::folderNamedWithCapitalKept() {
  QFETCH(bool, withTemplate);
  QTemporaryDir dir;
  const QString install = dir.path() + "/Ordalo";
  const QString data = install + "/dados";
  QVERIFY(QDir().mkpath(data + "/Pedidos"));
  const QString kept = data + "/Pedidos/padrao.htm";
  if (withTemplate) {
    QFile f(kept);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html>do usuário</html>\n");
  }
  const Run run = runSetup({install, data, kTemplateSource});
  QCOMPARE(run.exitCode, 0);
  // This tells the two spellings apart only where file names are case-sensitive; elsewhere
  // "pedidos" would find the existing "Pedidos".
  QVERIFY(!QFileInfo::exists(data + "/pedidos"));
  // The row without a template expects the shipped one inside "Pedidos", so setup must use the
  // existing folder and not merely leave it alone.
  QCOMPARE(contents(kept), withTemplate ? QByteArray("<html>do usuário</html>\n")
                                        : contents(kTemplateSource + "/pedidos/padrao.htm"));
}

// The template an earlier version installed is replaced by the current one when its user never
// edited it; one edited by a single character is the user's and stays.
void TestSetup::earlierTemplateReplacedEditedKept_data() {
  QTest::addColumn<bool>("edited");
  QTest::newRow("as shipped before the PDF") << false;
  QTest::newRow("edited by its user") << true;
}

void TestSetup::earlierTemplateReplacedEditedKept() {
  QFETCH(bool, edited);
  QTemporaryDir dir;
  const QString install = dir.path() + "/Ordalo";
  const QString data = install + "/dados";
  QVERIFY(QDir().mkpath(data + "/pedidos"));
  const QString installed = data + "/pedidos/padrao.htm";
  QByteArray earlier =
      contents(qEnvironmentVariable("ORDALO_SOURCE_DIR") + "/tests/app/data/padrao-before-pdf.htm");
  // An unreadable sample would come back empty, and the test would then install an empty file
  // instead of the earlier template.
  QVERIFY(!earlier.isEmpty());
  if (edited) earlier.replace("PEDIDO DE COMPRA", "PEDIDO DE COMPRA:");
  {
    // The inner block closes the file, so its bytes are on disk before the setup process reads
    // them.
    QFile f(installed);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(earlier);
  }
  const Run run = runSetup({install, data, kTemplateSource});
  QCOMPARE(run.exitCode, 0);
  QCOMPARE(contents(installed),
           edited ? earlier : contents(kTemplateSource + "/pedidos/padrao.htm"));
}

int runSetupTests(int argc, char** argv) {
  TestSetup t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_Setup.moc"
