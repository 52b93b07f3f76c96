// SPDX-License-Identifier: Apache-2.0
#include "app/board/board_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

#include "engine/gfx/color.h"
#include "engine/gfx/texture.h"

namespace tessera::art {

namespace {

constexpr int kSize = 128;

// Coverage of a shape given by a signed distance (negative inside), in pixels.
float coverage(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// White, with the shape's coverage at each pixel centre as alpha. Written as bytes: the art is
// drawn while a screen is built, the first one at start.
template <typename Alpha>
engine::Sprite make(int w, int h, const Alpha& alpha) {
  auto t = std::make_shared<engine::Texture>(w, h);
  t->set_filter(engine::Filter::Bilinear);
  for (int y = 0; y < h; ++y) {
    uint8_t* p = t->row(y);
    for (int x = 0; x < w; ++x, p += 4) {
      p[0] = p[1] = p[2] = 255;
      p[3] = engine::to_byte(alpha(x + 0.5f, y + 0.5f));
    }
  }
  t->apply();
  return engine::Sprite::whole(t);
}

// std::hypot, which is slow, skipped where one side is 0 and it is exactly the other's size:
// along a card's straight edges and inside it, most of its pixels.
float length(float dx, float dy) {
  if (dx == 0) return std::abs(dy);
  if (dy == 0) return std::abs(dx);
  return std::hypot(dx, dy);
}

float radius(float x, float y) {
  const float c = kSize / 2.0f;
  return std::hypot(x - c, y - c);
}

}  // namespace

engine::Sprite disc() {
  static const engine::Sprite s = make(
      kSize, kSize, [](float x, float y) { return coverage(radius(x, y) - (kSize / 2.0f - 1)); });
  return s;
}

engine::Sprite shadow() {
  static const engine::Sprite s = make(kSize, kSize, [](float x, float y) {
    const float r = radius(x, y) / (kSize / 2.0f);
    const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
    return a * a;
  });
  return s;
}

engine::Sprite ring() {
  static const engine::Sprite s = make(kSize, kSize, [](float x, float y) {
    const float r = radius(x, y);
    const float outer = kSize / 2.0f - 1, inner = outer - kSize / 10.0f;
    return std::min(coverage(r - outer), coverage(inner - r));
  });
  return s;
}

engine::Sprite pill() {
  static const engine::Sprite s = make(kSize * 4, kSize / 4, [](float x, float y) {
    const float h = kSize / 4.0f, r = h / 2;
    const float cx = std::clamp(x, r, kSize * 4 - r);
    return coverage(std::hypot(x - cx, y - r) - (r - 1));
  });
  return s;
}

static engine::Sprite drawCard(engine::Vec2 size, float cornerRadius) {
  // A quarter of the reference size is sharp enough on any window, and keeps the corners round
  // because the texture has the element's own aspect.
  constexpr float kTexelsPerUnit = 0.25f;
  const int w = std::max(4, static_cast<int>(size.x * kTexelsPerUnit));
  const int h = std::max(4, static_cast<int>(size.y * kTexelsPerUnit));
  const float r = std::min({cornerRadius * kTexelsPerUnit, w / 2.0f, h / 2.0f});
  return make(w, h, [w, h, r](float x, float y) {
    const float cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
    return coverage(length(x - cx, y - cy) - (r - 0.5f));
  });
}

engine::Sprite card(engine::Vec2 size, float cornerRadius) {
  // Screens ask for the same few cards each time they are built: draw each once.
  static std::map<std::tuple<float, float, float>, engine::Sprite> made;
  const auto key = std::tuple{size.x, size.y, cornerRadius};
  if (auto it = made.find(key); it != made.end()) return it->second;
  return made[key] = drawCard(size, cornerRadius);
}

}  // namespace tessera::art
