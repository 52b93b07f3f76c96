// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Frame time as handed in by the driver; nothing in the engine reads a wall clock.
class Clock {
 public:
  // Starts the next frame. A negative or non-finite step counts as zero.
  void advance(float dt) {
    delta_ = std::isfinite(dt) && dt > 0 ? dt : 0.0f;
    time_ += delta_;
    ++frame_;
  }

  // Seconds between the previous frame and this one.
  float delta() const { return delta_; }
  // Seconds since the first frame, this frame's step included.
  double time() const { return time_; }
  // Frames started so far: 1 during the first frame, 0 before it.
  std::uint64_t frame() const { return frame_; }

  // Whether a moment has come. Steps such as 0.1 s do not add up exactly in binary, so a
  // moment within a microsecond counts as reached; otherwise 15 steps of 0.1 could miss 1.5.
  bool reached(double due) const { return time_ + 1e-6 >= due; }

 private:
  float delta_ = 0;
  double time_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
