#pragma once

#include <array>
#include <string>

#include "engine/gfx/texture.h"

// The colour slider of the preview: a photo keeps every sampled colour (several hundred once
// the board rounds them to tenths), or is reduced to a few on accept, before it is saved.
namespace tessera {

// The slider's stops from left to right; 0 keeps every colour.
inline constexpr std::array<int, 7> kColourChoices = {0, 48, 32, 24, 16, 12, 8};

// The stop nearest to slider value `value` (0..1) and the slider value of a stop.
int colourStopAt(float value);
float colourStopValue(int stop);
// "all" for 0, else the count in decimal.
std::string colourLabel(int count);

// Reduces `picture` (RGBA32 or RGB24) to exactly `count` colours by median cut, when it has at
// least that many; a picture with fewer keeps the ones it has. The work is done in the board's
// colours (channels rounded to tenths), and every colour of the result is one of the picture's
// own rounded colours, so the board finds exactly as many palette colours as asked. Alpha is
// kept. A count of 0 or less leaves the picture as it is.
void reduceColours(engine::Texture& picture, int count);

}  // namespace tessera
