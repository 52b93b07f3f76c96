// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/core/math.h"

namespace engine {

// An orthographic camera looking along +z.
//
// Screen points are window pixels with the origin at the BOTTOM-LEFT and y up (a backend whose
// events count y from the top flips them). Viewport points are 0..1 across the camera's
// viewport. For z, screen and viewport points carry the distance in front of the camera:
// screen_to_world gives world z = position.z + z (so screen z 0 is the camera's own z), and
// world_to_screen gives z = world z - position.z. screen_to_viewport keeps z as it is.
struct Camera {
  float orthographic_size = 5;  // half the view height, in world units
  Vec3 position;
  Vec2 screen_size{1080, 1920};  // pixels
  Rect viewport{0, 0, 1, 1};     // part of the screen the camera draws into, 0..1 each way

  // Width over height of the viewport in pixels.
  float aspect() const;
  // Half the view width, in world units.
  float half_width() const { return orthographic_size * aspect(); }

  Vec3 screen_to_viewport(Vec3 screen) const;
  Vec3 viewport_to_screen(Vec3 viewport) const;
  Vec3 viewport_to_world(Vec3 viewport) const;
  Vec3 world_to_viewport(Vec3 world) const;
  Vec3 screen_to_world(Vec3 screen) const { return viewport_to_world(screen_to_viewport(screen)); }
  Vec3 world_to_screen(Vec3 world) const { return viewport_to_screen(world_to_viewport(world)); }
};

}  // namespace engine
