#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <exception>

#include "app/AppObjects.h"
#include "app/EndRequests.h"
#include "app/EngineLockFolder.h"
#include "app/OrdaloApplication.h"
#include "app/SplashWindow.h"
#include "app/StationPlace.h"
#include "app/TFPrincipal.h"
#include "db/DbError.h"

int main(int argc, char** argv) {
  OrdaloApplication app(argc, argv);
  // From here on the desktop's request to end (SIGTERM, SIGINT) closes the windows as "Sair".
  EndRequests endRequests;
  // The engine reads its lock folder once, at the first attachment.
  EngineLockFolder::apply();
  // config.ini beside the executable, else the user's own station in the XDG folders.
  const StationPlace place = StationPlace::locate(QCoreApplication::applicationDirPath());

  SplashWindow splash(place.folder);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = splash.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    splash.move(frame.topLeft());
  }
  splash.show();
  QCoreApplication::processEvents();

  bool created = false;
  try {
    created = place.createIfMissing();
  } catch (const std::exception& e) {
    OrdaloApplication::showError(place.failureText(e));
    return 1;
  }

  AppObjects objects(place.folder);
  objects.setSplash(&splash);
  try {
    // A failed start-up has shown its error already; no window is shown.
    if (!objects.create()) return 1;
  } catch (const std::exception& e) {
    OrdaloApplication::showError(db::userMessage(e));
    return 1;
  }
  // Asked to end while starting: nothing was shown or changed yet.
  if (endRequests.requested()) return 0;

  endRequests.setMainWindow(objects.principal());
  if (created) objects.principal()->showNotice(place.createdNotice());
  // The window places itself: centred at the first start, then where the user left it.
  objects.principal()->show();
  return app.exec();
}
