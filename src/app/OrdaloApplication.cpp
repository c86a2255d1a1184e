#include "app/OrdaloApplication.h"

#include <QIcon>
#include <QStandardPaths>
#include <QStringList>
#include <exception>

#include "db/DbError.h"
#include "ui/DialogPlacement.h"
#include "ui/DialogService.h"
#include "ui/QtTranslations.h"

OrdaloApplication::OrdaloApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Ordalo"));
  new ui::DialogPlacement(this);
  installQtTranslations();
  // The toolbar's pictures come from the desktop's icon theme; where it lacks one (or there
  // is no desktop theme), from this one, installed with the program.
  QIcon::setFallbackThemeName(QStringLiteral("Tango"));
  if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QStringLiteral("Tango"));
  QStringList searchPaths = QIcon::themeSearchPaths();
  for (const QString& folder :
       QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                 QStandardPaths::LocateDirectory))
    if (!searchPaths.contains(folder)) searchPaths << folder;
  QIcon::setThemeSearchPaths(searchPaths);
  // The package installs the program's icon in the hicolor theme and its menu entry under
  // this name, so that the desktop shows the icon on the program's windows.
  setDesktopFileName(QStringLiteral("br.com.ordalosistemas.ordalo"));
  if (QIcon::hasThemeIcon(QStringLiteral("ordalo")))
    setWindowIcon(QIcon::fromTheme(QStringLiteral("ordalo")));
}

bool OrdaloApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    // Begins with a Portuguese sentence; the engine's own text may follow.
    showError(db::userMessage(e));
  }
  return false;
}

void OrdaloApplication::showError(const QString& text) {
  DialogService::instance().message(DialogService::Kind::Error, applicationTitle(), text,
                                    DialogService::Buttons::Ok);
}
