// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/weak.h"
#include "engine/time/clock.h"
#include "engine/time/task.h"

namespace engine {

using TaskId = std::uint64_t;  // 0 is never a task

// Runs coroutine tasks. Every task belongs to an owner object; once the owner is destroyed the
// task is never resumed again and its frame is destroyed, so a screen's tasks end with it.
// Tasks keep running while their owner is inactive; stop them explicitly if that matters.
class Tasks {
 public:
  explicit Tasks(const Clock& clock) : clock_(clock) {}
  Tasks(const Tasks&) = delete;
  Tasks& operator=(const Tasks&) = delete;
  ~Tasks();

  // Runs the task up to its first co_await and keeps it if it has not finished. An owner that
  // is being destroyed gets no task (returns 0).
  TaskId start(Object& owner, Task task);
  // A task may stop itself or another; a stopped task is never resumed.
  void stop(TaskId id);
  void stop_all(const Object& owner);
  bool running(TaskId id) const;
  std::size_t count() const;
  // The earliest moment (clock time) a task is to be resumed: now for one waiting for a frame;
  // none when no task waits.
  std::optional<double> next_due() const;

  // The task pass: resumes tasks waiting for the next frame and those whose seconds are up.
  void resume_due();
  // Resumes tasks waiting for the end of this frame.
  void resume_end_of_frame();
  // Destroys the frames of finished and stopped tasks and of tasks whose owner is gone.
  void sweep();
  // Destroys every task; later starts are refused. Used when the engine shuts down.
  void close();

 private:
  struct Entry {
    TaskId id;
    Weak<Object> owner;
    Task::Handle handle;
    double due = 0;
    std::uint64_t since_frame = 0;
    bool stopped = false;
    bool running = false;
  };
  bool resumable(const Entry& e) const;
  void resume(Entry& e);
  void pass(bool end_of_frame);

  const Clock& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  TaskId next_id_ = 1;
  bool closed_ = false;
};

}  // namespace engine
