// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/sprite_renderer.h"

#include "engine/scene/object.h"

namespace engine {

// Finds the world rectangle from the object's placement, leaving pivot and mirroring to the sprite
// itself.
Rect SpriteRenderer::bounds() const {
  const Vec3 p = object().position();
  if (!sprite) return {p.x, p.y, 0, 0};
  return sprite->bounds(p, object().world_scale());
}

}  // namespace engine
