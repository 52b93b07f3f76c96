// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/gfx/sprite.h"

// A camera picture as its card in My pictures shows it: every cell a square block of whole
// pixels (the picture enlarged by a whole factor, so that scaling it to the card keeps the cells
// sharp), and its corners rounded to lie inside the card's rounded corners.
namespace tessera {

// The side the enlarged picture reaches at least, in pixels: larger than a card is on screen.
inline constexpr int kThumbnailSide = 512;
// The corners' radius as a part of the picture's side: the card's corner less the picture's
// inset from the card's edge.
inline constexpr float kThumbnailCorner = 0.11f;

// The thumbnail of `picture`; the same one while the picture's texture and the thumbnail are
// both in use, so rebinding a row makes nothing new (a picture that changes is a new texture:
// the board's thumbnail after painting is). A sprite without a texture is returned as it is.
engine::Sprite cameraThumbnail(const engine::Sprite& picture);

}  // namespace tessera
