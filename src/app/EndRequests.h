#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

// Ends the program on the desktop's request (SIGTERM, SIGINT) the way "Sair" does: the open
// windows close one by one from the top, as their close boxes would close them (an order form
// releases or keeps its typed order as it does then), then the main window, whose closing
// ends the program; the database is detached as the program ends. The signal only writes a
// byte to a pipe; the closing runs on the window thread, between events, so nothing is left
// half-written. The Firebird client installs a handler of its own at the first attach, which
// would drop every attachment under the open windows: it is put behind this one once the
// program has started, and its shutdown is declined while it still comes first. One at a
// time.
class EndRequests : public QObject {
  Q_OBJECT
 public:
  explicit EndRequests(QObject* parent = nullptr);
  ~EndRequests() override;

  // The window whose closing ends the program; until it is set a request is only noted.
  // Called once the program has attached its database, it also takes the signals back from
  // the Firebird client's handler.
  void setMainWindow(QWidget* window);
  // A request arrived (and is being carried out, when the main window is set).
  bool requested() const { return requested_; }

 signals:
  void received(int signal);

 private:
  void readRequests();
  // Closes the topmost open window, then comes back once its own event loop has ended.
  void closeNext();

  QSocketNotifier* notifier_ = nullptr;
  QPointer<QWidget> main_;
  QPointer<QWidget> closing_;  // the last modal window asked to close
  bool requested_ = false;
};
