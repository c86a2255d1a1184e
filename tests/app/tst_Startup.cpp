/*
 * Starts the application on station folders built for each case and checks the mode it chooses,
 * its error messages, the first showing of the main window and the contact texts. Each test
 * creates a StationFixture, writes the configuration files, installs ScriptedDialogs to record
 * messages, and only then calls create() on the objects. config.ini is tried first; nconfig.ini
 * decides the outcome when the database named there does not open, and otherwise adds the server
 * functions. Opening the lookups and reading the packaging flag wait until the main window is
 * shown, so those tests call show() as a second step.
 */
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/AppObjects.h"
#include "app/SplashWindow.h"
#include "app/TFPrincipal.h"
#include "db/TDmOpcoes.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TDmVendedores.h"
#include "support/ScriptedDialogs.h"
#include "support/StationFixture.h"
#include "ui/ControlMark.h"

using testsupport::ScriptedDialogs;
using testsupport::StationFixture;

namespace {

const QString kOfficePassword = "senhaEscritorio";
const QString kNotebookPassword = "senhaNotebook";

// What a station folder holds: config.ini's database ("office", "missing" or "" for no
// config.ini at all, or a line 2 such as "micro=x" for the office database) and nconfig.ini
// ("notebook", "two lines" or "" for none).
struct Layout {
  // Also takes "two lines", which writes a config.ini cut off after the station line.
  QString config;
  QString nconfig;
};

// The files have one value per line: database, station, data folder and an optional password.
// "missing" differs from "office" only in the first line, so the file is well formed but its
// database cannot be opened. A value that matches no branch writes nothing, which is how "" leaves
// the file out.
void prepare(StationFixture& s, const Layout& layout) {
  if (layout.config == "office")
    s.write("config.ini", {s.officeDatabase(), "micro=1", s.officeFolder() + "/", kOfficePassword});
  else if (layout.config == "missing")
    s.write("config.ini",
            {s.missingDatabase(), "micro=1", s.officeFolder() + "/", kOfficePassword});
  else if (layout.config == "two lines")
    s.write("config.ini", {s.officeDatabase(), "micro=1"});
  else if (layout.config.startsWith("micro="))  // an office database under that station line
    s.write("config.ini", {s.officeDatabase(), layout.config, s.officeFolder() + "/"});

  // The notebook folder is written without a final slash, unlike the office one. The modes test
  // still expects "%NOTEBOOK%/" as data folder, so the program has to add it.
  if (layout.nconfig == "notebook")
    s.write("nconfig.ini",
            {s.notebookDatabase(), "micro=7", s.notebookFolder(), kNotebookPassword});
  else if (layout.nconfig == "two lines")
    s.write("nconfig.ini", {s.notebookDatabase(), "micro=7"});
}

// Replaces %OFFICE%, %NOTEBOOK% and %NOTEBOOKDB% in expected lines.
QStringList resolve(QStringList lines, StationFixture& s) {
  // The list came by value, so this changes only the copy. The closing % is part of each
  // placeholder, so "%NOTEBOOK%" does not match the start of "%NOTEBOOKDB%". For example,
  // "%OFFICE%/" becomes the office folder followed by a slash.
  for (QString& line : lines) {
    line.replace("%NOTEBOOKDB%", s.notebookDatabase());
    line.replace("%NOTEBOOK%", s.notebookFolder());
    line.replace("%OFFICE%", s.officeFolder());
  }
  return lines;
}

}  // namespace

class TestStartup : public QObject {
  Q_OBJECT

 private slots:
  void modes_data();
  void modes();
  void startupErrors_data();
  void startupErrors();
  void firstShow_data();
  void firstShow();
  void notebookDatabaseMissing();
  void plantedTraceLinkIsNotFollowed();
  void carregaConfigNote_data();
  void carregaConfigNote();
  void contactLines_data();
  void contactLines();
};

