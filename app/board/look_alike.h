// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <vector>

#include "engine/gfx/color.h"
#include "engine/gfx/lab_color.h"

// Palette colours that are hard to tell apart, as people with typical colour vision and with
// each of the three dichromacies see them.
namespace tessera {

// How a colour is seen. The dichromacies are simulated with the matrices of Machado, Oliveira
// and Fernandes (2009) at severity 1, applied to linear sRGB.
enum class Vision { Typical, Deuteranopia, Protanopia, Tritanopia };
inline constexpr Vision kVisions[] = {Vision::Typical, Vision::Deuteranopia, Vision::Protanopia,
                                      Vision::Tritanopia};

// Colour `c` (sRGB, alpha ignored) as seen with `vision`, in CIELAB.
engine::Lab labAsSeen(engine::Color c, Vision vision);

// Two colours look alike below this CIEDE2000 difference: palette shades one step apart (a
// tenth of a channel) in the darker or more saturated colours, where they are hard to tell
// apart on a small button.
inline constexpr float kLookAlikeDeltaE = 5.0f;

// For each palette colour, the palette number of the colour it looks most alike under any of
// the visions, when that is below kLookAlikeDeltaE; -1 for none.
std::vector<int> lookAlikes(const std::vector<engine::Color>& palette);

}  // namespace tessera
