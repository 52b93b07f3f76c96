// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/gfx/sprite.h"

namespace tessera::art {

// A white card with rounded corners and a soft shadow below it, for square cells; the shadow
// takes a narrow margin of the sprite, widest at the bottom.
engine::Sprite shadowedCard();
// A thin rounded outline along the edge of shadowedCard's card.
engine::Sprite cardOutline();

}  // namespace tessera::art
