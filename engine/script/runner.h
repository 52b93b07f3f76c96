// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/input/input_event.h"
#include "engine/script/script.h"

namespace engine::script {

// What the runner needs from the program it drives.
class Host {
 public:
  virtual ~Host() = default;
  // Height of the window in points: script lines count y from the top, the engine from the
  // bottom.
  virtual float window_height() = 0;
  // Engine pixels to a window point: 2 on a desktop at twice the usual density.
  virtual float pixels_per_point() = 0;
  // A world point (x, y) through the main camera, in engine screen pixels (from the bottom-left).
  virtual Vec2 world_to_screen(Vec2 world) = 0;
  // The window rectangle (left, top, width, height) of the active object at `path`, if any, in
  // window points.
  virtual std::optional<Rect> window_rect(std::string_view path) = 0;
  virtual Result<void> shot(const std::string& file) = 0;
  virtual Result<void> dump(const std::string& file) = 0;
};

// Turns parsed commands into input frame by frame. Script coordinates are window points from
// the top-left, y down, as window tools count them, so that a script hits the same places on
// every desktop scale; events carry engine screen pixels. Frames are
// 1/60 s, so a duration of S seconds lasts round(S * 60) frames.
//
//   tap: press in one frame, release in the next.
//   hold: press, stay still for the duration, release in the frame after it.
//   drag: press at the start, move in even steps over the duration, release at the end point.
//   pinch: two touches on a horizontal line centred on (X, Y), their distance going from FROM
//          to TO points over the duration, then both lifted.
//   wheel, key (back or any other) and drop (a file dropped on the window): one frame each.
//   shot, dump, quit and close take no frame.
//   press, move and release: a press taken apart. press goes down at the point in one frame;
//   move takes the pointer from where it is to the point in even steps over the duration (one
//   frame at least), held or not; release lets go where the pointer is, in one frame.
class Runner {
 public:
  static constexpr double kFrameRate = 60;

  explicit Runner(std::vector<Command> commands) : commands_(std::move(commands)) {}

  enum class Status { Frame, Done, Quit, Close };
  // Runs the instant commands due now and fills `events` with the input of the coming frame.
  // Status::Frame: run one frame with those events. Done: the script has ended. Quit: a quit
  // line was reached. Close: a close line was reached; the script goes on after it with the
  // next call. A command that cannot be carried out fails with "script:LINE: message".
  Result<Status> next_frame(Host& host, std::vector<InputEvent>& events);

  static int frames_for(double seconds);

 private:
  // A command in progress, expanded into per-frame steps.
  struct Active {
    const Command* command = nullptr;
    int frame = 0;   // frames of it already run
    int frames = 0;  // frames it lasts in all
    Vec2 from, to;   // screen positions, for the pointer commands
    double pinch_from = 0, pinch_to = 0;
  };

  Result<void> begin(const Command& c, Host& host);
  void emit(std::vector<InputEvent>& events);

  std::vector<Command> commands_;
  std::size_t next_ = 0;
  std::optional<Active> active_;
  Vec2 pointer_{};  // where the last pointer event put the pointer, in screen pixels
};

}  // namespace engine::script
