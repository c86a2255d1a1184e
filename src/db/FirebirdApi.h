#pragma once

// Glue between the Firebird client's C++ interface and the rest of the layer: the master
// interface, a disposing status wrapper, owning handles and the conversion of its errors.

#include <firebird/Interface.h>

#include <utility>

#include "db/DbError.h"

namespace db::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();

// A ThrowStatusWrapper that disposes of its status when it goes out of scope.
class Status : public Firebird::ThrowStatusWrapper {
 public:
  Status();
  ~Status();
  Status(const Status&) = delete;
  Status& operator=(const Status&) = delete;
};

// Owns one reference to a Firebird interface. Plain release(): the interfaces whose
// closing calls (commit, detach, close, free) may fail are closed explicitly first.
template <class T>
class Handle {
 public:
  Handle() = default;
  explicit Handle(T* p) : p_(p) {}
  ~Handle() { reset(); }
  Handle(Handle&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Handle& operator=(Handle&& o) noexcept {
    if (this != &o) {
      reset();
      p_ = std::exchange(o.p_, nullptr);
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T* release() { return std::exchange(p_, nullptr); }
  void reset(T* p = nullptr) {
    if (p_) {
      if constexpr (requires { p_->release(); })
        p_->release();
      else
        p_->dispose();  // builders are disposed, not reference counted
    }
    p_ = p;
  }

 private:
  T* p_ = nullptr;
};

// Converts a Firebird status into a DbError; `connecting` marks errors of an attach as
// connection failures whatever their codes (a missing file, a refused login).
DbError toError(const Firebird::IStatus* status, bool connecting = false);

// Runs f, turning a Firebird exception into a DbError.
template <class F>
auto guarded(F&& f, bool connecting = false) -> decltype(f()) {
  try {
    return f();
  } catch (const Firebird::FbException& e) {
    throw toError(e.getStatus(), connecting);
  }
}

}  // namespace db::fb
