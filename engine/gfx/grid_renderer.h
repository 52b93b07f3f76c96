// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/gfx/color.h"
#include "engine/gfx/texture.h"
#include "engine/scene/component.h"

namespace engine {

// A unit quad centred on its object, stretched by the object's world scale, showing `tile`
// repeated `tiling.x` times across and `tiling.y` times up. With the object scaled to (w, h)
// and tiling (w, h), one tile covers one world unit.
class GridRenderer final : public Component {
 public:
  GridRenderer() = default;
  explicit GridRenderer(std::shared_ptr<Texture> t, int order = 0)
      : tile(std::move(t)), sorting_order(order) {}

  std::shared_ptr<Texture> tile;
  Vec2 tiling{1, 1};
  Color color = Color::white();
  int sorting_order = 0;

  // World rectangle of the quad.
  Rect bounds() const;
};

// A tile texture for a cell grid: transparent inside, with a `line`-pixel border of `color`
// on every side, so neighbouring tiles share a line of twice that width.
std::shared_ptr<Texture> make_grid_tile(int size, int line, Color color);

}  // namespace engine