// The expected texts hold placeholders because the fixture's folders do not exist yet when the
// rows are built; modes() fills them in through resolve().
void TestStartup::modes_data() {
  QTest::addColumn<QString>("config");
  QTest::addColumn<QString>("nconfig");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<bool>("syncEnabled");
  QTest::addColumn<bool>("notebook");
  QTest::addColumn<QChar>("micro");
  QTest::addColumn<QString>("dataFolder");
  QTest::addColumn<QStringList>("notebookLines");
  QTest::addColumn<QStringList>("trace");

  QTest::newRow("plain") << "office"
                         << ""
                         << "Ordalo 2013" << false << false << QChar('1') << "%OFFICE%/"
                         << QStringList() << QStringList{"", "dserver"};
  // Both files are good, so the station keeps the office's number and folder, while all four lines
  // of nconfig.ini, password included, are held in notebookLines for synchronising.
  QTest::newRow("server-connected")
      << "office"
      << "notebook"
      << "Ordalo 2013 - Servidor" << true << false << QChar('1') << "%OFFICE%/"
      << QStringList{"%NOTEBOOKDB%", "micro=7", "%NOTEBOOK%", kNotebookPassword}
      << QStringList{"nconfig", "", "hserver"};
  // The office database does not open, so number 7 and the folder come from nconfig.ini. In the
  // expected trace an empty line stands at the place where that file has its password.
  QTest::newRow("notebook") << "missing"
                            << "notebook"
                            << "Ordalo 2013 - Notebook" << false << true << QChar('7')
                            << "%NOTEBOOK%/" << QStringList()
                            << QStringList{"ok",           "------------",
                                           "%NOTEBOOKDB%", "micro=7",
                                           "%NOTEBOOK%",   "",
                                           "------------", "7",
                                           "%NOTEBOOK%/",  "note",
                                           "carrega_n",    "carregado_n"};
}

void TestStartup::modes() {
  QFETCH(QString, config);
  QFETCH(QString, nconfig);
  QFETCH(QString, caption);
  QFETCH(bool, syncEnabled);
  QFETCH(bool, notebook);
  QFETCH(QChar, micro);
  QFETCH(QString, dataFolder);
  QFETCH(QStringList, notebookLines);
  QFETCH(QStringList, trace);

  StationFixture s;
  prepare(s, {config, nconfig});
  ScriptedDialogs dialogs;
  auto objects = s.objects();
  QVERIFY(objects->create());
  // The list of texts is compared rather than its size, so a failure prints the unexpected
  // message.
  QCOMPARE(dialogs.texts(), QStringList());

  TFPrincipal* w = objects->principal();
  QCOMPARE(w->windowTitle(), caption);
  // The tool buttons and the menu actions offer the same two functions and must agree: enabled
  // only in the server-connected row.
  for (const char* name : {"BtAtualizar_Base", "BtExportar"}) {
    auto* button = w->findChild<QToolButton*>(name);
    QVERIFY2(button, name);
    QCOMPARE(button->isEnabled(), syncEnabled);
  }
  for (const char* name : {"AtualizarBase1", "ExportarPedidos1"}) {
    auto* action = w->findChild<QAction*>(name);
    QVERIFY2(action, name);
    QCOMPARE(action->isEnabled(), syncEnabled);
  }
  QCOMPARE(w->findChild<QToolButton*>("BtAtualizar_Base")->toolTip(),
           QString("Atualizar Base de Dados"));
  QCOMPARE(w->findChild<QToolButton*>("BtExportar")->toolTip(),
           QString("Exportar Pedidos para o Servidor"));

  const Station& st = w->station();
  QCOMPARE(st.notebook, notebook);
  QCOMPARE(st.micro, micro);
  // resolve() works on lists, so the single folder is wrapped in one and taken out again.
  QCOMPARE(st.dataFolder, resolve({dataFolder}, s).first());
  QCOMPARE(st.notebookLines, resolve(notebookLines, s));
  QCOMPARE(w->statusText(2), QString::fromUtf8("Versão 1.13.00"));

  const QStringList written = testsupport::fileLines(s.tracePath());
  QCOMPARE(written, resolve(trace, s));
  // Both passwords are looked for in each row, even where only one file was written; the trace
  // must hold neither.
  for (const QString& password : {kOfficePassword, kNotebookPassword})
    QVERIFY2(!written.join('\n').contains(password), qPrintable(password));
}

