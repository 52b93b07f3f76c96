// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/engine.h"
#include "engine/runtime/frame_pacer.h"
#include "engine/runtime/platform.h"
#include "engine/script/runner.h"

namespace engine {

// The program's say in how a run ends. Set before run(), or by the screens while it runs.
struct RunHooks {
  // Asked when the window is closed (the quit key, a script's close line). False keeps the run
  // going: the program asks the user and ends the run itself. Unset: the run ends.
  std::function<bool()> may_quit;
  // Called once when the run ends normally, so the program can save.
  std::function<void()> on_quit;
  // Called once, in place of on_quit, when the run must end at once (a signal).
  std::function<void()> on_end;
  // Called when the program goes to the background, where it may be ended without a word.
  std::function<void()> on_background;
};

// Runs frames on a platform until the run ends. A window's frames come on demand (see
// FramePacer); a script's and those in memory follow each other, each exactly 1/60 s.
//
// A screen built at the end of a frame has not had a frame of its own yet, which is when it sets
// itself up: it is drawn (and dumped) from that frame on, so that its first picture is the
// screen as set up. Until then the last frame stays on show.
class RunLoop {
 public:
  static constexpr float kScriptStep = 1.0f / 60.0f;

  RunLoop(Engine& engine, Platform& platform, RunHooks& hooks)
      : engine_(engine), platform_(platform), hooks_(hooks) {}

  // The script that drives the run, if any (outlives the run).
  void set_script(script::Runner* runner) { runner_ = runner; }
  // Where the scene dump goes on every new screen and when one is asked for.
  void set_dump(std::optional<std::string> file) { dump_ = std::move(file); }
  // Called after every drawn frame (captures of the frame as drawn).
  void set_after_frame(std::function<void()> fn) { after_frame_ = std::move(fn); }
  // Where errors are reported: a script line that fails (its message names the line), a screen
  // that cannot load, a dump that cannot be written.
  enum class From { Script, Run };
  void set_report(std::function<void(From, std::string_view)> fn) { report_ = std::move(fn); }

  // Ends the run after the current frame.
  void request_quit() { quit_ = true; }

  // Returns the exit status: 0 after a normal end, 2 when the script fails, 1 when a screen
  // cannot be loaded.
  int run();

 private:
  void close_asked();
  void wait_for_frame(const FramePacer& pacer);
  void report(From from, std::string_view message) const {
    if (report_) report_(from, message);
  }

  Engine& engine_;
  Platform& platform_;
  RunHooks& hooks_;
  script::Runner* runner_ = nullptr;
  std::optional<std::string> dump_;
  std::function<void()> after_frame_;
  std::function<void(From, std::string_view)> report_;
  bool quit_ = false;
};

}  // namespace engine
