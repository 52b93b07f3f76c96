// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/gfx/color.h"
#include "engine/gfx/sprite.h"

namespace tessera::art {

// A soft white ring whose hole, a little wider than the middle half of the sprite, keeps
// what it circles in the clear; tinted by its renderer.
engine::Sprite softRing();

// A round marker with a point toward `radians` (0 to the right, counter-clockwise), in
// `fill` with a white border: the disc is centred in the sprite, the point reaches its edge.
engine::Sprite pointer(float radians, engine::Color fill);

}  // namespace tessera::art
