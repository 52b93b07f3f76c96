// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/gfx/camera.h"
#include "engine/gfx/color.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;

// Puts a camera in a screen. The backend draws the world through the main camera, the first
// live one in tree order, and keeps its screen size equal to the window's.
class CameraComponent : public Component {
 public:
  CameraComponent() = default;
  explicit CameraComponent(float orthographic_size, Color clear = Color::white())
      : background(clear) {
    camera.orthographic_size = orthographic_size;
  }

  Camera camera;
  // What the view shows where nothing is drawn.
  Color background = Color::white();
};

// The main camera of the scene, or nullptr when no screen object has a live one.
CameraComponent* main_camera(Scene& scene);

}  // namespace engine
