/*
 * Tests the main window as a user meets it: which list panel shows for each menu entry or toolbar
 * button, how the title and pressed button follow, and how the window is placed, titled and kept
 * within reach. Column layouts and window placement survive a restart through files in the
 * executable folder, so those tests start the program twice on one StationFixture and let the
 * first run be destroyed before the second begins. Other tests only create the objects, to look at
 * the window before it is shown. Most tests also require that no dialog appeared on the way.
 */
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest/QTest>

#include "MainWindowDriver.h"
#include "app/AppObjects.h"
#include "app/TFPrincipal.h"
#include "support/ScriptedDialogs.h"
#include "support/StationFixture.h"
#include "ui/ControlMark.h"
#include "ui/ListGrid.h"
#include "ui/ListPanel.h"

using testsupport::ScriptedDialogs;
using testsupport::StationFixture;

namespace {

// Panel object name and layout name of the ten panels.
const QList<QPair<QString, QString>> kPanels = {
    {"FrClientes", "Clientes"},
    {"FrVendedores", "Vendedores"},
    {"FrTransportadoras", "Transportadoras"},
    {"FrRepresentadas", "Representadas"},
    {"FrProdutos", "Produtos"},
    {"FrCategorias", "Categorias"},
    {"FrPedidos", "Pedidos"},
    {"FrAdiantamentos", "Adiantamentos"},
    {"FrVales", "Vales"},
    {"fragenda", "Agenda"},
};

// Eight buttons serve ten panels: Categorias has none, and Adiantamentos and Vales share
// BtAdiantamentos.
const QStringList kPanelButtons = {"BtClientes",      "BtVendedores", "BtTransportadoras",
                                   "BtRepresentadas", "BtProdutos",   "BtPedidos",
                                   "BtAdiantamentos", "BtAgenda"};

// The same layout name leads to two files: one with the built-in columns, and one with the user's,
// which is the default here.
QString layoutFile(const StationFixture& s, const QString& layoutName, bool builtIn = false) {
  return QDir(s.executableFolder()).filePath(ListGrid::layoutFileName(layoutName, builtIn));
}

// Takes the panel's object name, such as fragenda, and not the layout name Agenda.
ListGrid* gridOf(TFPrincipal* w, const QString& panel) {
  ListPanel* p = w->findChild<ListPanel*>(panel);
  return p ? p->grid() : nullptr;
}

// The list panels that show now, by object name.
QStringList visiblePanels(TFPrincipal* w) {
  // A child counts as visible only while its window is shown too, so before the main window shows
  // this list is empty.
  QStringList names;
  for (ListPanel* panel : w->findChildren<ListPanel*>())
    if (panel->isVisible()) names << panel->objectName();
  return names;
}

// Names come out in the order of kPanelButtons, whatever the order of the widgets in the window,
// so results compare directly with a fixed list.
QStringList pressedButtons(TFPrincipal* w) {
  QStringList names;
  for (const QString& name : kPanelButtons)
    if (w->findChild<QToolButton*>(name)->isChecked()) names << name;
  return names;
}

// Leaves through the program's own exit button, since closing is the moment when the user's layout
// files and the window placement are saved.
void closeByToolbar(TFPrincipal* w) {
  QTest::mouseClick(w->findChild<QToolButton*>("BtSair"), Qt::LeftButton);
}

QSize desktopSize(const QWidget* w) {
  // QRect::right() is the last pixel inside, hence the 1 added: a desktop from 0 with a width of
  // 1280 has right() 1279 and gives 1280. With a monitor left of the origin the result is still
  // the coordinate of the far edge, not the total width.
  const QRect desktop = w->screen()->virtualGeometry();
  return {desktop.right() + 1, desktop.bottom() + 1};
}

}  // namespace

class TestTFPrincipal : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void panelsBeforeShowing();
  void startUpShowsOrders();
  void notebookPanels();
  void firstStartLayouts();
  void userLayoutApplied_data();
  void userLayoutApplied();
  void resizedColumnKept();
  void panelEntries_data();
  void panelEntries();
  void adiantamentosPopup();
  void reachablePosition_data();
  void reachablePosition();
  void windowKeptReachable();
  void titleRefresh();
  void placementRestored_data();
  void placementRestored();
  void toolbarPictures();
  void statusBarPanels();
};

