// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <algorithm>
#include <memory>

#include "engine/core/math.h"
#include "engine/gfx/texture.h"

namespace engine {

// A rectangle of a texture drawn in the world. `rect` is in texels from the texture's
// bottom-left; `pivot` is the point of the rectangle (0..1 each way) that sits at the owner's
// position; `pixels_per_unit` texels span one world unit.
struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;
  Vec2 pivot{0.5f, 0.5f};
  float pixels_per_unit = 1;

  // The whole texture, by default centred with one texel per world unit.
  static Sprite whole(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                      float pixels_per_unit = 1) {
    Rect r{0, 0, 0, 0};
    if (texture) r = {0, 0, float(texture->width()), float(texture->height())};
    return {std::move(texture), r, pivot, pixels_per_unit};
  }

  // Size in world units at scale 1.
  Vec2 size() const { return {rect.w / pixels_per_unit, rect.h / pixels_per_unit}; }

  // World-space rectangle covered when drawn at `position` with `scale`. A negative scale
  // mirrors the sprite about its pivot; the rectangle is kept with positive width and height.
  Rect bounds(Vec3 position, Vec3 scale = {1, 1, 1}) const {
    const Vec2 s = size();
    const float w = s.x * scale.x, h = s.y * scale.y;
    const float left = position.x - pivot.x * w, bottom = position.y - pivot.y * h;
    return {std::min(left, left + w), std::min(bottom, bottom + h), std::abs(w), std::abs(h)};
  }
};

}  // namespace engine
