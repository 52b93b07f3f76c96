// SPDX-License-Identifier: Apache-2.0
#include "engine/scene/screens.h"

namespace engine {

// Keeps a table of named screen builders and at most one pending load, which perform() carries out
// once its due frame is reached. An asynchronous caller follows its load through a state object
// shared with the pending entry, so failure, replacement and completion all show in the handle. A
// name is checked when requested, before any earlier request is touched.
Error unknown_screen(std::string_view name) {
  return fail("no screen named \"" + std::string(name) + "\"");
}

const std::string& ScreenLoad::name() const {
  static const std::string none;
  return state_ ? state_->name : none;
}

void Screens::add(std::string name, Builder builder) {
  builders_.insert_or_assign(std::move(name), std::move(builder));
}

bool Screens::has(std::string_view name) const {
  return builders_.find(name) != builders_.end();
}

void Screens::replace_pending(Pending next) {
  // A displaced plain request just vanishes; an asynchronous one gets an error, or its holder
  // would wait forever.
  if (pending_ && pending_->async)
    pending_->async->error =
        fail("load of \"" + pending_->name + "\" replaced by \"" + next.name + "\"");
  pending_ = std::move(next);
}

Result<void> Screens::request(std::string_view name, std::uint64_t frame) {
  if (!has(name)) return unknown_screen(name);
  replace_pending({std::string(name), frame, nullptr});
  return {};
}

ScreenLoad Screens::request_async(std::string_view name, std::uint64_t frame) {
  auto state = std::make_shared<ScreenLoad::State>();
  state->name = std::string(name);
  if (!has(name)) {
    state->error = unknown_screen(name);
    return ScreenLoad(std::move(state));
  }
  replace_pending({std::string(name), frame + 1, state});
  return ScreenLoad(std::move(state));
}

bool Screens::perform(Scene& scene, std::uint64_t frame) {
  if (!pending_ || pending_->due_frame > frame) return false;
  Pending load = std::move(*pending_);
  // Emptied before the builder runs, so a load requested while building stays pending for a later
  // perform().
  pending_.reset();
  auto it = builders_.find(load.name);
  if (it == builders_.end()) return false;  // names are checked on request; builders stay
  // Copy the builder: building may add or replace screens.
  const Builder build = it->second;
  scene.clear_screen();
  current_ = load.name;
  build(scene.root());
  if (load.async) load.async->done = true;
  return true;
}

}  // namespace engine