void TestTFPrincipal::initTestCase() {
  // Closing the main window in a test must not end the test run.
  QGuiApplication::setQuitOnLastWindowClosed(false);
}

void TestTFPrincipal::panelsBeforeShowing() {
  StationFixture s;
  testsupport::writeStation(s);
  ScriptedDialogs dialogs;
  auto objects = s.objects();
  // Creates the objects without showing anything, so the checks see the state that precedes the
  // first show.
  QVERIFY(objects->create());
  TFPrincipal* w = objects->principal();

  for (const auto& [name, layout] : kPanels) {
    ListPanel* panel = w->panel(name);
    QVERIFY2(panel, qPrintable(name));
    // The window's own lookup and Qt's search by object name must lead to the same widget, as
    // tests use both.
    QCOMPARE(w->findChild<ListPanel*>(name), panel);
    QCOMPARE(mark(panel), ControlMark::Panel);
    // isHidden() reports the panel's own state; isVisible() would be false for any child here,
    // because the window has not been shown.
    QVERIFY2(panel->isHidden(), qPrintable(name));
    QVERIFY(panel->grid());
    QCOMPARE(panel->grid()->objectName(), QString("GrProces"));
    QVERIFY2(!panel->grid()->builtInLayout().isEmpty(), qPrintable(name));
  }
  // Together with the loop this proves that the window has the listed panels and no further one.
  QCOMPARE(w->findChildren<ListPanel*>().size(), kPanels.size());

  // Client area of 792 x 534 below the menu bar, the status bar out of reach of input.
  QCOMPARE(w->width(), 792);
  // The window has not been laid out yet, so the menu bar's height is taken from its size hint.
  QCOMPARE(w->height() - w->menuBar()->sizeHint().height(), 534);
  QVERIFY(!w->statusBar()->isEnabled());
  const QLabel* title = w->findChild<QLabel*>("LbTitulo");
  QVERIFY(title->font().bold());
  QCOMPARE(title->parentWidget()->palette().color(QPalette::Window), QColor(219, 219, 219));
}

void TestTFPrincipal::startUpShowsOrders() {
  StationFixture s;
  testsupport::writeStation(s);
  ScriptedDialogs dialogs;
  auto objects = testsupport::startProgram(s);
  QVERIFY(objects);
  TFPrincipal* w = objects->principal();

  // An ordinary start must not raise any message.
  QCOMPARE(dialogs.texts(), QStringList());
  QCOMPARE(w->findChild<QLabel*>("LbTitulo")->text(), QString("Pedidos"));
  QCOMPARE(visiblePanels(w), QStringList{"FrPedidos"});
  QCOMPARE(pressedButtons(w), QStringList{"BtPedidos"});
  // Centred on the screen at the first start.
  QCOMPARE(w->frameGeometry().center(), w->screen()->availableGeometry().center());
}

void TestTFPrincipal::notebookPanels() {
  // The panels come after the station mode is fixed; a notebook still gets their
  // server-only buttons disabled, and they stay so when the panels show.
  StationFixture s;
  // The main configuration names a database that does not exist, while nconfig.ini names one that
  // does. The start then falls back to notebook mode, as the window title confirms.
  s.write("config.ini", {s.missingDatabase(), "micro=1", s.officeFolder() + "/"});
  s.write("nconfig.ini", {s.notebookDatabase(), "micro=7", s.notebookFolder()});
  ScriptedDialogs dialogs;
  auto objects = testsupport::startProgram(s);
  QVERIFY(objects);
  TFPrincipal* w = objects->principal();
  QCOMPARE(w->windowTitle(), QString("Ordalo 2013 - Notebook"));

  QStringList serverOnly;
  for (const auto& [name, layout] : kPanels) {
    // Initialising the panel comes before the check, so a button that this step wrongly enabled
    // would be caught.
    w->findChild<ListPanel*>(name)->inicializa();
    for (QAbstractButton* button : w->panel(name)->findChildren<QAbstractButton*>())
      if (mark(button) == ControlMark::ServerOnly) {
        // Collects panel and button name together, so a failure message tells which button was
        // left enabled.
        serverOnly << name + "/" + button->objectName();
        QVERIFY2(!button->isEnabled(), qPrintable(serverOnly.last()));
      }
  }
  // If no button carried the mark, the loop would pass without having checked anything.
  QVERIFY(!serverOnly.isEmpty());
  QCOMPARE(dialogs.texts(), QStringList());
}

