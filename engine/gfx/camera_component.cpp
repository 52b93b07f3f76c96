// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/camera_component.h"

#include "engine/scene/scene.h"

namespace engine {
namespace {

// Finds the main camera by a depth-first search, an object's own components before its children.
// An inactive object ends the search of its whole subtree, so active_self() is enough at each
// level.
CameraComponent* first_live(const Object& o) {
  if (!o.active_self()) return nullptr;
  for (const auto& c : o.components())
    if (auto* cam = dynamic_cast<CameraComponent*>(c.get()); cam && cam->enabled()) return cam;
  for (const auto& child : o.children())
    if (auto* cam = first_live(*child)) return cam;
  return nullptr;
}

}  // namespace

CameraComponent* main_camera(Scene& scene) {
  // The screen's own camera wins over one kept across screens.
  if (auto* c = first_live(scene.root())) return c;
  return first_live(scene.persistent_root());
}

}  // namespace engine
