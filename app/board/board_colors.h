// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/gfx/color.h"

namespace tessera {

// The board compares and paints colours rounded to tenths per channel, in 32-bit floats with
// ties to even: round(c * 10) / 10.
inline float roundChannel(float c) {
  // nearbyint uses the current rounding mode, which is round-to-nearest-even by default.
  return std::nearbyint(c * 10.0f) / 10.0f;
}

inline engine::Color roundColor(engine::Color c) {
  return {roundChannel(c.r), roundChannel(c.g), roundChannel(c.b), roundChannel(c.a)};
}

// A cell is numbered when its unrounded alpha is at least one half.
inline constexpr float kNumberedAlpha = 0.5f;

// Black for light colours, white for dark ones: the colour of a palette button's number.
engine::Color fontColorCalculation(engine::Color color);

// Tenths (0..10) of one channel byte, as roundChannel(byte / 255) * 10 gives them. A table
// made once, inline: the scan looks up four channels of every cell.
inline const std::array<uint8_t, 256> kTenthOfByte = [] {
  std::array<uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v)
    t[static_cast<std::size_t>(v)] =
        static_cast<uint8_t>(std::nearbyint((static_cast<float>(v) / 255.0f) * 10.0f));
  return t;
}();
inline int tenthOfByte(uint8_t byte) {
  return kTenthOfByte[byte];
}

// The key of a rounded colour: its four tenths packed into 0 .. 11^4 - 1.
inline constexpr int kColorKeys = 11 * 11 * 11 * 11;
inline int colorKey(int r10, int g10, int b10, int a10) {
  return ((r10 * 11 + g10) * 11 + b10) * 11 + a10;
}
int colorKey(engine::Color rounded);

// Palette number of each distinct rounded colour. Rounded colours take 11^4 values, so a flat
// table does the lookup, and numbers below 11^4 fit 16 bits: half the table stays in cache.
class ColorTrack {
 public:
  ColorTrack() { slots_.fill(-1); }
  // -1 when the colour has no palette number.
  int32_t find(int key) const { return slots_[key]; }
  int32_t find(engine::Color rounded) const { return find(colorKey(rounded)); }
  void insert(int key, int32_t number);
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  std::array<int16_t, kColorKeys> slots_;
  static_assert(kColorKeys <= INT16_MAX);
  std::size_t size_ = 0;
};

}  // namespace tessera