void TestTFPrincipal::firstStartLayouts() {
  StationFixture s;
  testsupport::writeStation(s);
  ScriptedDialogs dialogs;
  auto objects = testsupport::startProgram(s);
  QVERIFY(objects);
  TFPrincipal* w = objects->principal();

  for (const auto& [name, layout] : kPanels) {
    ListGrid* grid = gridOf(w, name);
    QCOMPARE(grid->toolTip(), layout);
    // With no user file present, the grid starts from its built-in columns.
    QCOMPARE(grid->currentLayout(), grid->builtInLayout());
    // Start-up writes the built-in file for every panel, but the user's file must not exist until
    // the window closes.
    QVERIFY2(QFile::exists(layoutFile(s, layout, true)), qPrintable(layout));
    QVERIFY2(!QFile::exists(layoutFile(s, layout)), qPrintable(layout));
  }
  QCOMPARE(dialogs.texts(), QStringList());

  closeByToolbar(w);
  QVERIFY(!w->isVisible());
  // No column was changed in this run, so the user's file saved on closing must describe the same
  // columns as the built-in one.
  for (const auto& [name, layout] : kPanels) {
    QVERIFY2(QFile::exists(layoutFile(s, layout)), qPrintable(layout));
    // Each file holds its own grid's columns: read back, they give the same layout.
    ListGrid* grid = gridOf(w, name);
    // Loading really replaces the grid's columns, so a file that held another panel's layout would
    // show in the comparison that follows.
    QVERIFY(grid->loadLayout(layoutFile(s, layout)));
    QCOMPARE(grid->currentLayout(), grid->builtInLayout());
    QVERIFY(grid->loadLayout(layoutFile(s, layout, true)));
    QCOMPARE(grid->currentLayout(), grid->builtInLayout());
  }
}

void TestTFPrincipal::userLayoutApplied_data() {
  QTest::addColumn<QString>("panel");
  QTest::addColumn<QString>("layout");
  QTest::addColumn<QString>("key");  // what the user's file changes in its first column
  QTest::addColumn<QVariant>("value");

  QTest::newRow("width") << "FrClientes"
                         << "Clientes"
                         << "Largura" << QVariant(211);
  QTest::newRow("title") << "FrPedidos"
                         << "Pedidos"
                         << "Titulo" << QVariant(QString::fromUtf8("Número"));
  QTest::newRow("hidden") << "fragenda"
                          << "Agenda"
                          << "Visivel" << QVariant(false);
  // An empty key tells the test to overwrite the whole file with bytes that are no layout instead
  // of changing one setting.
  QTest::newRow("unreadable file gives the built-in columns") << "FrVales"
                                                              << "Vales"
                                                              << "" << QVariant();
}

void TestTFPrincipal::userLayoutApplied() {
  QFETCH(QString, panel);
  QFETCH(QString, layout);
  QFETCH(QString, key);
  QFETCH(QVariant, value);

  StationFixture s;
  testsupport::writeStation(s);
  ScriptedDialogs dialogs;
  {
    // The first run exists to make the program write a complete user file, in which the test then
    // changes one setting. The inner block destroys this run before the file is touched.
    auto first = testsupport::startProgram(s);
    QVERIFY(first);
    closeByToolbar(first->principal());
  }
  if (key.isEmpty()) {
    QFile file(layoutFile(s, layout));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("\x01\x02 nada aqui\n");
  } else {
    // QSettings writes to disk when it is destroyed at the end of this block, in time for the
    // second start.
    QSettings file(layoutFile(s, layout), QSettings::IniFormat);
    // Columns count from 1 in the file and from 0 in the layout, so Coluna1/Largura set to 211
    // ends up as expected[0].width.
    file.setValue("Coluna1/" + key, value);
  }

  auto second = testsupport::startProgram(s);
  QVERIFY(second);
  ListGrid* grid = gridOf(second->principal(), panel);
  // Starts from the built-in columns and changes the one field named by the key. For the
  // unreadable file no field changes, so the built-in columns are what is expected.
  GridLayout expected = grid->builtInLayout();
  if (key == "Largura") expected[0].width = value.toInt();
  if (key == "Titulo") expected[0].title = value.toString();
  if (key == "Visivel") expected[0].visible = value.toBool();
  QCOMPARE(grid->currentLayout(), expected);
  // The layout alone could be right while the screen is not, so the title in the model and the
  // hidden state in the header are checked too.
  QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), expected[0].title);
  QCOMPARE(grid->horizontalHeader()->isSectionHidden(0), !expected[0].visible);
  QCOMPARE(dialogs.texts(), QStringList());
}

