// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

// Limits an image's fill amount and fits its sprite into a rectangle.
void Image::set_fill_amount(float amount) {
  fill_amount_ = amount > 0 ? std::min(amount, 1.0f) : 0.0f;
}

Rect Image::draw_rect(Rect r) const {
  if (!preserve_aspect || !sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0 || r.w <= 0 ||
      r.h <= 0)
    return r;
  const float aspect = sprite->rect.w / sprite->rect.h;
  // Rectangle wider than the sprite: a square sprite in 200 by 100 is drawn 100 wide, moved right
  // by 50.
  if (r.w / r.h > aspect) {
    const float w = r.h * aspect;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
  }
  const float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

}  // namespace engine
