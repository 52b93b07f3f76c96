// SPDX-License-Identifier: Apache-2.0
#include "app/capture/board_palette.h"

#include <algorithm>
#include <limits>

#include <cmath>

namespace tessera {
namespace {

// Reduces weighted colour groups to a short list of distinct colours on the board's grid of
// tenths. boardPalette goes from the heaviest group to the lightest, picks the closest free grid
// colour for each, and drops that choice if it resembles one already kept. Distances use the Lab
// values that labOf takes from a table built on first use and shared afterwards.
constexpr int kLevels = 11;

// Reads the channels as digits in base 11: {1, 2, 3} gives (1 * 11 + 2) * 11 + 3 = 146. The
// largest index is 1330, the table's last entry.
int indexOf(BoardColour c) {
  return (c.tenths[0] * kLevels + c.tenths[1]) * kLevels + c.tenths[2];
}

// CIELAB of every board colour, made once.
const std::vector<engine::Lab>& boardLabs() {
  static const std::vector<engine::Lab> labs = [] {
    std::vector<engine::Lab> out(kLevels * kLevels * kLevels);
    for (uint8_t r = 0; r < kLevels; ++r)
      for (uint8_t g = 0; g < kLevels; ++g)
        for (uint8_t b = 0; b < kLevels; ++b) {
          const BoardColour c{{r, g, b}};
          const auto bytes = bytesOf(c);
          out[std::size_t(indexOf(c))] = engine::lab_of_bytes(bytes[0], bytes[1], bytes[2]);
        }
    return out;
  }();
  return labs;
}

uint8_t tenthOf(float channel) {
  // 0.26 becomes 3; the clamp keeps a channel outside 0..1 on the grid.
  return uint8_t(std::clamp(int(std::lround(channel * 10)), 0, kLevels - 1));
}

}  // namespace

std::array<uint8_t, 3> bytesOf(BoardColour c) {
  std::array<uint8_t, 3> out{};
  for (std::size_t i = 0; i < 3; ++i) out[i] = engine::to_byte(float(c.tenths[i]) / 10.0f);
  return out;
}

engine::Lab labOf(BoardColour c) {
  return boardLabs()[std::size_t(indexOf(c))];
}

std::vector<BoardColour> boardPalette(const std::vector<WeightedColour>& groups,
                                      float mergeDistance) {
  std::vector<BoardColour> kept;
  std::vector<engine::Lab> keptLabs;
  std::vector<WeightedColour> order = groups;
  // Stable, so groups of equal weight keep the caller's order and the same input gives the same
  // palette.
  std::stable_sort(
      order.begin(), order.end(),
      [](const WeightedColour& x, const WeightedColour& y) { return x.weight > y.weight; });
  for (const WeightedColour& g : order) {
    const uint8_t centre[3] = {tenthOf(g.rgb[0]), tenthOf(g.rgb[1]), tenthOf(g.rgb[2])};
    float best = std::numeric_limits<float>::max();
    BoardColour choice;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dg = -1; dg <= 1; ++dg)
        for (int db = -1; db <= 1; ++db) {
          const int t[3] = {centre[0] + dr, centre[1] + dg, centre[2] + db};
          // At the grid's edge fewer than 27 remain: around {0, 5, 10} there are 2 * 3 * 2 = 12.
          if (std::any_of(t, t + 3, [](int v) { return v < 0 || v >= kLevels; })) continue;
          const BoardColour c{{uint8_t(t[0]), uint8_t(t[1]), uint8_t(t[2])}};
          if (std::find(kept.begin(), kept.end(), c) != kept.end()) continue;
          const float d = engine::delta_e_2000(g.lab, labOf(c));
          if (d < best) best = d, choice = c;
        }
    if (best == std::numeric_limits<float>::max()) continue;  // all 27 taken: it joins them
    const engine::Lab lab = labOf(choice);
    // Compares the chosen grid colour, not the group's mean, since rounding can bring two distinct
    // means closer together.
    const bool alike = std::any_of(keptLabs.begin(), keptLabs.end(), [&](const engine::Lab& k) {
      return engine::delta_e_2000(k, lab) < mergeDistance;
    });
    if (alike) continue;  // its pixels go to the nearest kept colour
    kept.push_back(choice);
    keptLabs.push_back(lab);
  }
  return kept;
}

}  // namespace tessera
