#pragma once

#include <QStringList>
#include <memory>

#include "support/StationFixture.h"

class QMainWindow;
class QMenu;

namespace testsupport {

// config.ini naming the office database; with `serverConnected`, an nconfig.ini too.
void writeStation(StationFixture& s, bool serverConnected = false);

// One start of the program on the station: objects created and the main window shown as
// the program shows it. Null when the start-up failed.
std::unique_ptr<AppObjects> startProgram(const StationFixture& s);

// Opens a menu of the menu bar by a click on its title and clicks each entry of `path`
// after it (a submenu entry opens the submenu). Entries are matched by their text.
void chooseMenu(QMainWindow* window, const QStringList& path);
// Clicks the entry of an open pop-up menu.
void clickMenuEntry(QMenu* menu, const QString& text);

}  // namespace testsupport
