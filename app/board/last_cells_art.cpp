// SPDX-License-Identifier: Apache-2.0
#include "app/board/last_cells_art.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tessera::art {

namespace {

// Coverage of a shape given by a signed distance (negative inside), in texels.
float coverage(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

std::shared_ptr<engine::Texture> blank(int size) {
  auto t = std::make_shared<engine::Texture>(size, size);
  t->set_filter(engine::Filter::Bilinear);
  return t;
}

}  // namespace

engine::Sprite softRing() {
  static const engine::Sprite s = [] {
    constexpr int kSize = 128;
    constexpr float c = kSize / 2.0f;
    // A crisp band with a glow on both sides, fading to nothing before the sprite's edge.
    constexpr float kMiddle = 0.41f * kSize, kHalfBand = 0.035f * kSize, kGlow = 0.045f * kSize;
    auto t = blank(kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float r = std::hypot(x + 0.5f - c, y + 0.5f - c);
        const float d = std::abs(r - kMiddle) - kHalfBand;  // outside the band when positive
        const float band = coverage(d);
        const float glow = d > 0 ? 0.55f * std::exp(-(d * d) / (kGlow * kGlow)) : 0.0f;
        t->set_pixel(x, y, {1, 1, 1, std::max(band, glow)});
      }
    t->apply();
    return engine::Sprite::whole(t);
  }();
  return s;
}

engine::Sprite pointer(float radians, engine::Color fill) {
  constexpr int kSize = 128;
  constexpr float c = kSize / 2.0f;
  // The disc's radius and the point's distance from the centre; the border's width.
  constexpr float kRadius = 0.32f * kSize, kTip = 0.49f * kSize, kBorder = 0.03f * kSize;
  // The point's sides touch the disc: their half-angle at the tip.
  const float alpha = std::asin(kRadius / kTip);
  const float ca = std::cos(radians), sa = std::sin(radians);
  auto t = blank(kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // In a frame turned so that the point lies along +u.
      const float px = x + 0.5f - c, py = y + 0.5f - c;
      const float u = px * ca + py * sa, v = -px * sa + py * ca;
      const float disc = std::hypot(u, v) - kRadius;
      const float side = std::abs(v) * std::cos(alpha) - (kTip - u) * std::sin(alpha);
      const float cone = std::max(side, kRadius * kRadius / kTip - u);
      const float d = std::min(disc, cone) + kBorder;  // the outline's outer edge
      const float outer = coverage(d - kBorder), inner = coverage(d);
      const float a = std::max(outer, inner);
      if (a <= 0) continue;
      const float k = inner;  // the fill colour inside, white in the border
      t->set_pixel(x, y, {k * fill.r + (1 - k), k * fill.g + (1 - k), k * fill.b + (1 - k), a});
    }
  t->apply();
  return engine::Sprite::whole(t);
}

}  // namespace tessera::art
