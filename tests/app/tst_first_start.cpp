// The first start of a user without an installation (the program in /usr/bin, no config.ini
// beside it): the user's own station is made in the XDG folders with the set-up's defaults and
// the main window says where; an installation of the run command keeps its config.ini.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <signal.h>
#include <unistd.h>

#include "app/AppObjects.h"
#include "app/EngineLockFolder.h"
#include "app/StationConfig.h"
#include "app/StationPlace.h"
#include "app/TFPrincipal.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/WorkingDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/Seeds.h"
#include "support/StationFixture.h"
#include "support/TestDatabase.h"

namespace {

// Set during static initialisation, before main runs, so shippedData is called while no
// QApplication exists.
const QString kTemplate = testsupport::shippedData("pedidos/padrao.htm");

// Gives false when the folder cannot be made or the copy fails. QFile::copy never overwrites, so a
// second call for the same folder fails too.
bool copyTemplate(const QString& sharedFolder) {
  return QDir().mkpath(sharedFolder + "/pedidos") &&
         QFile::copy(kTemplate, sharedFolder + "/pedidos/padrao.htm");
}

// A machine laid out as the package or the run command lays it out, with the user's folders
// (set for this process, as the desktop sets them) inside one temporary folder: named by
// XDG_CONFIG_HOME and XDG_DATA_HOME, or left to their defaults under HOME.
struct Machine {
  // Its destructor removes the whole tree. Members are destroyed after the body of ~Machine, so
  // the environment is put back before the folders go.
  QTemporaryDir dir;
  QString executableFolder;
  QString xdgConfig;
  QString xdgData;
  // Read by the member initialiser, before the constructor's body can change HOME.
  QByteArray savedHome = qgetenv("HOME");

  // A layout other than the two package names gets the run command's installation, "run command"
  // included. The variables belong to the whole process, so two Machines must not be alive at
  // once.
  explicit Machine(const QString& layout, bool underHome = false) {
    xdgConfig = dir.filePath("home/.config");
    xdgData = dir.filePath("home/.local/share");
    if (underHome) {
      // Only HOME changes here. The defaults home/.config and home/.local/share apply only while
      // XDG_CONFIG_HOME and XDG_DATA_HOME are not set.
      qputenv("HOME", QFile::encodeName(dir.filePath("home")));
    } else {
      qputenv("XDG_CONFIG_HOME", QFile::encodeName(xdgConfig));
      qputenv("XDG_DATA_HOME", QFile::encodeName(xdgData));
    }
    if (layout == "package") {
      executableFolder = dir.filePath("usr/bin");
      QDir().mkpath(executableFolder);
      copyTemplate(dir.filePath("usr/share/ordalo"));
    } else if (layout == "package without its shipped files") {
      executableFolder = dir.filePath("usr/bin");
      QDir().mkpath(executableFolder);
    } else {  // the run command's ~/Ordalo with its config.ini
      executableFolder = dir.filePath("Ordalo");
      copyTemplate(executableFolder + "/share/ordalo");
      // micro=3 differs from the micro=1 a new user's station gets, so a config.ini written over
      // by mistake would show in the comparison. Neither the data folder nor the database named
      // here is made.
      StationConfig::writeLines(
          executableFolder + "/config.ini",
          {dir.filePath("Ordalo/dados/base.gdb"), "micro=3", dir.filePath("Ordalo/dados/")});
    }
  }
  // The XDG variables are left unset, whatever they held before; a later Machine made with
  // underHome relies on that.
  ~Machine() {
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    qputenv("HOME", savedHome);
  }
  QString userConfig() const { return xdgConfig + "/ordalo"; }
  // Has no trailing slash, while config.ini and the station's dataFolder carry one, so the tests
  // append "/" when comparing with those.
  QString userData() const { return xdgData + "/ordalo/dados"; }
};

}  // namespace

// The last test starts the real program as a child process; the others call the classes directly
// in this process, which is why Machine and engineLockFolder have to put the environment back.
class TstFirstStart : public QObject {
  Q_OBJECT

 private slots:
  void placeOfTheStation_data();
  void placeOfTheStation();
  void theUsersStationStartsAndSaysWhere();
  void aMissingTemplateLeavesNoHalfStation();
  void engineLockFolder_data();
  void engineLockFolder();
  void theInstalledProgramMakesItsOwnStation();
};

void TstFirstStart::placeOfTheStation_data() {
  QTest::addColumn<QString>("layout");
  QTest::addColumn<bool>("userStation");

  QTest::newRow("package: the user's own station") << "package" << true;
  QTest::newRow("run command: config.ini beside the program") << "run command" << false;
}