void TestTFPrincipal::resizedColumnKept() {
  StationFixture s;
  testsupport::writeStation(s);
  ScriptedDialogs dialogs;
  {
    auto first = testsupport::startProgram(s);
    QVERIFY(first);
    // What dragging the column's edge does.
    gridOf(first->principal(), "FrPedidos")->horizontalHeader()->resizeSection(1, 133);
    closeByToolbar(first->principal());
  }
  auto second = testsupport::startProgram(s);
  QVERIFY(second);
  ListGrid* grid = gridOf(second->principal(), "FrPedidos");
  // Section 1 is the second column. The width must come back both in the header on screen and in
  // the layout that the grid reports.
  QCOMPARE(grid->horizontalHeader()->sectionSize(1), 133);
  // value(1) gives a default column if the layout is too short, so that case ends as a failed
  // comparison and not as a crash.
  QCOMPARE(grid->currentLayout().value(1).width, 133);
}

void TestTFPrincipal::panelEntries_data() {
  QTest::addColumn<QStringList>("path");  // menu path, or toolbar button [and pop-up entry]
  QTest::addColumn<QString>("panel");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QStringList>("pressed");

  // Keeps the rows short: an empty button name becomes an empty list, meaning that no toolbar
  // button may stay pressed.
  const auto row = [](const char* name, const QStringList& path, const QString& panel,
                      const QString& title, const QString& button) {
    QTest::newRow(name) << path << panel << title
                        << (button.isEmpty() ? QStringList() : QStringList{button});
  };
  row("toolbar Clientes", {"BtClientes"}, "FrClientes", "Clientes", "BtClientes");
  row("menu Clientes", {"&Consulta", "&Clientes"}, "FrClientes", "Clientes", "BtClientes");
  row("toolbar Vendedores", {"BtVendedores"}, "FrVendedores", "Vendedores", "BtVendedores");
  row("menu Vendedores", {"&Consulta", "&Vendedores"}, "FrVendedores", "Vendedores",
      "BtVendedores");
  row("toolbar Transportadoras", {"BtTransportadoras"}, "FrTransportadoras", "Transportadoras",
      "BtTransportadoras");
  row("menu Transportadoras", {"&Consulta", "&Transportadoras"}, "FrTransportadoras",
      "Transportadoras", "BtTransportadoras");
  row("toolbar Representadas", {"BtRepresentadas"}, "FrRepresentadas", "Representadas",
      "BtRepresentadas");
  row("menu Representadas", {"&Consulta", "&Representadas"}, "FrRepresentadas", "Representadas",
      "BtRepresentadas");
  row("toolbar Produtos", {"BtProdutos"}, "FrProdutos", "Produtos", "BtProdutos");
  row("menu Produtos", {"&Consulta", "&Produtos"}, "FrProdutos", "Produtos", "BtProdutos");
  // This panel has no button of its own, so the one pressed before, BtPedidos, has to be released.
  row("menu Categorias releases every button", {"&Consulta", "Cate&gorias"}, "FrCategorias",
      "Categorias", "");
  row("menu Pedidos", {"&Consulta", "Pe&didos"}, "FrPedidos", "Pedidos", "BtPedidos");
  row("menu advances to sellers", {"&Consulta", "Ad&iantamentos", "Vendedores"}, "FrAdiantamentos",
      "Adiantamentos de Vendedores", "BtAdiantamentos");
  row("toolbar advances to sellers", {"BtAdiantamentos", "Vendedores"}, "FrAdiantamentos",
      "Adiantamentos de Vendedores", "BtAdiantamentos");
  // The title strip does not repeat the panel's layout name: FrVales is laid out as Vales but
  // shown as advances of represented companies.
  row("menu advances with represented companies", {"&Consulta", "Ad&iantamentos", "Representadas"},
      "FrVales", "Adiantamentos de Representadas", "BtAdiantamentos");
  row("toolbar advances with represented companies", {"BtAdiantamentos", "Representadas"},
      "FrVales", "Adiantamentos de Representadas", "BtAdiantamentos");
  row("toolbar Agenda", {"BtAgenda"}, "fragenda", "Agenda", "BtAgenda");
  row("menu Agenda", {"&Consulta", "Agenda"}, "fragenda", "Agenda", "BtAgenda");
}

