#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine::script {

// A user action as a window delivers it: positions are window pixels from the TOP-left, y down,
// the way window systems and tools such as xdotool count them. Backends translate their own
// events into these, and scripts produce them, so both feed the engine the same way.
struct InputEvent {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    TouchDown,
    TouchMove,
    TouchUp,
    Wheel,
    Back
  };
  Kind kind = Kind::PointerMove;
  Vec2 position;       // pointer and touch events
  int64_t finger = 0;  // touch events: stable id for the life of the touch
  float wheel = 0;     // Wheel: signed notches, positive away from the user
};

}  // namespace engine::script
