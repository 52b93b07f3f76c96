// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <string>

// The preview's colour slider: its stops, its labels and the count it starts on.
namespace tessera {

// The slider's stops from left to right; 0 keeps every colour.
inline constexpr std::array<int, 7> kColourChoices = {0, 48, 32, 24, 16, 12, 8};

// The stop nearest to slider value `value` (0..1) and the slider value of a stop.
int colourStopAt(float value);
float colourStopValue(int stop);
// The stop that holds `count`; the nearest one for a count that is not on the slider.
int colourStopOf(int count);
// "all" for 0, else the count in decimal.
std::string colourLabel(int count);

// The count a picture of side `pictureSize` starts with: few enough to paint, more for a
// larger picture (16 at 50 x 50, 24 at 75 x 75, 32 at 100 x 100).
int defaultColourCount(int pictureSize);

}  // namespace tessera
