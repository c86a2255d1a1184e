#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <exception>

#include <ibase.h>

#include "app/AppObjects.h"
#include "app/OrdaloApplication.h"
#include "app/SplashWindow.h"
#include "app/TFPrincipal.h"
#include "db/DbError.h"

namespace {

// The Firebird client takes SIGINT and SIGTERM for itself: it closes every attachment and
// leaves the process running. Ending the event loop then lets the program end as asked.
int quitOnSignal(const int reason, const int, void*) {
  if (reason == fb_shutrsn_signal)
    QMetaObject::invokeMethod(QCoreApplication::instance(), "quit", Qt::QueuedConnection);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  OrdaloApplication app(argc, argv);
  ISC_STATUS_ARRAY status;
  fb_shutdown_callback(status, quitOnSignal, fb_shut_postproviders, nullptr);
  const QString executableFolder = QCoreApplication::applicationDirPath();

  SplashWindow splash(executableFolder);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = splash.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    splash.move(frame.topLeft());
  }
  splash.show();
  QCoreApplication::processEvents();

  AppObjects objects(executableFolder);
  objects.setSplash(&splash);
  try {
    // A failed start-up has shown its error already; no window is shown.
    if (!objects.create()) return 1;
  } catch (const std::exception& e) {
    OrdaloApplication::showError(db::userMessage(e));
    return 1;
  }

  // The window places itself: centred at the first start, then where the user left it.
  objects.principal()->show();
  return app.exec();
}
