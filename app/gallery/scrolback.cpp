// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/scrolback.h"

#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/raw_image.h"

namespace tessera {

void Scrolback::update() {
  auto* image = object().get<engine::RawImage>();
  if (!image) return;
  // Kept within 0..1, so the offset never grows until floats lose the small steps.
  const float x = image->uv_rect.x + engine().clock().delta() * kSpeed;
  image->uv_rect.x = x - std::floor(x);
  engine().keep_awake();  // the background drifts on
}

}  // namespace tessera
