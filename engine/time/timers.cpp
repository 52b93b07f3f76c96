// SPDX-License-Identifier: Apache-2.0
#include "engine/time/timers.h"

#include <algorithm>

namespace engine {

TimerId Timers::after(Object& owner, double seconds, std::function<void()> fn) {
  const TimerId id = next_id_++;
  if (!(seconds > 0)) seconds = 0;  // negative and NaN delays mean "next frame"
  entries_.push_back({id, owner.weak(), clock_.time() + seconds, clock_.frame(), std::move(fn)});
  return id;
}

std::optional<double> Timers::next_due() const {
  std::optional<double> due;
  for (const Entry& e : entries_)
    if (!e.owner.expired() && (!due || e.due < *due)) due = e.due;
  return due;
}

void Timers::cancel(TimerId id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

bool Timers::pending(TimerId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const Entry& e) { return e.id == id && !e.owner.expired(); });
}

void Timers::run_due() {
  std::erase_if(entries_, [](const Entry& e) { return e.owner.expired(); });
  std::vector<std::pair<double, TimerId>> due;
  for (const Entry& e : entries_)
    if (e.made_in_frame < clock_.frame() && clock_.reached(e.due)) due.emplace_back(e.due, e.id);
  std::sort(due.begin(), due.end());  // ids grow, so ties keep the order of making
  // Each call may make or cancel timers, so look every due one up again before calling it.
  for (const auto& entry : due) {
    const TimerId id = entry.second;  // a plain variable: clang 14 cannot capture a binding
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end() || it->owner.expired()) continue;
    auto fn = std::move(it->fn);
    entries_.erase(it);
    fn();
  }
}

}  // namespace engine
