// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

// One thing the user did, as a backend or a script reports it. Positions are window pixels,
// origin at the bottom-left, y up. Feeding the same events frame by frame replays a run.
struct InputEvent {
  enum class Kind {
    Press,        // mouse button `id` went down at `position`
    Move,         // the mouse moved to `position`
    Release,      // mouse button `id` went up at `position`
    TouchBegin,   // finger `id` touched at `position`
    TouchMove,    // finger `id` moved to `position`
    TouchEnd,     // finger `id` lifted at `position`
    TouchCancel,  // the system took finger `id` away
    Wheel,        // the wheel turned by `amount` notches, positive away from the user
    Back,         // the back key (Escape, the mouse's back button)
    Drop,         // a file was dropped on the window; `text` is its path
    Key,          // key `id` (an engine::Key) went down; `amount` 1 when the keyboard repeats it
  };

  Kind kind = Kind::Move;
  int id = 0;
  Vec2 position{};
  float amount = 0;
  std::string text{};
};

}  // namespace engine