// The trace path is made a link to another file before start-up. The program must put an ordinary
// file in the link's place and leave the 8192 bytes of the target as they were, instead of writing
// through the link.
void TestStartup::plantedTraceLinkIsNotFollowed() {
  StationFixture s;
  prepare(s, {"office", ""});
  const QString victim = s.root() + "/vitima.gdb";
  QFile file(victim);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(8192, 'V'));
  // Closing writes the bytes out before the program starts and lets the same object be opened for
  // reading below.
  file.close();
  QVERIFY(QFile::link(victim, s.tracePath()));

  ScriptedDialogs dialogs;
  auto objects = s.objects();
  QVERIFY(objects->create());
  QVERIFY(!QFileInfo(s.tracePath()).isSymLink());
  QCOMPARE(testsupport::fileLines(s.tracePath()), QStringList({"", "dserver"}));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), QByteArray(8192, 'V'));
}

void TestStartup::startupErrors_data() {
  QTest::addColumn<QString>("config");
  QTest::addColumn<QString>("nconfig");
  QTest::addColumn<QString>("message");

  const QString configError = QString::fromUtf8("Erro ao carregar arquivo de configuração.");
  // The rows with a bad config.ini all have a good nconfig.ini beside it. They show that the
  // notebook is no way out of a faulty configuration: it is tried only when config.ini is sound
  // and its database does not open.
  QTest::newRow("config.ini missing") << ""
                                      << "notebook" << configError;
  QTest::newRow("config.ini of two lines") << "two lines"
                                           << "notebook" << configError;
  // The station code is one digit: anything else is no station.
  QTest::newRow("station code a letter") << "micro=x"
                                         << "notebook" << configError;
  QTest::newRow("station code missing") << "micro="
                                        << "notebook" << configError;
  QTest::newRow("database does not open, no nconfig.ini") << "missing"
                                                          << ""
                                                          << "Erro ao carregar base de dados.";
  QTest::newRow("database does not open, nconfig.ini of two lines")
      << "missing"
      << "two lines" << QString::fromUtf8("Erro ao carregar arquivo de configuração do notebook.");
}

void TestStartup::startupErrors() {
  QFETCH(QString, config);
  QFETCH(QString, nconfig);
  QFETCH(QString, message);

  StationFixture s;
  prepare(s, {config, nconfig});
  ScriptedDialogs dialogs;
  auto objects = s.objects();
  // create() reports failure by returning false, but principal() must still give a window object,
  // since it is dereferenced below.
  QVERIFY(!objects->create());

  // The size is checked first, because a failed QCOMPARE leaves the function before first() could
  // be called on an empty list.
  QCOMPARE(dialogs.shown.size(), 1);
  const ScriptedDialogs::Shown& shown = dialogs.shown.first();
  QCOMPARE(shown.kind, DialogService::Kind::Error);
  QCOMPARE(shown.title, QString("Erro"));
  QCOMPARE(shown.text, message);
  QCOMPARE(shown.buttons, DialogService::Buttons::Ok);
  // The program ends here: no window was shown and nothing after the main window exists.
  QVERIFY(!objects->principal()->isVisible());
  QVERIFY(!objects->vendedores());
  QVERIFY(!objects->opcoes());
}

void TestStartup::firstShow_data() {
  QTest::addColumn<QString>("config");
  QTest::addColumn<QString>("nconfig");
  // True only where the office database is missing; it decides which file gets the flag and which
  // path the clients' connection must have.
  QTest::addColumn<bool>("notebookWorks");  // the working database is nconfig.ini's

  QTest::newRow("plain") << "office"
                         << "" << false;
  QTest::newRow("server-connected") << "office"
                                    << "notebook" << false;
  QTest::newRow("notebook") << "missing"
                            << "notebook" << true;
}

