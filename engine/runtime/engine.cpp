// SPDX-License-Identifier: Apache-2.0
#include "engine/runtime/engine.h"

#include <algorithm>

namespace engine {

Engine::Engine() {
  scene_.set_engine(this);
}

Engine::~Engine() {
  // Task frames go first, before the objects their locals may point at; tasks started while
  // the scene is torn down are refused.
  tasks_.close();
}

void Engine::add_hook(Stage stage, std::function<void()> fn) {
  hooks_.emplace_back(stage, std::move(fn));
}

void Engine::run_hooks(Stage stage) {
  for (std::size_t i = 0; i < hooks_.size(); ++i)  // a hook may add hooks
    if (hooks_[i].first == stage) {
      auto fn = hooks_[i].second;
      fn();
    }
}

void Engine::frame(float dt) {
  in_frame_ = true;
  clock_.advance(dt);
  wake_at_.reset();
  run_hooks(Stage::BeforeUpdate);
  ui_.step(scene_, input_);
  scene_.update_components();
  tasks_.resume_due();
  timers_.run_due();
  tweens_.update();
  run_hooks(Stage::BeforeEndOfFrame);
  tasks_.resume_end_of_frame();
  scene_.flush_destroyed();
  if (screens_.perform(scene_, clock_.frame())) scene_.flush_destroyed();
  tasks_.sweep();
  input_.begin_frame();
  in_frame_ = false;
}

void Engine::wake_after(double seconds) {
  const double at = clock_.time() + (seconds > 0 ? seconds : 0);
  if (!wake_at_ || at < *wake_at_) wake_at_ = at;
}

std::optional<double> Engine::next_due() const {
  if (tweens_.count() > 0 || screens_.load_pending()) return 0.0;
  // A held press changes meaning with time (a long press, hold to paint).
  if (input_.touch_count() > 0) return 0.0;
  for (int b = 0; b < Input::kButtons; ++b)
    if (input_.mouse_held(b)) return 0.0;
  std::optional<double> at = wake_at_;
  for (const auto& due : {timers_.next_due(), tasks_.next_due()})
    if (due && (!at || *due < *at)) at = due;
  if (!at) return std::nullopt;
  return std::max(0.0, *at - clock_.time());
}

std::uint64_t Engine::request_frame() const {
  return in_frame_ ? clock_.frame() : clock_.frame() + 1;
}

Result<void> Engine::load(std::string_view name) {
  Result<void> r = screens_.request(name, request_frame());
  if (!r) last_error_ = r.error();
  return r;
}

ScreenLoad Engine::load_async(std::string_view name) {
  ScreenLoad load = screens_.request_async(name, request_frame());
  if (!screens_.has(name)) last_error_ = *load.error();
  return load;
}

}  // namespace engine
