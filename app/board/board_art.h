// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <memory>

#include "engine/gfx/sprite.h"

namespace tessera::art {

// Shapes drawn once in code for the board's look: anti-aliased so they scale cleanly.
engine::Sprite disc();    // a white disc
engine::Sprite shadow();  // a soft round shadow, darkest in the middle
engine::Sprite ring();    // a white ring, a tenth of its size thick
engine::Sprite pill();    // a white rounded bar, ends as round as the bar is high
// A white rectangle of `size` reference units with rounded corners, drawn once per size.
engine::Sprite card(engine::Vec2 size, float cornerRadius = 48);

}  // namespace tessera::art
