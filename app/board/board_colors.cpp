// SPDX-License-Identifier: Apache-2.0
#include "app/board/board_colors.h"

namespace tessera {

// Picks black or white text by a colour's weighted brightness, and turns rounded colours into
// slots of the flat palette table.
engine::Color fontColorCalculation(engine::Color color) {
  const float luma = ((color.r * 299.0f + color.g * 587.0f) + color.b * 114.0f) / 1000.0f;
  return luma > 0.5f ? engine::Color::black() : engine::Color::white();
}

int colorKey(engine::Color rounded) {
  // Rounds instead of truncating, as a tenth held in a float can fall just below its value.
  auto tenth = [](float c) { return static_cast<int>(std::nearbyint(c * 10.0f)); };
  auto clamp10 = [](int t) { return t < 0 ? 0 : (t > 10 ? 10 : t); };
  return colorKey(clamp10(tenth(rounded.r)), clamp10(tenth(rounded.g)), clamp10(tenth(rounded.b)),
                  clamp10(tenth(rounded.a)));
}

void ColorTrack::insert(int key, int32_t number) {
  // Renumbering a known colour must not count it twice.
  if (slots_[key] < 0) ++size_;
  slots_[key] = static_cast<int16_t>(number);
}

}  // namespace tessera
