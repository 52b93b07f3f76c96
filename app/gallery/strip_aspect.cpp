// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/strip_aspect.h"

#include "engine/scene/object.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

namespace tessera {

// Sets how much of the texture the strip shows across, again each frame, so that it follows
// changes of size.
void StripAspect::update() {
  auto* image = object().get<engine::RawImage>();
  const auto* rect = object().get<engine::RectTransform>();
  if (!image || !rect || !image->texture || image->texture->empty()) return;
  const engine::Vec2 size = rect->size();
  if (size.x <= 0 || size.y <= 0) return;
  const float texels = float(image->texture->width()) / float(image->texture->height());
  // A 1200 x 300 element with a 2:1 texture gives 4 / 2, so the texture repeats twice across.
  image->uv_rect.w = size.x / size.y / texels;
}

}  // namespace tessera
