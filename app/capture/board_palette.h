// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/capture/lab_clusters.h"
#include "engine/gfx/lab_color.h"

// The colours a reduced picture may use: the board paints colours with channels in tenths,
// so each group's colour becomes the nearest such colour, and colours that would look alike
// on the board become one.
namespace tessera {

// A board colour: each channel in tenths (0..10).
struct BoardColour {
  std::array<uint8_t, 3> tenths{};
  friend bool operator==(const BoardColour&, const BoardColour&) = default;
};

// The colour as 8-bit channels, which the board rounds back to the same tenths.
std::array<uint8_t, 3> bytesOf(BoardColour c);
engine::Lab labOf(BoardColour c);

// One board colour for each group, heaviest first: the one nearest to the group's mean by
// CIEDE2000 among the 27 around its rounded channels that no heavier group has taken. A group
// whose colour would lie closer than `mergeDistance` (CIEDE2000) to a kept one joins it
// instead. No two colours of the result are closer than `mergeDistance` nor equal.
std::vector<BoardColour> boardPalette(const std::vector<WeightedColour>& groups,
                                      float mergeDistance);

}  // namespace tessera
