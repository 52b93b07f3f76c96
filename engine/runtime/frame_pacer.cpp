// SPDX-License-Identifier: Apache-2.0
#include "engine/runtime/frame_pacer.h"

#include <algorithm>

#include "engine/runtime/engine.h"

namespace engine {

FramePacer::FramePacer(double refresh_interval)
    : interval_(refresh_interval > 0 ? refresh_interval : kDefaultRefresh) {}

float FramePacer::begin(double now) {
  const double elapsed = started_ ? std::max(0.0, now - start_) : 0.0;
  started_ = true;
  start_ = now;
  return float(following_ ? std::min(elapsed, double(kLongestStep)) : elapsed);
}

void FramePacer::end(const Engine& engine, const Frame& frame) {
  visible_ = frame.visible;
  std::optional<double> wanted = engine.next_due();
  // Events may change what shows; a changed picture may go on changing; the renderer's own
  // work goes on in the frames after. None of that matters while nothing shows.
  if (frame.input || (frame.visible && (frame.drew || frame.busy))) wanted = 0.0;
  following_ = wanted && *wanted <= 0 && frame.visible;
  due_.reset();
  if (wanted) due_ = std::max(start_ + *wanted, earliest());
}

}  // namespace engine