void TestTFPrincipal::panelEntries() {
  QFETCH(QStringList, path);
  QFETCH(QString, panel);
  QFETCH(QString, title);
  QFETCH(QStringList, pressed);

  StationFixture s;
  testsupport::writeStation(s);
  ScriptedDialogs dialogs;
  auto objects = testsupport::startProgram(s);
  QVERIFY(objects);
  TFPrincipal* w = objects->principal();
  // From a panel other than the one chosen, so that the change shows.
  if (panel == "FrPedidos") w->Clientes1Click();

  // Menu paths start with a menu text and toolbar rows with an object name beginning with Bt; that
  // prefix decides how the path is followed.
  if (path.first().startsWith("Bt")) {
    QTest::mouseClick(w->findChild<QToolButton*>(path.first()), Qt::LeftButton);
    // A second element means that the button opened the pop-up menu, and the panel changes only
    // after an entry is picked there.
    if (path.size() > 1)
      testsupport::clickMenuEntry(w->findChild<QMenu*>("PmAdiantamentos"), path[1]);
  } else {
    testsupport::chooseMenu(w, path);
  }
  // A failed check inside a driver helper returns from that helper alone, so the test has to stop
  // itself here.
  if (QTest::currentTestFailed()) return;

  // Retries for a while, because the chosen entry may take effect only once events are processed.
  // Comparing the whole list also proves that the previous panel was hidden.
  QTRY_COMPARE(visiblePanels(w), QStringList{panel});
  QCOMPARE(w->findChild<QLabel*>("LbTitulo")->text(), title);
  QCOMPARE(pressedButtons(w), pressed);
  QVERIFY(!w->findChild<QToolButton*>("BtNenhum")->isVisible());
  // The panel fills the area under the title strip.
  QWidget* shown = w->panel(panel);
  QCOMPARE(shown->width(), shown->parentWidget()->width());
  QCOMPARE(dialogs.texts(), QStringList());
}

void TestTFPrincipal::adiantamentosPopup() {
  StationFixture s;
  testsupport::writeStation(s);
  ScriptedDialogs dialogs;
  auto objects = testsupport::startProgram(s);
  QVERIFY(objects);
  TFPrincipal* w = objects->principal();
  // Near the top left corner the menu has room to open; close to a screen edge Qt would shift it
  // and the position check would fail.
  w->move(10, 10);
  auto* button = w->findChild<QToolButton*>("BtAdiantamentos");
  auto* popup = w->findChild<QMenu*>("PmAdiantamentos");

  QTest::mouseClick(button, Qt::LeftButton);
  QTRY_VERIFY(popup->isVisible());
  // The menu opens 20 pixels right of the button's top left corner and 70 below it: a button at
  // (100, 50) on the screen gives (120, 120).
  QCOMPARE(popup->pos(), button->mapToGlobal(QPoint(0, 0)) + QPoint(20, 70));
  QStringList entries;
  for (QAction* action : popup->actions()) entries << action->text();
  QCOMPARE(entries, (QStringList{"Vendedores", "Representadas"}));
  // Until an entry is chosen the orders panel keeps its button.
  QCOMPARE(pressedButtons(w), QStringList{"BtPedidos"});

  // Dismissing the menu without a choice must leave the panel and the pressed button as they were.
  popup->close();
  QCOMPARE(visiblePanels(w), QStringList{"FrPedidos"});
  QCOMPARE(pressedButtons(w), QStringList{"BtPedidos"});
}

