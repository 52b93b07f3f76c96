// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/scene/scene.h"

namespace engine {

// The state of an asynchronous screen load, shared by the caller and the screen table.
class ScreenLoad {
 public:
  ScreenLoad() = default;
  // The new screen is in place.
  bool is_done() const { return state_ && state_->done; }
  // The load will never happen: unknown name, or replaced by a later load request.
  bool failed() const { return !state_ || state_->error.has_value(); }
  const Error* error() const { return state_ && state_->error ? &*state_->error : nullptr; }
  const std::string& name() const;

 private:
  friend class Screens;
  struct State {
    std::string name;
    bool done = false;
    std::optional<Error> error;
  };
  explicit ScreenLoad(std::shared_ptr<State> s) : state_(std::move(s)) {}
  std::shared_ptr<State> state_;
};

// Named screen builders and the one pending load. A load never happens in the middle of a
// frame: perform() is called at its end.
class Screens {
 public:
  // Builds a screen's objects under the (empty) screen root.
  using Builder = std::function<void(Object& root)>;

  void add(std::string name, Builder builder);
  bool has(std::string_view name) const;
  // Empty until the first load.
  const std::string& current() const { return current_; }

  // Replaces the screen at the end of frame `frame`. An unknown name is an error and leaves
  // any earlier request in place.
  Result<void> request(std::string_view name, std::uint64_t frame);
  // Replaces the screen at the end of the frame after `frame`. A later request of either kind
  // replaces this one, which then reports failed().
  ScreenLoad request_async(std::string_view name, std::uint64_t frame);
  bool load_pending() const { return pending_.has_value(); }

  // If a load is due in frame `frame`: clears the screen root, runs the builder, and marks an
  // asynchronous request done. Returns whether the screen was replaced.
  bool perform(Scene& scene, std::uint64_t frame);

 private:
  struct Pending {
    std::string name;
    std::uint64_t due_frame;
    std::shared_ptr<ScreenLoad::State> async;  // null for a plain load
  };
  void replace_pending(Pending next);

  std::map<std::string, Builder, std::less<>> builders_;
  std::optional<Pending> pending_;
  std::string current_;
};

// The message for a screen name that no builder has.
Error unknown_screen(std::string_view name);

}  // namespace engine
