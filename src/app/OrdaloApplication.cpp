#include "app/OrdaloApplication.h"

#include <exception>

#include "db/DbError.h"
#include "ui/DialogService.h"

OrdaloApplication::OrdaloApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Ordalo"));
}

bool OrdaloApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const db::DbError& e) {
    showError(e.text());
  } catch (const std::exception& e) {
    showError(QString::fromLocal8Bit(e.what()));
  }
  return false;
}

void OrdaloApplication::showError(const QString& text) {
  DialogService::instance().message(DialogService::Kind::Error, applicationDisplayName(), text,
                                    DialogService::Buttons::Ok);
}
