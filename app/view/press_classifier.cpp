// SPDX-License-Identifier: Apache-2.0
#include "app/view/press_classifier.h"

#include <cmath>

#include "app/view/camera_handler.h"

namespace tessera {

PressStep classifyPress(MouseGesture& gesture, float& time, engine::Vec3& initialMousePosition,
                        const engine::Input& input, const engine::Camera& camera, float dt) {
  PressStep step;
  const engine::Vec2 m = input.mouse_position();
  const engine::Vec3 here{m.x, m.y, 0};
  if (input.mouse_held(0) && input.touch_count() != 2) {
    if (gesture == MouseGesture::consectiveColoring) {
      step.paint = true;
    } else if (gesture == MouseGesture::nothing) {
      if (input.mouse_down(0)) {
        initialMousePosition = here;
      } else {
        // The still test measures from the press, so a slow drift still turns it into a pan.
        // Differences convert with the viewport's size only, not its origin.
        const engine::Vec3 d = camera.screen_to_viewport(initialMousePosition - here) -
                               camera.screen_to_viewport({0, 0, 0});
        if (std::abs(d.x) < CameraHandler::kStillThreshold &&
            std::abs(d.y) < CameraHandler::kStillThreshold) {
          time += dt;
          // Frame steps such as 0.01 s do not add up exactly in floats; allow for that.
          if (time + 1e-5f >= CameraHandler::kHoldTime) {
            gesture = MouseGesture::consectiveColoring;
            step.showBrush = true;
          }
        } else {
          gesture = MouseGesture::gesture;
        }
      }
    }
  }
  if (input.mouse_up(0)) {
    if (gesture == MouseGesture::nothing) step.paint = step.tap = true;
    step.hideBrush = true;
    gesture = MouseGesture::nothing;
    time = 0;
  }
  return step;
}

}  // namespace tessera
