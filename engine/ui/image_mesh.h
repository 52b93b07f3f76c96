// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Image;

struct UiVertex {
  Vec2 position;  // window pixels
  Vec2 uv;        // 0..1 from the texture's bottom-left
};

// Triangles, three vertices each, covering the visible part of an image drawn over `rect`:
// all of it, or the part its fill amount shows. Without a sprite the uv span the unit square.
std::vector<UiVertex> image_triangles(const Image& image, Rect rect);

}  // namespace engine
