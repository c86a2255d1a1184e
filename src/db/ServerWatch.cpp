#include "db/ServerWatch.h"

#include <ibase.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "db/FirebirdApi.h"

namespace db {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

struct ServerWatch::Slot {
  Firebird::IAttachment* att = nullptr;
  Clock::duration bound{};
  Clock::time_point since{};  // start of the call under way; default when none
  bool busy = false;
  bool aborted = false;
};

namespace {

// The one watching thread, started with the first remote attachment. Calls only mark their
// start and end under its mutex; the thread sleeps until the earliest deadline, and is woken
// only when a call's deadline comes before the time it sleeps to. Calls are short and many:
// while they come, it wakes about once a bound, not once a call.
class Watcher {
 public:
  static Watcher& instance() {
    static Watcher w;
    return w;
  }

  void add(ServerWatch::Slot* s) {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    slots_.push_back(s);
  }

  void remove(ServerWatch::Slot* s) {
    std::lock_guard lock(mutex_);
    std::erase(slots_, s);
  }

  void begin(ServerWatch::Slot* s) {
    std::lock_guard lock(mutex_);
    s->since = Clock::now();
    s->busy = true;
    active_ = true;
    if (s->since + s->bound < wakeAt_) {
      wake_ = true;
      wakeUp_.notify_one();
    }
  }

  void end(ServerWatch::Slot* s) {
    std::lock_guard lock(mutex_);
    s->busy = false;
  }

  bool aborted(const ServerWatch::Slot* s) {
    std::lock_guard lock(mutex_);
    return s->aborted;
  }

  void abort(ServerWatch::Slot* s) {
    std::lock_guard lock(mutex_);
    abortLocked(s);
  }

 private:
  Watcher() = default;
  ~Watcher() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      wakeUp_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
  }

  // Under the mutex, so that the attachment is not released meanwhile (stop() waits for it).
  static void abortLocked(ServerWatch::Slot* s) {
    if (s->aborted) return;
    s->aborted = true;
    try {
      fb::Status st;
      s->att->cancelOperation(&st, fb_cancel_abort);
    } catch (const Firebird::FbException&) {
      // Already closed: nothing is left to wait on.
    }
  }

  void run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      const Clock::time_point now = Clock::now();
      Clock::time_point next = Clock::time_point::max();
      Clock::duration shortest = Clock::duration::max();
      for (ServerWatch::Slot* s : slots_) {
        shortest = std::min(shortest, s->bound);
        if (!s->busy || s->aborted) continue;
        const Clock::time_point deadline = s->since + s->bound;
        if (now >= deadline)
          abortLocked(s);
        else
          next = std::min(next, deadline);
      }
      // None under way, but calls came lately: more will, and each starts after now.
      if (next == Clock::time_point::max() && active_ && !slots_.empty()) next = now + shortest;
      active_ = false;
      wakeAt_ = next;
      wake_ = false;
      if (next == Clock::time_point::max())
        wakeUp_.wait(lock, [this] { return wake_ || stop_; });
      else
        wakeUp_.wait_until(lock, next, [this] { return wake_ || stop_; });
    }
  }

  std::mutex mutex_;
  std::condition_variable wakeUp_;
  std::vector<ServerWatch::Slot*> slots_;
  Clock::time_point wakeAt_ = Clock::time_point::max();
  bool wake_ = false;
  bool active_ = false;  // a call began since the last look
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace

ServerWatch::ServerWatch() = default;

ServerWatch::~ServerWatch() { stop(); }

void ServerWatch::start(Firebird::IAttachment* att, std::chrono::milliseconds bound) {
  stop();
  slot_ = std::make_unique<Slot>();
  slot_->att = att;
  slot_->bound = bound;
  depth_ = 0;
  Watcher::instance().add(slot_.get());
}

void ServerWatch::stop() {
  if (!slot_) return;
  Watcher::instance().remove(slot_.get());
  slot_.reset();
  depth_ = 0;
}

void ServerWatch::begin() {
  if (slot_ && depth_++ == 0) Watcher::instance().begin(slot_.get());
}

void ServerWatch::end() {
  if (slot_ && depth_ > 0 && --depth_ == 0) Watcher::instance().end(slot_.get());
}

bool ServerWatch::aborted() const { return slot_ && Watcher::instance().aborted(slot_.get()); }

void ServerWatch::abort() {
  if (slot_) Watcher::instance().abort(slot_.get());
}

}  // namespace db
