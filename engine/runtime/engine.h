// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/screens.h"
#include "engine/time/clock.h"
#include "engine/time/tasks.h"
#include "engine/time/timers.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"

namespace engine {

// Places in the frame where other parts of the runtime plug in their work.
enum class Stage {
  BeforeUpdate,      // after time advances, before components: input, UI events and selection
  BeforeEndOfFrame,  // after tweens, before end_of_frame tasks: drawing
};

// The runtime: owns the scene, time, tasks, delayed calls, tweens and screens, and runs frames.
// Components reach it through Component::engine().
//
// One frame(dt), in this order:
//   1. time advances by dt
//   2. BeforeUpdate hooks, in the order they were added
//      then UI events from this frame's input: presses, drags, clicks, the selection
//   3. components: start() where due, then update(), in tree order
//   4. tasks waiting for the next frame or whose seconds are up
//   5. delayed calls that are due
//   6. tweens advance by dt
//   7. BeforeEndOfFrame hooks
//   8. tasks waiting for the end of the frame
//   9. destroyed objects are removed (their tasks end)
//  10. a due screen load replaces the screen (the old screen's tasks end)
//  11. input edges are cleared: events fed from here on belong to the next frame
class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  void frame(float dt);
  void add_hook(Stage stage, std::function<void()> fn);

  Scene& scene() { return scene_; }
  const Clock& clock() const { return clock_; }
  Tasks& tasks() { return tasks_; }
  Timers& timers() { return timers_; }
  Tweens& tweens() { return tweens_; }
  Screens& screens() { return screens_; }
  // The backend or a script feeds input between frames (or in a BeforeUpdate hook).
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  EventSystem& ui() { return ui_; }

  // Shorthands for the calls made most.
  TaskId start(Object& owner, Task task) { return tasks_.start(owner, std::move(task)); }
  TimerId after(Object& owner, double seconds, std::function<void()> fn) {
    return timers_.after(owner, seconds, std::move(fn));
  }

  // Replaces the screen at the end of this frame. An unknown name fails, is kept as
  // last_error(), and leaves the current screen (and any earlier request) in place.
  Result<void> load(std::string_view name);
  // Replaces the screen at the end of the frame after this one (a request between frames
  // counts as made in the next frame), so is_done() stays false for one whole frame.
  ScreenLoad load_async(std::string_view name);
  const std::string& current_screen() const { return screens_.current(); }

  // Frames are made on demand: a component whose look changes with time by itself (an
  // animation, a countdown, a feed it polls) asks for the next frame in every update while it
  // does, or names the moment it next needs one. Tweens, timers, tasks, screen loads and input
  // ask by themselves. Both requests last for the frame they are made in.
  void keep_awake() { wake_after(0); }
  void wake_after(double seconds);
  // Seconds from now until a frame is wanted (0: the next frame), after a frame; none when
  // nothing in the engine waits for one.
  std::optional<double> next_due() const;

  // The last failed load, for the main loop to report and end the run cleanly.
  const std::optional<Error>& last_error() const { return last_error_; }
  void clear_error() { last_error_.reset(); }

 private:
  void run_hooks(Stage stage);
  // The frame a request belongs to: a request made between frames belongs to the next one.
  std::uint64_t request_frame() const;

  // Scene last: it is destroyed first, while the managers its components may call still exist.
  Clock clock_;
  Tasks tasks_{clock_};
  Timers timers_{clock_};
  Tweens tweens_{clock_};
  Screens screens_;
  std::vector<std::pair<Stage, std::function<void()>>> hooks_;
  std::optional<Error> last_error_;
  bool in_frame_ = false;
  std::optional<double> wake_at_;  // clock time a component asked for a frame at
  Input input_;
  EventSystem ui_;
  Scene scene_;
};

}  // namespace engine
