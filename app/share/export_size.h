// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/gfx/texture.h"

// The size a picture leaves the app at. One pixel a cell is a speck in a photo viewer, a mail
// or a chat, and a viewer that scales it up blurs the cells; so a saved or shared picture is
// scaled up by a whole number, each cell a square block with hard edges.
namespace tessera::share {

inline constexpr int kExportLongSide = 1024;

// The smallest whole number that brings the longer side to at least kExportLongSide (1 for a
// picture already that large, or an empty one).
int exportScale(int width, int height);

// `picture` with each pixel drawn as a `scale` x `scale` block, nearest neighbour.
engine::Texture scaledUp(const engine::Texture& picture, int scale);

// The picture as it leaves the app: scaledUp by exportScale.
engine::Texture exportPicture(const engine::Texture& picture);

}  // namespace tessera::share
