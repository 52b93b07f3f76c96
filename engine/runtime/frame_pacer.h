// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>

namespace engine {

class Engine;

// When the next frame of a window is due. Frames are made on demand: after each one the pacer
// hears what that frame left going and names the moment the next one is wanted, if any; the
// platform sleeps until then or until an event comes. Frames are never closer together than
// the display's refresh interval, and those of a hidden window no closer than kHiddenInterval.
class FramePacer {
 public:
  // A window frame longer than this (a stall, a debugger) counts as this long.
  static constexpr float kLongestStep = 0.1f;
  static constexpr double kHiddenInterval = 0.25;
  static constexpr double kDefaultRefresh = 1.0 / 60.0;

  // What the platform saw of the frame that just ended.
  struct Frame {
    bool input = false;   // events came in for it
    bool drew = false;    // its picture differed from the one before
    bool busy = false;    // the renderer has work left that later frames do a part of
    bool visible = true;  // the window shows: not hidden, not minimised
  };

  // `refresh_interval`: seconds between the display's refreshes; not above zero when unknown.
  explicit FramePacer(double refresh_interval);

  // The step of the frame that starts at `now`. Time spent asleep passes in full, so that what
  // was due wakes on time; between frames that follow each other it is capped at kLongestStep.
  float begin(double now);
  // After the frame: what it left going decides when the next is due.
  void end(const Engine& engine, const Frame& frame);

  // The moment the next frame is wanted; none while nothing waits for one.
  std::optional<double> due() const { return due_; }
  // The earliest moment the next frame may start (the first may start at any time).
  double earliest() const {
    return started_ ? start_ + (visible_ ? interval_ : kHiddenInterval) : -1e300;
  }
  double interval() const { return interval_; }

 private:
  double interval_;
  double start_ = 0;
  bool started_ = false, visible_ = true;
  bool following_ = false;  // the next frame was wanted at once
  std::optional<double> due_ = 0.0;
};

}  // namespace engine
