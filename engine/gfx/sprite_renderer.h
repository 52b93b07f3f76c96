// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/gfx/color.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"

namespace engine {

// Draws a sprite at its object's world position and scale, tinted by `color` (alpha included).
// Renderers with a higher sorting order draw above lower ones; equal orders draw in tree order,
// later objects above earlier ones.
class SpriteRenderer final : public Component {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite s, int order = 0) : sprite(std::move(s)), sorting_order(order) {}

  std::optional<Sprite> sprite;
  Color color = Color::white();
  int sorting_order = 0;

  // World rectangle covered by the sprite, or an empty rectangle at the object's position
  // when there is no sprite.
  Rect bounds() const;
};

}  // namespace engine