void TstFirstStart::placeOfTheStation() {
  QFETCH(QString, layout);
  QFETCH(bool, userStation);
  const Machine m(layout);

  // locate is given only the program's folder; the user's folders reach it through the
  // environment, so the Machine must exist first and stay alive to the end of the test.
  const StationPlace place = StationPlace::locate(m.executableFolder);
  QCOMPARE(place.userStation, userStation);
  QCOMPARE(place.folder, userStation ? m.userConfig() : m.executableFolder);
  if (!userStation) {
    const QStringList before = testsupport::fileLines(m.executableFolder + "/config.ini");
    // False means that nothing was made; the lines read before and after show that the existing
    // config.ini was left as it was.
    QVERIFY(!place.createIfMissing());
    QCOMPARE(testsupport::fileLines(m.executableFolder + "/config.ini"), before);
    // Nothing of a user's station is made beside an installation of the run command.
    QVERIFY(!QFileInfo::exists(m.userConfig()));
    QVERIFY(!QFileInfo::exists(m.userData()));
    return;
  }

  QVERIFY(place.createIfMissing());
  const QString database = m.userData() + "/base.gdb";
  QCOMPARE(testsupport::fileLines(m.userConfig() + "/config.ini"),
           (QStringList{database, "micro=1", m.userData() + "/"}));
  for (const QString& made :
       {database, m.userData() + "/pedidos/padrao.htm", m.userData() + "/etiquetas.ini"})
    QVERIFY2(QFile::exists(made), qPrintable(made));
  // A new database starts at order code 0, which makes the 41 stored below a mark that only this
  // database can carry.
  QCOMPARE(testsupport::lastOrderCode(database), 0);

  // The next start finds it and makes nothing again: the data stays.
  {
    db::WorkingDatabase wdb;
    wdb.Db.setDatabaseName(database);
    db::Query q(wdb.Trans_Up, {"update opcoes set cod_pedido = 41"});
    q.execute();
    // Without the commit the 41 would not be there for the later read through another connection.
    wdb.Trans_Up.commit();
  }
  const StationPlace again = StationPlace::locate(m.executableFolder);
  QCOMPARE(again.folder, place.folder);
  QVERIFY(!again.createIfMissing());
  // A database made again would give 0 here instead of 41.
  QCOMPARE(testsupport::lastOrderCode(database), 41);
}

void TstFirstStart::theUsersStationStartsAndSaysWhere() {
  // The user's folders are left to their defaults under HOME because the notice compared below
  // shortens them to "~".
  const Machine m("package", true);
  const StationPlace place = StationPlace::locate(m.executableFolder);
  QVERIFY(place.createIfMissing());

  // Declared before objects, so it is in place while create runs and is destroyed after the main
  // window.
  testsupport::ScriptedDialogs dialogs;
  AppObjects objects(place.folder, m.dir.filePath("home/.local/state/ordalo/ordalo_log2.txt"));
  QVERIFY(objects.create());
  QCOMPARE(objects.station().micro, QChar('1'));
  QCOMPARE(objects.station().dataFolder, m.userData() + "/");
  QCOMPARE(objects.station().mode, StationMode::Plain);
  QVERIFY(dialogs.shown.isEmpty());

  TFPrincipal* window = objects.principal();
  auto* notice = window->findChild<QLabel*>("LbAviso");
  QVERIFY(notice);
  // A child widget counts as visible only while its window is shown. Before this, the check that
  // the notice is hidden would prove nothing and the later one would fail.
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  QVERIFY(!notice->isVisible());
  window->showNotice(place.createdNotice());
  QVERIFY(notice->isVisible());
  QCOMPARE(notice->text(),
           "Estação criada para este usuário: configuração em ~/.config/ordalo, dados em "
           "~/.local/share/ordalo/dados/");
  // One line, whole, in the window's default width.
  QVERIFY(!notice->wordWrap());
  // With word wrap off, the label's size hint is the width of the whole text on one line.
  QVERIFY(notice->sizeHint().width() <= window->width());
  window->close();
}

void TstFirstStart::aMissingTemplateLeavesNoHalfStation() {
  const Machine m("package without its shipped files");
  const StationPlace place = StationPlace::locate(m.executableFolder);
  // Stays empty if createIfMissing does not throw, and the startsWith check below then fails the
  // test.
  QString text;
  try {
    place.createIfMissing();
  } catch (const std::exception& e) {
    text = place.failureText(e);
  }
  QVERIFY2(
      text.startsWith("Não foi possível criar a estação deste usuário em " + m.userConfig() + "."),
      qPrintable(text));
  QVERIFY2(text.contains("padrao.htm"), qPrintable(text));
  // Nothing made, so the next start tries again from the beginning.
  QVERIFY(!QFileInfo::exists(m.userConfig()));
  QVERIFY(!QFileInfo::exists(m.userData()));
}

