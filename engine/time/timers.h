// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/weak.h"
#include "engine/time/clock.h"

namespace engine {

using TimerId = std::uint64_t;  // 0 is never a timer

// Delayed calls. Each belongs to an owner object: destroying the owner cancels it.
class Timers {
 public:
  explicit Timers(const Clock& clock) : clock_(clock) {}

  // Calls fn in the first frame at least `seconds` after now, and never in the current frame.
  TimerId after(Object& owner, double seconds, std::function<void()> fn);
  void cancel(TimerId id);
  bool pending(TimerId id) const;
  std::size_t count() const { return entries_.size(); }
  // The earliest moment (clock time) a call is due; none when there is no call.
  std::optional<double> next_due() const;

  // Runs the calls that are due, earliest first (ties in the order they were made).
  void run_due();
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    TimerId id;
    Weak<Object> owner;
    double due;
    std::uint64_t made_in_frame;
    std::function<void()> fn;
  };

  const Clock& clock_;
  std::vector<Entry> entries_;
  TimerId next_id_ = 1;
};

}  // namespace engine
