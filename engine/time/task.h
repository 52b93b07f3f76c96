// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// What a suspended task waits for.
struct Wait {
  enum class Kind { NextFrame, Seconds, EndOfFrame };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
};

// The return type of a coroutine that runs as a task:
//
//   Task blink(Object& lamp) {
//     for (;;) { lamp.set_active(!lamp.active_self()); co_await seconds(0.5); }
//   }
//   engine.start(lamp, blink(lamp));
//
// A Task does nothing until it is handed to Tasks::start, which runs it up to its first
// co_await. It may only await next_frame(), seconds() and end_of_frame().
class Task {
 public:
  struct promise_type {
    Wait wait;
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Stays suspended at the end so the scheduler sees done() and destroys the frame itself.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Task() { reset(); }

  // Gives up ownership of the coroutine frame (to the scheduler).
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Task(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {

struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};

}  // namespace detail

// Resumes in the task pass of the next frame.
inline detail::WaitAwaiter next_frame() {
  return {{Wait::Kind::NextFrame, 0}};
}
// Resumes in the task pass of the first later frame at least `s` seconds from now.
inline detail::WaitAwaiter seconds(double s) {
  return {{Wait::Kind::Seconds, s}};
}
// Resumes after this frame's tweens and drawing, before destroyed objects are removed.
inline detail::WaitAwaiter end_of_frame() {
  return {{Wait::Kind::EndOfFrame, 0}};
}

}  // namespace engine
