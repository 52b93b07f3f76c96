// SPDX-License-Identifier: Apache-2.0
#include "engine/runtime/run_loop.h"

namespace engine {
namespace {

// A pause of the frames at least this long is a time to give memory back.
constexpr double kRestAfter = 0.5;

}  // namespace

void RunLoop::close_asked() {
  if (!hooks_.may_quit || hooks_.may_quit()) quit_ = true;
}

// Sleeps until the next frame is due: until an event comes or the pacer's moment does, and in
// any case until the earliest moment a frame may start (events wait in the queue meanwhile).
void RunLoop::wait_for_frame(const FramePacer& pacer) {
  const std::optional<double> due = pacer.due();
  if (!due || *due - platform_.now() >= kRestAfter) platform_.rest();
  if (!due || platform_.now() < *due) platform_.wait_events(due);
  if (platform_.now() < pacer.earliest()) platform_.sleep_until(pacer.earliest());
}

int RunLoop::run() {
  const bool on_demand = platform_.on_demand() && !runner_;
  FramePacer pacer(platform_.refresh_interval());
  int status = 0;
  bool dump_asked = false;
  const Object* shown_root = nullptr;
  while (!quit_) {
    if (on_demand) wait_for_frame(pacer);
    const Platform::Events events = platform_.poll_events(!runner_);
    if (events.close) close_asked();
    if (events.background && hooks_.on_background) hooks_.on_background();
    dump_asked = dump_asked || events.dump;
    if (quit_ || platform_.end_requested()) break;

    if (runner_) {
      auto step = runner_->next_frame(platform_, platform_.input_queue());
      while (step && step.value() == script::Runner::Status::Close && !quit_) {
        close_asked();
        step = runner_->next_frame(platform_, platform_.input_queue());
      }
      if (!step) {
        report(From::Script, step.error().message);
        status = 2;
        break;
      }
      if (quit_ || step.value() != script::Runner::Status::Frame) break;
    }
    const Object* updated_root = &engine_.scene().root();
    engine_.frame(on_demand ? pacer.begin(platform_.now()) : kScriptStep);
    const bool fresh = &engine_.scene().root() != updated_root;
    platform_.set_fresh(fresh);
    // A screen that cannot be loaded leaves the user nowhere to go: end the run (the quit
    // callback below still saves) and say why.
    if (const auto& err = engine_.last_error()) {
      report(From::Run, err->message);
      engine_.clear_error();
      status = 1;
      quit_ = true;
    }
    // The new screen's first frame is due at once.
    FramePacer::Frame outcome{events.any || fresh, false, false, platform_.visible()};
    if (!fresh && outcome.visible) outcome.drew = platform_.present(events.redraw);
    if (!fresh) outcome.busy = platform_.busy();
    pacer.end(engine_, outcome);
    if (fresh) continue;
    if (after_frame_) after_frame_();

    const bool new_screen = &engine_.scene().root() != shown_root;
    shown_root = &engine_.scene().root();
    if (dump_ && (new_screen || dump_asked)) {
      dump_asked = false;
      if (auto r = platform_.dump(*dump_); !r) report(From::Run, r.error().message);
    }
  }
  if (platform_.end_requested() && hooks_.on_end)
    hooks_.on_end();
  else if (hooks_.on_quit)
    hooks_.on_quit();
  return status;
}

}  // namespace engine
