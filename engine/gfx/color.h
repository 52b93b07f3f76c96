// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A colour as four floats, nominally 0..1 each. Values outside that range are kept as given;
// they are clamped only when stored into a texture's bytes.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  friend bool operator==(Color, Color) = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  Color with_alpha(float alpha) const { return {r, g, b, alpha}; }

  // 8-bit channel to float: exactly v / 255.
  static Color from_bytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

// Float channel to 8 bits: round(v * 255), clamped to 0..255 (NaN becomes 0).
inline uint8_t to_byte(float v) {
  if (!(v > 0)) return 0;
  return static_cast<uint8_t>(std::min(255.0f, std::round(v * 255.0f)));
}

inline Color lerp(Color x, Color y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
          x.a + (y.a - x.a) * t};
}

}  // namespace engine