void TestStartup::firstShow() {
  QFETCH(QString, config);
  QFETCH(QString, nconfig);
  QFETCH(bool, notebookWorks);

  StationFixture s;
  prepare(s, {config, nconfig});
  // Only the working database says 'S': the packaging flag tells which one was read.
  const QString working = notebookWorks ? s.notebookDatabase() : s.officeDatabase();
  // Must come before show(), which is when the flag is read.
  testsupport::setPackaging(working, "S");

  ScriptedDialogs dialogs;
  auto objects = s.objects();
  QVERIFY(objects->create());
  SplashWindow splash(s.executableFolder());
  splash.show();
  objects->setSplash(&splash);
  // The database already says 'S', yet the station does not know it: create() alone has not read
  // the options. Without this check, the one after show() would not prove when they were read.
  QVERIFY(!objects->station().packaging);

  // The first showing does the rest of the start-up: it closes the splash window, reads the
  // options, connects the clients' module to the working database and opens the lookups checked
  // below.
  objects->principal()->show();
  QCOMPARE(dialogs.texts(), QStringList());
  QVERIFY(!splash.isVisible());
  QVERIFY(objects->station().packaging);
  QVERIFY(objects->clientes()->Db.isConnected());
  // In the notebook row this must be the path from nconfig.ini, although config.ini names another
  // database.
  QCOMPARE(objects->clientes()->Db.databaseName(), working);
  QVERIFY(objects->representadas()->lookup().isOpen());
  QVERIFY(objects->vendedores()->lookup().isOpen());
  QVERIFY(objects->transportadoras()->lookup().isOpen());
  QVERIFY(objects->categorias()->lookup().isOpen());
  QVERIFY(objects->clientes()->lookupByName().isOpen());
  QVERIFY(objects->clientes()->lookupByCode().isOpen());
}

void TestStartup::notebookDatabaseMissing() {
  // No second test at start-up: the station starts as a notebook and its first data access
  // reports the error through the program's error dialog.
  StationFixture s;
  s.write("config.ini", {s.missingDatabase(), "micro=1", s.officeFolder() + "/"});
  // The folder "perdido" is never created, so neither configuration leads to a database that can
  // be opened.
  s.write("nconfig.ini", {s.root() + "/perdido/base.gdb", "micro=7", s.notebookFolder()});
  ScriptedDialogs dialogs;
  auto objects = s.objects();
  QVERIFY(objects->create());
  QCOMPARE(objects->principal()->windowTitle(), QString("Ordalo 2013 - Notebook"));
  QCOMPARE(dialogs.shown.size(), 0);

  SplashWindow splash(s.executableFolder());
  splash.show();
  objects->setSplash(&splash);
  objects->principal()->show();
  // Exactly one message, although a normal first show opens several lookups: the failure must not
  // be repeated for each of them.
  QCOMPARE(dialogs.shown.size(), 1);
  QCOMPARE(dialogs.shown[0].kind, DialogService::Kind::Error);
  QCOMPARE(dialogs.shown[0].title, QString("Ordalo"));
  QVERIFY2(dialogs.shown[0].text.contains("perdido/base.gdb"), qPrintable(dialogs.shown[0].text));
  // In Portuguese first; the engine's "I/O error during open" follows for the technician.
  QVERIFY2(dialogs.shown[0].text.startsWith(
               QString::fromUtf8("O arquivo do banco de dados não foi encontrado.")),
           qPrintable(dialogs.shown[0].text));
  // Even after the error the splash window must go and the main window must stay visible, or the
  // user would be left without a usable window.
  QVERIFY(!splash.isVisible());
  QVERIFY(objects->principal()->isVisible());
}

void TestStartup::carregaConfigNote_data() {
  QTest::addColumn<QString>("config");
  QTest::addColumn<QString>("nconfig");
  QTest::addColumn<bool>("serverOnlyEnabled");

  QTest::newRow("plain") << "office"
                         << "" << true;
  QTest::newRow("server-connected") << "office"
                                    << "notebook" << true;
  // The only row in which the office database is out of reach, and so the only one in which the
  // server-only buttons are switched off.
  QTest::newRow("notebook") << "missing"
                            << "notebook" << false;
}

