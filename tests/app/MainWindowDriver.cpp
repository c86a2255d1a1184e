/*
 * Sets up a station's ini files, starts the program and drives its menus with simulated mouse
 * clicks. The click helpers look an entry up by its text, then click the centre of its rectangle.
 * Their QtTest checks return only from the helper itself, so the calling test runs on after a
 * failed one.
 */
#include "MainWindowDriver.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

#include "app/TFPrincipal.h"

namespace testsupport {

namespace {

QAction* entryOf(const QList<QAction*>& actions, const QString& text) {
  // The match is exact, including any "&" shortcut marker in the text, and the first of several
  // equal entries wins.
  for (QAction* action : actions)
    if (action->text() == text) return action;
  return nullptr;
}

}  // namespace

void writeStation(StationFixture& s, bool serverConnected) {
  s.write("config.ini", {s.officeDatabase(), "micro=1", s.officeFolder() + "/"});
  // Server mode only reads nconfig.ini; its database is opened by the export alone.
  if (serverConnected)
    s.write("nconfig.ini", {s.root() + "/notebook/base.gdb", "micro=7", s.notebookFolder()});
}

std::unique_ptr<AppObjects> startProgram(const StationFixture& s) {
  auto objects = s.objects();
  if (!objects->create()) return nullptr;
  objects->principal()->show();
  return objects;
}

void clickMenuEntry(QMenu* menu, const QString& text) {
  QVERIFY(menu);
  QTRY_VERIFY(menu->isVisible());
  QAction* entry = entryOf(menu->actions(), text);
  QVERIFY2(entry, qPrintable(text));
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
}

void chooseMenu(QMainWindow* window, const QStringList& path) {
  QMenuBar* bar = window->menuBar();
  QAction* title = entryOf(bar->actions(), path.value(0));
  QVERIFY2(title && title->menu(), qPrintable(path.value(0)));
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
  QMenu* menu = title->menu();
  for (int i = 1; i < path.size(); ++i) {
    QTRY_VERIFY(menu->isVisible());
    QAction* entry = entryOf(menu->actions(), path[i]);
    QVERIFY2(entry, qPrintable(path[i]));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    // The next text is looked up in the submenu just opened; after a plain entry, `menu` stays the
    // same and must still be visible.
    if (entry->menu()) menu = entry->menu();
  }
}

}  // namespace testsupport
