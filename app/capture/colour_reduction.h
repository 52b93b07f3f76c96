// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/gfx/texture.h"

// Reducing a photo to a few colours that can be painted: grouped in CIELAB, each group one of
// the colours the board paints (channels in tenths), and no two of them alike.
namespace tessera {

// Kept colours are at least this far apart (CIEDE2000): closer ones would be hard to tell
// apart on the palette, so they become one.
inline constexpr float kMergeDistance = 3.0f;

// Reduces `picture` (RGBA32 or RGB24) to at most `count` colours: a median cut and k-means
// in CIELAB, each group's colour the nearest board colour, groups closer than kMergeDistance
// merged, and every pixel the kept colour it looks nearest to (CIEDE2000). Every colour of
// the result is exactly a board colour, so the board finds as many palette colours as the
// result holds. Alpha is kept. A count of 0 or less leaves the picture as it is.
void reduceColours(engine::Texture& picture, int count);

}  // namespace tessera
