// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/grid_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"

namespace engine {

// Derives the quad's rectangle from its object's position and the size of its world scale, so a
// mirrored object still gets a positive width and height, and paints the bordered tile such a quad
// can repeat.
Rect GridRenderer::bounds() const {
  const Vec3 p = object().position();
  const Vec3 s = object().world_scale();
  const float w = std::abs(s.x), h = std::abs(s.y);
  return {p.x - w / 2, p.y - h / 2, w, h};
}

std::shared_ptr<Texture> make_grid_tile(int size, int line, Color color) {
  size = std::max(size, 1);
  line = std::clamp(line, 0, size);
  auto t = std::make_shared<Texture>(size, size, PixelFormat::RGBA32);
  t->set_filter(Filter::Point);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (x < line || y < line || x >= size - line || y >= size - line) t->set_pixel(x, y, color);
  t->apply();
  return t;
}

}  // namespace engine
