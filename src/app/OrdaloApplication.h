#pragma once

#include <QApplication>

// The application object. An exception that no screen handled (above all a database error)
// is caught here, at the event loop, shown as an error dialog with its own text, and the
// program goes on.
class OrdaloApplication : public QApplication {
  Q_OBJECT
 public:
  OrdaloApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Shows `text` as the error dialog, titled with the application title.
  static void showError(const QString& text);
};
