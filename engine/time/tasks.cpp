// SPDX-License-Identifier: Apache-2.0
#include "engine/time/tasks.h"

#include <algorithm>

namespace engine {

Tasks::~Tasks() {
  close();
}

TaskId Tasks::start(Object& owner, Task task) {
  Task::Handle h = task.release();
  if (!h) return 0;
  if (closed_ || owner.pending_destroy()) {
    h.destroy();
    return 0;
  }
  auto entry = std::make_unique<Entry>();
  entry->id = next_id_++;
  entry->owner = owner.weak();
  entry->handle = h;
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  resume(e);
  return e.id;
}

void Tasks::stop(TaskId id) {
  for (auto& e : entries_)
    if (e->id == id) e->stopped = true;
}

void Tasks::stop_all(const Object& owner) {
  for (auto& e : entries_)
    if (e->owner.get() == &owner) e->stopped = true;
}

bool Tasks::running(TaskId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const auto& e) {
    return e->id == id && !e->stopped && !e->owner.expired() && !e->handle.done();
  });
}

std::size_t Tasks::count() const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(),
      [](const auto& e) { return !e->stopped && !e->owner.expired() && !e->handle.done(); }));
}

std::optional<double> Tasks::next_due() const {
  std::optional<double> due;
  for (const auto& e : entries_) {
    if (e->stopped || e->handle.done() || e->owner.expired()) continue;
    const bool seconds = e->handle.promise().wait.kind == Wait::Kind::Seconds;
    const double at = seconds ? e->due : clock_.time();
    if (!due || at < *due) due = at;
  }
  return due;
}

// Runs the coroutine to its next co_await (or its end) and notes what it now waits for.
void Tasks::resume(Entry& e) {
  e.running = true;
  e.handle.resume();
  e.running = false;
  if (e.handle.done()) return;
  const Wait& w = e.handle.promise().wait;
  e.since_frame = clock_.frame();
  // A NaN or negative wait is as good as none; the comparison is written to catch NaN.
  e.due = w.kind == Wait::Kind::Seconds && w.seconds > 0 ? clock_.time() + w.seconds : 0;
}

bool Tasks::resumable(const Entry& e) const {
  return !e.stopped && !e.running && !e.handle.done() && !e.owner.expired();
}

void Tasks::pass(bool end_of_frame) {
  // Each task present when the pass begins is visited once, so a task that waits again
  // (end_of_frame twice, say) is resumed in the next pass. Tasks started meanwhile are appended
  // past n; they have already run up to their first wait.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (!resumable(e)) continue;
    const Wait::Kind kind = e.handle.promise().wait.kind;
    bool due = false;
    if (end_of_frame)
      due = kind == Wait::Kind::EndOfFrame;
    else if (kind == Wait::Kind::NextFrame)
      due = e.since_frame < clock_.frame();
    else if (kind == Wait::Kind::Seconds)
      due = e.since_frame < clock_.frame() && clock_.reached(e.due);
    if (due) resume(e);
  }
  sweep();
}

void Tasks::resume_due() {
  pass(false);
}
void Tasks::resume_end_of_frame() {
  pass(true);
}

void Tasks::sweep() {
  std::vector<std::unique_ptr<Entry>> dead;
  std::erase_if(entries_, [&](std::unique_ptr<Entry>& e) {
    if (e->running || !(e->stopped || e->handle.done() || e->owner.expired())) return false;
    dead.push_back(std::move(e));
    return true;
  });
  // Out of the list before destroying: a frame's locals may stop or start tasks as they go.
  for (auto& e : dead) e->handle.destroy();
}

void Tasks::close() {
  closed_ = true;
  while (!entries_.empty()) {
    auto all = std::move(entries_);
    entries_.clear();
    for (auto& e : all) e->handle.destroy();
  }
}

}  // namespace engine
