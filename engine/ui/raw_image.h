// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/gfx/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

// A texture shown directly, such as a camera feed; uv_rect picks the part of it (0..1 from
// the texture's bottom-left) that fills the element.
class RawImage final : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  Rect uv_rect{0, 0, 1, 1};
  // Past the right edge the texture starts again from its left edge, so a uv_rect moved
  // sideways scrolls an endless strip.
  bool repeat_x = false;
};

}  // namespace engine
