// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/block_pool.h"

namespace engine {

// The calls a control makes when something happens to it (a click, a new value).
template <typename... Args>
class Listeners {
 public:
  void add(std::function<void(Args...)> fn) {
    if (fn) fns_.push_back(std::move(fn));
  }
  void clear() { fns_.clear(); }
  bool empty() const { return fns_.empty(); }

  // Calls them in the order they were added. A listener may add or clear listeners; the
  // change applies from the next call.
  void invoke(Args... args) const {
    const auto fns = fns_;
    for (const auto& fn : fns) fn(args...);
  }

 private:
  // Pooled: most controls have one listener, and a screen can have a thousand controls.
  using Fn = std::function<void(Args...)>;
  std::vector<Fn, PoolAllocator<Fn>> fns_;
};

}  // namespace engine
