#include "app/EndRequests.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>

#include <ibase.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

int pipeEnds[2] = {-1, -1};
struct sigaction previous[2] = {};
std::atomic<bool> declineClientShutdown{false};

void onSignal(int number) {
  if (pipeEnds[1] < 0) return;
  const int saved = errno;
  const char byte = static_cast<char>(number);
  // A full pipe already holds a request: this one adds nothing.
  [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
  errno = saved;
}

// The Firebird client answers these signals itself by shutting every attachment down (and
// then asks whether it may). Declining keeps the attachments for the orderly ending.
int declineSignalShutdown(const int reason, const int, void*) {
  return reason == fb_shutrsn_signal && declineClientShutdown.load() ? 1 : 0;
}

struct sigaction ownAction() {
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return action;
}

void registerDecline() {
  static const bool registered = [] {
    ISC_STATUS_ARRAY status;
    fb_shutdown_callback(status, declineSignalShutdown, fb_shut_confirmation, nullptr);
    return true;
  }();
  (void)registered;
}

}  // namespace

EndRequests::EndRequests(QObject* parent) : QObject(parent) {
  // Without a pipe (no descriptors left) the signals keep their usual effect.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) {
    pipeEnds[0] = pipeEnds[1] = -1;
    return;
  }
  notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &EndRequests::readRequests);
  registerDecline();
  declineClientShutdown = true;
  // The client's handler, installed later, calls this one too (it keeps the one it found).
  const struct sigaction action = ownAction();
  for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &previous[i]);
}

void EndRequests::setMainWindow(QWidget* window) {
  main_ = window;
  if (!notifier_) return;
  // The client's handler starts a shutdown of its own on another thread; even declined, it
  // was seen holding the engine up for seconds. The program needs none of it.
  const struct sigaction action = ownAction();
  for (int signal : kSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != onSignal)
      sigaction(signal, &action, nullptr);
  }
}

EndRequests::~EndRequests() {
  if (!notifier_) return;
  // A handler the Firebird client put in front of this one stays: it calls this one, which
  // then finds no pipe and does nothing, and no longer declines the client's shutdown.
  for (int i = 0; i < 2; ++i) {
    struct sigaction current {};
    if (sigaction(kSignals[i], nullptr, &current) == 0 && current.sa_handler == onSignal)
      sigaction(kSignals[i], &previous[i], nullptr);
  }
  declineClientShutdown = false;
  delete notifier_;
  for (int& end : pipeEnds) {
    close(end);
    end = -1;
  }
}

void EndRequests::readRequests() {
  char bytes[16];
  int last = 0;
  for (ssize_t n; (n = read(pipeEnds[0], bytes, sizeof bytes)) > 0;)
    last = static_cast<unsigned char>(bytes[n - 1]);  // a signal number, never negative
  if (last == 0) return;
  emit received(last);
  if (requested_) return;  // already on its way out
  requested_ = true;
  closeNext();
}

void EndRequests::closeNext() {
  if (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
    QTimer::singleShot(0, this, &EndRequests::closeNext);
    return;
  }
  if (QWidget* modal = QApplication::activeModalWidget()) {
    if (modal == closing_) {
      // Still open: either its event loop has not ended yet, or it refused to close.
      if (modal->isVisible()) {
        requested_ = false;  // a later request tries again
        return;
      }
    }
    closing_ = modal;
    modal->close();
    QTimer::singleShot(0, this, &EndRequests::closeNext);
    return;
  }
  if (!main_) return;  // noted: the start-up ends the program before showing anything
  main_->close();
  QCoreApplication::quit();
}