void TestTFPrincipal::reachablePosition_data() {
  QTest::addColumn<QRect>("frame");
  QTest::addColumn<QSize>("screen");
  QTest::addColumn<QPoint>("position");

  // At this size the rightmost allowed left edge is 1280 - 100 = 1180 and the lowest allowed top
  // edge is 1024 - 100 = 924.
  const QSize screen(1280, 1024);
  QTest::newRow("left edge past the right")
      << QRect(2000, 40, 800, 600) << screen << QPoint(1180, 40);
  QTest::newRow("top edge past the bottom")
      << QRect(30, 990, 800, 600) << screen << QPoint(30, 924);
  // The right edge lies at -750 + 800 = 50, fewer than the 100 pixels that must stay on screen, so
  // x becomes 100 - 800 = -700.
  QTest::newRow("right edge past the left")
      << QRect(-750, 40, 800, 600) << screen << QPoint(-700, 40);
  // Upwards there is no margin: a negative y goes to 0, so that the title bar can still be
  // grasped.
  QTest::newRow("above the screen") << QRect(30, -25, 800, 600) << screen << QPoint(30, 0);
  QTest::newRow("past the right and the bottom")
      << QRect(1500, 1100, 800, 600) << screen << QPoint(1180, 924);
  // Exactly on the limits, where nothing may move; this guards against an off-by-one in the
  // comparisons.
  QTest::newRow("100 pixels left on each side stay")
      << QRect(1180, 924, 800, 600) << screen << QPoint(1180, 924);
  // The right edge is at -700 + 800 = 100, just enough to stay.
  QTest::newRow("just reachable on the left")
      << QRect(-700, 0, 800, 600) << screen << QPoint(-700, 0);
  // The rules apply in turn: a window wider than the screen, pushed left by the first,
  // is then pulled back by the third.
  QTest::newRow("left rule after the right one")
      << QRect(500, 10, 300, 200) << QSize(150, 400) << QPoint(50, 10);
}

void TestTFPrincipal::reachablePosition() {
  QFETCH(QRect, frame);
  QFETCH(QSize, screen);
  QFETCH(QPoint, position);
  // The rule is a static function of two plain values, so it is tested without a window and for
  // screens that the machine does not have.
  QCOMPARE(TFPrincipal::reachablePosition(frame, screen), position);
}

void TestTFPrincipal::windowKeptReachable() {
  StationFixture s;
  testsupport::writeStation(s);
  ScriptedDialogs dialogs;
  auto objects = testsupport::startProgram(s);
  QVERIFY(objects);
  TFPrincipal* w = objects->principal();
  // Unlike the table above, this test runs against the real desktop, so the limits come from its
  // size.
  const QSize desktop = desktopSize(w);

  w->move(desktop.width() + 500, 20);
  // The correction follows the move and may need events to be processed, hence the retry. Starting
  // 500 pixels past the edge, the frame must come back to 100 pixels inside it.
  QTRY_COMPARE(w->frameGeometry().topLeft(), QPoint(desktop.width() - 100, 20));
  w->move(40, -300);
  QTRY_COMPARE(w->frameGeometry().topLeft(), QPoint(40, 0));
}

void TestTFPrincipal::titleRefresh() {
  StationFixture s;
  testsupport::writeStation(s, true);
  ScriptedDialogs dialogs;
  auto objects = s.objects();
  QVERIFY(objects->create());
  TFPrincipal* w = objects->principal();
  // Creating the objects sets just the bare name; the mode is added to the title after the window
  // shows.
  QCOMPARE(applicationTitle(), QString("Ordalo"));

  w->show();
  QTRY_COMPARE(applicationTitle(), QString("Ordalo 2013 - Servidor"));
  // Qt appends its application display name to every window title: none is set.
  QVERIFY(QGuiApplication::applicationDisplayName() != QString("Ordalo 2013 - Servidor"));
  QCOMPARE(w->windowTitle(), QString("Ordalo 2013 - Servidor"));
}

void TestTFPrincipal::placementRestored_data() {
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<bool>("maximised");

  QTest::newRow("normal") << QRect(31, 27, 900, 480) << false;
  // For a maximised window the rectangle is the one it returns to when restored, not its size on
  // screen.
  QTest::newRow("maximised") << QRect(45, 20, 880, 500) << true;
}

