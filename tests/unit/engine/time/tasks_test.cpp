// SPDX-License-Identifier: Apache-2.0
#include "engine/time/tasks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/engine.h"

namespace engine {
namespace {

// Runs coroutine tasks through a real Engine, frame by frame, and checks in which frame a wait
// resumes and what ends a task early. Calling a coroutine such as forever() gives a suspended
// Task; start() ties it to an owner object, runs it to its first co_await and returns an id. After
// that e.frame() resumes it. The tests read a Log to see how far the body got and a FrameGuard
// flag to see whether the coroutine frame is gone.
constexpr float kDt = 0.1f;
using Log = std::vector<std::string>;

// Passed by value into a coroutine, it lives in the frame and sets its flag when the frame
// is destroyed, whether or not the coroutine ever ran.
class FrameGuard {
 public:
  explicit FrameGuard(bool& destroyed) : destroyed_(&destroyed) {}
  // Clears the source, so the argument that was moved into the coroutine frame does not set the
  // flag when the call returns.
  FrameGuard(FrameGuard&& other) noexcept : destroyed_(std::exchange(other.destroyed_, nullptr)) {}
  FrameGuard& operator=(FrameGuard&&) = delete;
  ~FrameGuard() {
    if (destroyed_) *destroyed_ = true;
  }

 private:
  bool* destroyed_;
};

std::string at(const Engine& e, const char* what) {
  return std::string(what) + "@" + std::to_string(e.clock().frame());
}

Task every_wait(Engine& e, Log& log) {
  log.push_back(at(e, "begin"));
  co_await next_frame();
  log.push_back(at(e, "next"));
  co_await seconds(0.25);
  log.push_back(at(e, "seconds"));
  co_await end_of_frame();
  log.push_back(at(e, "end"));
  co_await end_of_frame();
  log.push_back(at(e, "end again"));
}

TEST(Tasks, EachWaitResumesInItsFrame) {
  Engine e;
  Object& owner = e.scene().create("owner");
  Log log;
  e.frame(kDt);
  const TaskId id = e.start(owner, every_wait(e, log));
  EXPECT_TRUE(e.tasks().running(id));
  for (int i = 0; i < 8; ++i) e.frame(kDt);
  // Started between frames 1 and 2; seconds(0.25) from time 0.2 is due at 0.45, i.e. frame 5.
  EXPECT_EQ(log, (Log{"begin@1", "next@2", "seconds@5", "end@5", "end again@6"}));
  EXPECT_FALSE(e.tasks().running(id));
  EXPECT_EQ(e.tasks().count(), 0u);
}

Task forever(Log& log, FrameGuard) {
  for (;;) {
    log.push_back("tick");
    co_await next_frame();
  }
}

TEST(Tasks, DestroyedOwnerEndsTheTaskWithoutResuming) {
  Engine e;
  Object& owner = e.scene().create("owner");
  Log log;
  bool destroyed = false;
  e.start(owner, forever(log, FrameGuard(destroyed)));
  e.frame(kDt);
  owner.destroy();
  EXPECT_FALSE(destroyed);
  e.frame(kDt);  // still resumed: the owner lives until the end of this frame
  EXPECT_TRUE(destroyed);
  e.frame(kDt);
  // One tick from start(), one from frame 1 and one from frame 2, at whose end the owner goes; the
  // third frame adds none.
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(e.tasks().count(), 0u);
}

TEST(Tasks, OwnerBeingDestroyedGetsNoTask) {
  Engine e;
  Object& owner = e.scene().create("owner");
  owner.destroy();
  Log log;
  bool destroyed = false;
  // Calling forever() already creates the coroutine frame, so a refused start() has to destroy it
  // without running the body. The id 0 means no task.
  EXPECT_EQ(e.start(owner, forever(log, FrameGuard(destroyed))), 0u);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(log.empty());
}

// The id exists once start() has returned, so self is a reference, and the first co_await puts off
// reading it until a later frame.
Task stops_itself(Engine& e, TaskId& self, Log& log, FrameGuard) {
  co_await next_frame();
  log.push_back("before stop");
  e.tasks().stop(self);
  co_await next_frame();
  log.push_back("after stop");
}

TEST(Tasks, StoppedTaskIsNeverResumed) {
  Engine e;
  Object& owner = e.scene().create("owner");
  Log log;
  bool destroyed = false;
  TaskId self = 0;
  self = e.start(owner, stops_itself(e, self, log, FrameGuard(destroyed)));
  for (int i = 0; i < 3; ++i) e.frame(kDt);
  EXPECT_EQ(log, (Log{"before stop"}));
  EXPECT_TRUE(destroyed);
}

TEST(Tasks, ShuttingDownDestroysSuspendedFrames) {
  // Declared outside the block because the engine's destructor destroys the frame, and the guard
  // then writes to destroyed.
  Log log;
  bool destroyed = false;
  {
    Engine e;
    e.start(e.scene().create("owner"), forever(log, FrameGuard(destroyed)));
    e.frame(kDt);
  }
  EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace engine
