// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>

#include "app/capture/camera_square.h"
#include "engine/gfx/color.h"
#include "engine/gfx/texture.h"

// Turning a camera square into a P x P picture: one sample at the centre of every cell, no
// averaging, and the grey the screen shows.
namespace tessera {

// The picture side for slider value t (clamped to 0..1): minSize + (maxSize - minSize) * t in
// floating point, truncated toward zero.
int32_t pictureSizeFor(int32_t minSize, int32_t maxSize, float t);

// The square column (or row) that picture column (or row) i samples: floor(c * 0.5 + c * i)
// with c = S / P, the centre of the cell; kept inside the square whatever the rounding.
int sampleIndex(int i, int squareSize, int pictureSize);

// ITU-R BT.601 luma of a colour: 0.299 red + 0.587 green + 0.114 blue.
float luma(engine::Color c);
// The same for 8-bit channels, stored as a texture stores it (round(luma * 255)).
uint8_t greyByte(uint8_t r, uint8_t g, uint8_t b);

// `display` becomes the P x P grey picture of the square (RGB24, opaque); its format and size
// are set if they differ. An empty square leaves it untouched.
void drawGrey(const CameraSquare& square, int pictureSize, engine::Texture& display);
// `picture` becomes the P x P colour picture of the square (RGBA32), every sample unchanged.
void drawColour(const CameraSquare& square, int pictureSize, engine::Texture& picture);
// `grey` becomes the grey picture of `colour` at its size (RGB24), as drawGrey would show it.
void drawGreyOf(const engine::Texture& colour, engine::Texture& grey);

}  // namespace tessera
