// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {

void Canvas::set_window_size(Vec2 pixels) {
  const Vec2 was = size();
  window_ = pixels.x > 0 && pixels.y > 0 ? pixels : kReference;
  scale_ = std::min(window_.x / kReference.x, window_.y / kReference.y);
  if (size() != was) {
    stamp_ = next_layout_stamp();
    note_transform_change();  // the elements on it lay out anew
  }
  apply();
}

void Canvas::on_enable() {
  note_transform_change();  // elements already below now lay out against this canvas
  const Scene* scene = object().scene();
  if (Engine* e = scene ? scene->engine() : nullptr)
    set_window_size(e->ui().window_size());
  else
    apply();
}

void Canvas::apply() {
  const float z = object().local_position().z;
  object().set_local_position({0, 0, z});
  object().set_local_scale({scale_, scale_, 1});
}

}  // namespace engine
