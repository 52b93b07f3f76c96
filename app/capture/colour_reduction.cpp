// SPDX-License-Identifier: Apache-2.0
#include "app/capture/colour_reduction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "app/capture/board_palette.h"
#include "app/capture/lab_clusters.h"

namespace tessera {
namespace {

constexpr std::size_t kShortlist = 3;  // nearest in CIELAB, then judged by CIEDE2000

uint32_t keyOf(const uint8_t* p) {
  return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

// The picture's distinct colours, with how many pixels have each, in key order, and which of
// them each pixel has.
struct Histogram {
  std::vector<uint32_t> keys;
  std::vector<WeightedColour> colours;
  std::vector<uint32_t> colourOf;  // per pixel
};

Histogram histogramOf(const uint8_t* data, std::size_t pixels, std::size_t bpp) {
  // Key and pixel index in one number: sorting brings each colour's pixels together.
  std::vector<uint64_t> all(pixels);
  for (std::size_t k = 0; k < pixels; ++k) all[k] = uint64_t(keyOf(data + k * bpp)) << 32 | k;
  std::sort(all.begin(), all.end());
  Histogram h;
  h.colourOf.resize(pixels);
  for (std::size_t k = 0; k < pixels;) {
    const auto key = uint32_t(all[k] >> 32);
    std::size_t end = k;
    for (; end < pixels && uint32_t(all[end] >> 32) == key; ++end)
      h.colourOf[std::size_t(uint32_t(all[end]))] = uint32_t(h.keys.size());
    const auto r = uint8_t(key >> 16), g = uint8_t(key >> 8), b = uint8_t(key);
    h.keys.push_back(key);
    h.colours.push_back({engine::lab_of_bytes(r, g, b),
                         {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f},
                         double(end - k)});
    k = end;
  }
  return h;
}

// The colours merged into bins of 5 bits a channel, each the weighted mean of its members:
// what the groups are cut from, a few thousand at most however varied the photo.
std::vector<WeightedColour> binned(const Histogram& h) {
  std::vector<int> binOf(1 << 15, -1);
  std::vector<WeightedColour> bins;
  for (std::size_t i = 0; i < h.keys.size(); ++i) {
    const uint32_t key = h.keys[i];
    const auto bin = std::size_t((key >> 9 & 0x7C00) | (key >> 6 & 0x3E0) | (key >> 3 & 0x1F));
    if (binOf[bin] < 0) {
      binOf[bin] = int(bins.size());
      bins.emplace_back();
    }
    WeightedColour& b = bins[std::size_t(binOf[bin])];
    const WeightedColour& c = h.colours[i];
    const double w = b.weight + c.weight, f = c.weight / w;
    b.lab = {float(b.lab.l + (c.lab.l - b.lab.l) * f), float(b.lab.a + (c.lab.a - b.lab.a) * f),
             float(b.lab.b + (c.lab.b - b.lab.b) * f)};
    for (std::size_t k = 0; k < 3; ++k) b.rgb[k] = float(b.rgb[k] + (c.rgb[k] - b.rgb[k]) * f);
    b.weight = w;
  }
  return bins;
}

// The entry of the palette that `lab` looks nearest to: the few nearest in CIELAB, then the
// one of them with the smallest CIEDE2000.
int nearestByEye(const std::vector<engine::Lab>& palette, engine::Lab lab) {
  std::array<std::pair<float, int>, kShortlist> near;
  near.fill({std::numeric_limits<float>::max(), -1});
  for (std::size_t p = 0; p < palette.size(); ++p) {
    const float d = engine::lab_distance2(palette[p], lab);
    if (d >= near.back().first) continue;
    std::size_t at = kShortlist - 1;
    for (; at > 0 && near[at - 1].first > d; --at) near[at] = near[at - 1];
    near[at] = {d, int(p)};
  }
  int best = near[0].second;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& [d, p] : near) {
    if (p < 0) break;
    const float e = engine::delta_e_2000(palette[std::size_t(p)], lab);
    if (e < bestDistance) bestDistance = e, best = p;
  }
  return best;
}

}  // namespace

void reduceColours(engine::Texture& picture, int count) {
  if (count <= 0 || picture.empty()) return;
  const auto bpp = static_cast<std::size_t>(picture.bytes_per_pixel());
  const std::size_t pixels = static_cast<std::size_t>(picture.width()) * picture.height();
  uint8_t* data = picture.data();

  const Histogram h = histogramOf(data, pixels, bpp);
  const std::vector<BoardColour> palette =
      boardPalette(clusterColours(binned(h), count), kMergeDistance);
  if (palette.empty()) return;
  std::vector<engine::Lab> labs;
  for (const BoardColour& c : palette) labs.push_back(labOf(c));

  std::vector<std::array<uint8_t, 3>> mapped(h.keys.size());
  for (std::size_t i = 0; i < h.keys.size(); ++i)
    mapped[i] = bytesOf(palette[std::size_t(nearestByEye(labs, h.colours[i].lab))]);
  for (std::size_t k = 0; k < pixels; ++k) {
    uint8_t* p = data + k * bpp;
    const auto& c = mapped[h.colourOf[k]];
    p[0] = c[0], p[1] = c[1], p[2] = c[2];
  }
}

}  // namespace tessera
