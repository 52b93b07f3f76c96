// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/core/translate.h"

namespace tessera {

// Cells are this many screen pixels or more before their numbers read well.
inline constexpr float kReadableCellPixels = 12;
inline constexpr const char* kZoomInMessage = N_("zoom in to see the numbers");
inline constexpr float kZoomInSeconds = 2.5f;

// Says "zoom in" once per board visit, the first frame the cells are too small for their
// numbers and nothing else is being said (a panel or another message), and takes it back once
// the cells are large enough.
class ZoomHint {
 public:
  enum class Say { Nothing, Show, Hide };
  // What to do with the message now; a size of 0 or less is not known yet.
  Say step(float cellPixels, bool free) {
    if (!(cellPixels > 0) || done_) return Say::Nothing;
    const bool small = cellPixels < kReadableCellPixels;
    if (shown_) {
      done_ = !small;
      return done_ ? Say::Hide : Say::Nothing;
    }
    shown_ = small && free;
    return shown_ ? Say::Show : Say::Nothing;
  }

 private:
  bool shown_ = false, done_ = false;
};

}  // namespace tessera