void TstFirstStart::engineLockFolder_data() {
  QTest::addColumn<QString>("shared");  // what stands at the engine's shared lock folder
  QTest::addColumn<bool>("lockSet");    // FIREBIRD_LOCK set already
  QTest::addColumn<bool>("own");        // the private folder is chosen

  QTest::newRow("shared folder usable") << "folder" << false << false;
  QTest::newRow("no shared folder yet: the engine makes it") << "nothing" << false << false;
  QTest::newRow("a file in its place") << "file" << false << true;
  QTest::newRow("a dangling link in its place") << "dangling link" << false << true;
  QTest::newRow("FIREBIRD_LOCK set by the user") << "file" << true << false;
}

void TstFirstStart::engineLockFolder() {
  QFETCH(QString, shared);
  QFETCH(bool, lockSet);
  QFETCH(bool, own);
  QTemporaryDir dir;
  const QString path = dir.filePath("firebird");
  if (shared == "folder") QVERIFY(QDir().mkpath(path));
  // Opening for writing creates the empty file; the temporary QFile closes it at once.
  if (shared == "file") QVERIFY(QFile(path).open(QIODevice::WriteOnly));
  // The target "gone" is never made, so the link stands at the path although following it finds
  // nothing.
  if (shared == "dangling link") QVERIFY(QFile::link(dir.filePath("gone"), path));
  const QByteArray saved = qgetenv("FIREBIRD_LOCK");
  // Kept apart from the value, because qgetenv gives an empty array both for an unset variable and
  // for an empty one.
  const bool wasSet = qEnvironmentVariableIsSet("FIREBIRD_LOCK");
  if (lockSet)
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dir.filePath("chosen")));
  else
    qunsetenv("FIREBIRD_LOCK");
  const QString chosen = EngineLockFolder::choose(path, dir.filePath("own"));
  // Put back before the comparison, since a failing QCOMPARE returns from the function at once and
  // would leave the changed value to later tests.
  if (wasSet)
    qputenv("FIREBIRD_LOCK", saved);
  else
    qunsetenv("FIREBIRD_LOCK");
  // An empty result means that no private folder was chosen.
  QCOMPARE(chosen, own ? dir.filePath("own") : QString());
}

// Does without Machine: the user's folders are set only in the child's environment, and this
// process keeps its own.
void TstFirstStart::theInstalledProgramMakesItsOwnStation() {
  QTemporaryDir dir;
  const QString bin = dir.filePath("usr/bin");
  QVERIFY(QDir().mkpath(bin));
  QVERIFY(copyTemplate(dir.filePath("usr/share/ordalo")));
  const QString program = testsupport::placeProgram(QStringLiteral(ORDALO_PATH), bin);
  QVERIFY(!program.isEmpty());
  const QString config = dir.filePath("home/.config/ordalo");
  const QString data = dir.filePath("home/.local/share/ordalo/dados");

  QProcess ordalo;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_CONFIG_HOME", dir.filePath("home/.config"));
  env.insert("XDG_DATA_HOME", dir.filePath("home/.local/share"));
  env.insert("XDG_STATE_HOME", dir.filePath("home/.local/state"));
  ordalo.setProcessEnvironment(env);
  ordalo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  ordalo.start(program, {});
  QVERIFY(ordalo.waitForStarted(10000));
  // Shown: the last grid's built-in layout is written beside config.ini as the window shows.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(config + "/colunas_Vendedores_padrao.ini"), 60000);
  // Sent only once the window has shown. The exit code of 0 checked below needs the program to
  // handle the signal and end by itself.
  QCOMPARE(::kill(static_cast<pid_t>(ordalo.processId()), SIGTERM), 0);
  const bool ended = ordalo.waitForFinished(30000);
  // Comes before the check, which returns on failure, so that a program that hangs is not left
  // running.
  if (!ended) ordalo.kill();
  QVERIFY(ended);
  QCOMPARE(ordalo.exitCode(), 0);

  QCOMPARE(testsupport::fileLines(config + "/config.ini"),
           (QStringList{data + "/base.gdb", "micro=1", data + "/"}));
  QCOMPARE(testsupport::lastOrderCode(data + "/base.gdb"), 0);
  // A config.ini beside the program is what marks an installation of the run command, so the
  // user's station must leave none there.
  QVERIFY(!QFileInfo::exists(bin + "/config.ini"));
}

// Creates the QApplication that the window test needs, then runs the private slots in the order
// declared, each slot with a _data partner once per row.
QTEST_MAIN(TstFirstStart)
#include "tst_first_start.moc"
