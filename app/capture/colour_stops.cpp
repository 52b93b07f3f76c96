// SPDX-License-Identifier: Apache-2.0
#include "app/capture/colour_stops.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tessera {
namespace {

constexpr int kLastStop = static_cast<int>(kColourChoices.size()) - 1;

}  // namespace

int colourStopAt(float value) {
  // NaN fails the comparison and becomes 0, so lround below never receives it.
  const float v = value > 0 ? std::min(value, 1.0f) : 0.0f;
  return std::clamp(static_cast<int>(std::lround(v * float(kLastStop))), 0, kLastStop);
}

float colourStopValue(int stop) {
  return static_cast<float>(std::clamp(stop, 0, kLastStop)) / static_cast<float>(kLastStop);
}

int colourStopOf(int count) {
  if (count <= 0) return 0;
  // Stop 0 is kept for no reduction, so a positive count starts at stop 1; on a tie the earlier
  // stop stays.
  int best = 1;
  for (int s = 1; s <= kLastStop; ++s)
    if (std::abs(kColourChoices[std::size_t(s)] - count) <
        std::abs(kColourChoices[std::size_t(best)] - count))
      best = s;
  return best;
}

std::string colourLabel(int count) {
  return count <= 0 ? "all" : std::to_string(count);
}

// The arithmetic is in integers: 75 gives 16 + 25 * 16 / 50 = 24, which then moves to the nearest
// stop's count.
int defaultColourCount(int pictureSize) {
  // 16 colours at 50 x 50 up to 32 at 100 x 100, on the slider's stops.
  const int wanted = std::clamp(16 + (pictureSize - 50) * 16 / 50, 16, 32);
  return kColourChoices[std::size_t(colourStopOf(wanted))];
}

}  // namespace tessera