void TestStartup::carregaConfigNote() {
  QFETCH(QString, config);
  QFETCH(QString, nconfig);
  QFETCH(bool, serverOnlyEnabled);

  StationFixture s;
  prepare(s, {config, nconfig});
  ScriptedDialogs dialogs;
  auto objects = s.objects();
  QVERIFY(objects->create());

  // An edit form with its own buttons and an embedded list panel with buttons of its own.
  QWidget form;
  auto* confirm = new QPushButton("&Inserir", &form);
  // This button is meant to follow the station's mode; cancel, with no mark at all, is the control
  // that must stay enabled.
  setMark(confirm, ControlMark::ServerOnly);
  auto* cancel = new QPushButton("&Cancelar", &form);
  auto* keyed = new QPushButton("&Voltar", &form);
  // Carries a mark of another kind, to show that just having a mark does not get a button
  // disabled.
  setMark(keyed, ControlMark::KeyboardConventions);
  auto* panel = new QWidget(&form);
  setMark(panel, ControlMark::Panel);
  // A grandchild of the form, so the call below has to search deeper than the form's direct
  // children, and it is a QToolButton where the other marked one is a QPushButton.
  auto* panelInsert = new QToolButton(panel);
  setMark(panelInsert, ControlMark::ServerOnly);
  auto* panelPrint = new QPushButton("&Imprimir", panel);

  // Runs on a form that is never shown. isEnabled() does not depend on visibility, so the results
  // can be read straight away.
  objects->principal()->carrega_config_note(&form);
  QCOMPARE(confirm->isEnabled(), serverOnlyEnabled);
  QCOMPARE(panelInsert->isEnabled(), serverOnlyEnabled);
  QVERIFY(cancel->isEnabled());
  QVERIFY(keyed->isEnabled());
  QVERIFY(panelPrint->isEnabled());
}

void TestStartup::contactLines_data() {
  QTest::addColumn<QStringList>("contact");  // empty: no contato.ini
  QTest::addColumn<QString>("statusText");
  QTest::addColumn<QString>("splashText");

  QTest::newRow("contato.ini present")
      << QStringList{"Suporte",
                     "Silva Sistemas",
                     "(51) 3222-1000",
                     "www.silva.com.br",
                     "contato@silva.com.br",
                     QString::fromUtf8("Silva Sistemas - Suporte Técnico (51) 3222-1000"),
                     ""}
      << QString::fromUtf8("Silva Sistemas - Suporte Técnico (51) 3222-1000") << "";
  // Without the file the status bar shows the sixth default line, index 5, and the splash window
  // shows the maker's name. With the file the status text is likewise its sixth line, and the
  // splash text is empty.
  QTest::newRow("contato.ini absent")
      << QStringList() << Station::defaultContactLines().value(5) << Station::makerName();
}

void TestStartup::contactLines() {
  QFETCH(QStringList, contact);
  QFETCH(QString, statusText);
  QFETCH(QString, splashText);

  StationFixture s;
  prepare(s, {"office", ""});
  // Written before the splash window is built, because that window's text is checked before the
  // application objects exist.
  if (!contact.isEmpty()) s.write("contato.ini", contact);
  ScriptedDialogs dialogs;

  SplashWindow splash(s.executableFolder());
  splash.show();
  QCOMPARE(splash.findChild<QLabel*>("LbAguarde")->text(), QString("Aguarde, Carregando ..."));
  QCOMPARE(splash.bottomText(), splashText);

  auto objects = s.objects();
  QVERIFY(objects->create());
  QCOMPARE(objects->principal()->statusText(0), statusText);
  // Seven lines are expected with or without the file, so code that reads a line by its index
  // finds it in both cases.
  QCOMPARE(objects->station().contactLines.size(), 7);
  if (!contact.isEmpty()) QCOMPARE(objects->station().contactLines, contact);
  // With an empty name, the row without contato.ini would accept a splash window that shows
  // nothing.
  QVERIFY(!Station::makerName().isEmpty());
}

// Called with the test program's arguments; the result is 0 only when no test failed.
int runStartupTests(int argc, char** argv) {
  TestStartup t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_Startup.moc"