void TestTFPrincipal::placementRestored() {
  QFETCH(QRect, geometry);
  QFETCH(bool, maximised);

  StationFixture s;
  testsupport::writeStation(s);
  ScriptedDialogs dialogs;
  {
    auto first = testsupport::startProgram(s);
    QVERIFY(first);
    TFPrincipal* w = first->principal();
    w->setGeometry(geometry);
    // Waits until the geometry has taken hold; maximising sooner could make another rectangle the
    // remembered one.
    QTRY_COMPARE(w->geometry(), geometry);
    if (maximised) {
      w->showMaximized();
      QTRY_VERIFY(w->isMaximized());
    }
    closeByToolbar(w);
  }
  // Without this file the second start would have nothing to restore from.
  QVERIFY(QFile::exists(QDir(s.executableFolder()).filePath(TFPrincipal::placementFileName())));

  auto second = testsupport::startProgram(s);
  QVERIFY(second);
  TFPrincipal* w = second->principal();
  // Checked first, because the maximised state decides which of the two rectangles below is
  // meaningful.
  QTRY_COMPARE(w->isMaximized(), maximised);
  if (maximised)
    QCOMPARE(w->normalGeometry(), geometry);
  else
    QCOMPARE(w->geometry(), geometry);
}

void TestTFPrincipal::toolbarPictures() {
  StationFixture s;
  testsupport::writeStation(s);
  ScriptedDialogs dialogs;
  auto objects = s.objects();
  QVERIFY(objects->create());
  // Covers the panel buttons and also those that start an action, such as BtExportar. Some
  // captions are shortened, so they are listed here rather than taken from the panel names.
  const QList<QPair<QString, QString>> captions = {
      {"BtClientes", "Clientes"},       {"BtVendedores", "Vendedores"},
      {"BtTransportadoras", "Transp."}, {"BtRepresentadas", "Repres."},
      {"BtProdutos", "Produtos"},       {"BtPedidos", "Pedidos"},
      {"BtAdiantamentos", "Adiant."},   {"BtAgenda", "Agenda"},
      {"BtGraficos", "Gráficos"},       {"BtAtualizar_Base", "Atual. Base"},
      {"BtExportar", "Exportar Ped."},  {"BtSair", "Sair"}};
  for (const auto& [name, caption] : captions) {
    auto* button = objects->principal()->findChild<QToolButton*>(name);
    // Stops at a missing button with its name in the message, before the pointer is used.
    QVERIFY2(button, qPrintable(name));
    QVERIFY2(!button->icon().isNull(), qPrintable(name));
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  }
}

// The contact text shows whole, however long; so does the version, in its panel of at least
// 50 pixels.
void TestTFPrincipal::statusBarPanels() {
  StationFixture s;
  testsupport::writeStation(s);
  const QString contact = QString::fromUtf8(
      "Silva Sistemas Comerciais Ltda - Suporte Técnico de segunda a sexta (51) 3222-1000 "
      "e (51) 99999-0000");
  // The contact text is the sixth of the seven lines, and it is this one that the first status
  // panel must show.
  s.write("contato.ini", {"Suporte", "Silva", "(51) 3222-1000", "www.silva.com.br",
                          "contato@silva.com.br", contact, ""});
  ScriptedDialogs dialogs;
  auto objects = s.objects();
  QVERIFY(objects->create());
  TFPrincipal* w = objects->principal();
  w->show();
  // Label widths mean something only after the window has been laid out and shown.
  QVERIFY(QTest::qWaitForWindowExposed(w));
  auto* first = w->findChild<QLabel*>("LbStatus1");
  auto* third = w->findChild<QLabel*>("LbStatus3");
  QVERIFY(first && third);
  QCOMPARE(first->text(), contact);
  // Measures the room inside the label's frame and margins, which is where text is drawn; the full
  // width could look sufficient while the end is cut off.
  QVERIFY(first->contentsRect().width() >= first->fontMetrics().horizontalAdvance(contact));
  QCOMPARE(third->text(), QString::fromUtf8("Versão 1.13.00"));
  QVERIFY(third->width() >= 50);
  // On failure the message gives the width that was available, which differs with the font of the
  // machine.
  QVERIFY2(third->contentsRect().width() >= third->fontMetrics().horizontalAdvance(third->text()),
           qPrintable(QStringLiteral("%1 px").arg(third->contentsRect().width())));
  w->close();
}

int runTFPrincipalTests(int argc, char** argv) {
  TestTFPrincipal t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_TFPrincipal.moc"
