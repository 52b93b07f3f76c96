// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "app/view/mouse_gesture.h"
#include "engine/core/math.h"
#include "engine/gfx/camera.h"
#include "engine/input/input.h"

namespace tessera {

// What the board does in a frame after classifying the primary pointer.
struct PressStep {
  bool paint = false;      // paint the cell under the pointer (a tap, or hold to paint)
  bool tap = false;        // the paint is a tap's, at its release
  bool showBrush = false;  // hold to paint has begun
  bool hideBrush = false;  // the press has ended
};

// The board's per-frame classification of the primary pointer (mouse button 0 or the first
// touch). A press that stays within kStillThreshold of the view on both axes for kHoldTime
// becomes hold to paint; one that moves further becomes a gesture; one released while still
// unclassified is a tap. `time` and `initialMousePosition` are the board's own fields; the
// caller skips this while a UI control is selected.
PressStep classifyPress(MouseGesture& gesture, float& time, engine::Vec3& initialMousePosition,
                        const engine::Input& input, const engine::Camera& camera, float dt);

}  // namespace tessera
