// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/camera.h"

#include <algorithm>

namespace engine {
namespace {

// Keeps conversions finite while a window is minimised or not yet sized.
float at_least_tiny(float v) {
  // Raises negative values as well as zero, so a divisor keeps its sign.
  return std::max(v, 1e-6f);
}

}  // namespace

float Camera::aspect() const {
  // The default 1080 by 1920 screen gives 0.5625, so a half height of 5 makes a half width of
  // 2.8125.
  return at_least_tiny(viewport.w * screen_size.x) / at_least_tiny(viewport.h * screen_size.y);
}

Vec3 Camera::screen_to_viewport(Vec3 s) const {
  const float w = at_least_tiny(viewport.w * screen_size.x);
  const float h = at_least_tiny(viewport.h * screen_size.y);
  // Takes off the viewport's corner in pixels before scaling. Points outside are not clamped and
  // come out below 0 or above 1.
  return {(s.x - viewport.x * screen_size.x) / w, (s.y - viewport.y * screen_size.y) / h, s.z};
}

Vec3 Camera::viewport_to_screen(Vec3 v) const {
  return {(viewport.x + v.x * viewport.w) * screen_size.x,
          (viewport.y + v.y * viewport.h) * screen_size.y, v.z};
}

Vec3 Camera::viewport_to_world(Vec3 v) const {
  // 0.5 is the centre, where the camera stands, so 0 and 1 fall half a view to either side.
  return {position.x + (v.x - 0.5f) * 2 * half_width(),
          position.y + (v.y - 0.5f) * 2 * orthographic_size, position.z + v.z};
}

Vec3 Camera::world_to_viewport(Vec3 w) const {
  // Undoes viewport_to_world: divides by the full view size, then moves the centre back to 0.5.
  return {(w.x - position.x) / (2 * half_width()) + 0.5f,
          (w.y - position.y) / (2 * at_least_tiny(orthographic_size)) + 0.5f, w.z - position.z};
}

}  // namespace engine
