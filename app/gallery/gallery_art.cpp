// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/gallery_art.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tessera::art {
namespace {

constexpr int kSize = 256;
constexpr float kSide = 8, kTop = 8, kBottom = 14;  // pixels of the sprite outside the card
constexpr float kRadius = 30;
constexpr float kShadowDrop = 4, kShadowSoftness = 9, kShadowAlpha = 0.22f;

// Signed distance (pixels, negative inside) from a point to the card's rounded rectangle,
// y up from the sprite's bottom.
float cardDistance(float x, float y) {
  const float left = kSide, right = kSize - kSide, bottom = kBottom, top = kSize - kTop;
  // Clamping to the rectangle of corner centres makes straight edges and round corners one case:
  // at (250.5, 128) the nearest point is x = 218, so the distance is 32.5 - 30 = 2.5. Deep inside
  // the value stays at -30, which is enough for uses near the edge.
  const float cx = std::clamp(x, left + kRadius, right - kRadius);
  const float cy = std::clamp(y, bottom + kRadius, top - kRadius);
  return std::hypot(x - cx, y - cy) - kRadius;
}

float coverage(float distance) {
  // A ramp one pixel wide smooths the edge: full at -0.5, half at 0, none at 0.5.
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

template <typename F>
engine::Sprite make(F pixel) {
  auto t = std::make_shared<engine::Texture>(kSize, kSize);
  t->set_filter(engine::Filter::Bilinear);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) t->set_pixel(x, y, pixel(x + 0.5f, y + 0.5f));
  t->apply();
  return engine::Sprite::whole(t);
}

}  // namespace

engine::Sprite shadowedCard() {
  static const engine::Sprite s = make([](float x, float y) {
    const float card = coverage(cardDistance(x, y));
    // Sampling 4 pixels higher moves the shadow 4 down; with its softness of 9 it reaches 13
    // pixels below the card, within the bottom margin of 14.
    const float d = cardDistance(x, y + kShadowDrop);
    const float fade = std::clamp(1.0f - d / kShadowSoftness, 0.0f, 1.0f);
    const float shadow = kShadowAlpha * fade * fade;
    // White card over a black shadow.
    const float alpha = card + shadow * (1 - card);
    // The colour is stored unmultiplied, hence the division by alpha.
    const float white = alpha > 0 ? card / alpha : 0;
    return engine::Color{white, white, white, alpha};
  });
  return s;
}

engine::Sprite cardOutline() {
  static const engine::Sprite s = make([](float x, float y) {
    const float d = cardDistance(x, y);
    // Keeps the band between distances -1.5 and 0, just inside the card's edge.
    const float a = std::min(coverage(d), coverage(-1.5f - d));
    return engine::Color{1, 1, 1, a};
  });
  return s;
}

}  // namespace tessera::art
