#pragma once

#include <chrono>
#include <memory>

namespace Firebird {
class IAttachment;
}

namespace db {

// Bounds every wait on a server. The Firebird 3 client waits for the server's answer with no
// limit of its own: the keep-alive it sets on its socket starts after two idle hours and is
// answered by any machine still up on the way, and asking the server to cancel goes down the
// same silent connection. So one thread of the process watches the calls made on each remote
// attachment, and when a call has waited longer than its bound it aborts the attachment
// (fb_cancel_abort closes the connection at once without asking the server): the waiting call
// fails with a network error right away.
class ServerWatch {
 public:
  ServerWatch();
  ~ServerWatch();
  ServerWatch(const ServerWatch&) = delete;
  ServerWatch& operator=(const ServerWatch&) = delete;

  // Watches the calls on `att`, each bounded by `bound`; stop() before `att` is released.
  void start(Firebird::IAttachment* att, std::chrono::milliseconds bound);
  void stop();
  bool watching() const { return slot_ != nullptr; }

  // Around each call on the attachment; a call within a call counts as the outer one.
  void begin();
  void end();
  // Yes once the attachment was aborted, for not answering or by abort(), until stop().
  bool aborted() const;
  // Aborts the attachment now, so that releasing it asks nothing of the server.
  void abort();

  struct Slot;  // what the watching thread knows of one attachment

 private:
  std::unique_ptr<Slot> slot_;
  int depth_ = 0;
};

}  // namespace db
