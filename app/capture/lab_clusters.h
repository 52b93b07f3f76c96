// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <vector>

#include "engine/gfx/lab_color.h"

// Grouping a picture's colours into a few in CIELAB: a median cut for the start, then k-means
// rounds, so that each group's mean is the colour its pixels look nearest to.
namespace tessera {

// A colour of the picture (or a group of them): where it lies in CIELAB, its sRGB channels
// (0..1) and how many pixels it stands for.
struct WeightedColour {
  engine::Lab lab;
  std::array<float, 3> rgb{};
  double weight = 0;
};

// At most `count` groups of `colours`, each the weighted mean of its members, none empty,
// heaviest first. Fewer colours than `count` give one group each; a count below 1 gives none.
std::vector<WeightedColour> clusterColours(const std::vector<WeightedColour>& colours, int count);

// The index of the entry of `palette` nearest to `lab` in CIELAB (Euclidean); -1 when empty.
int nearestInLab(const std::vector<engine::Lab>& palette, engine::Lab lab);

}  // namespace tessera
