// SPDX-License-Identifier: Apache-2.0
#include "app/board/look_alike.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace tessera {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado et al. (2009), severity 1.0, on linear RGB.
constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                {0.280085f, 0.672501f, 0.047413f},
                                {-0.011820f, 0.042940f, 0.968881f}}};
// The rows of this matrix and the next sum to 1 within rounding, so greys come out practically
// unchanged.
constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                              {0.114503f, 0.786281f, 0.099216f},
                              {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kTritanopia{{{1.255528f, -0.076749f, -0.178779f},
                              {-0.078411f, 0.930809f, 0.147602f},
                              {0.004733f, 0.691367f, 0.303900f}}};

// NaN is caught first because std::clamp would let it through.
float clamp01(float v) {
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
// The sRGB decoding curve; toEncoded() is its inverse.
float toLinear(float v) {
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
float toEncoded(float v) {
  return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

// The matrices apply to linear light, hence the decoding before and encoding after. Their results
// can leave the range, so they are clamped again: pure green under kProtanopia gives a red of
// 1.05, cut to 1. Alpha is dropped and becomes 1.
engine::Color simulate(engine::Color c, const Matrix& m) {
  const std::array<float, 3> in{toLinear(clamp01(c.r)), toLinear(clamp01(c.g)),
                                toLinear(clamp01(c.b))};
  std::array<float, 3> out{};
  for (std::size_t i = 0; i < 3; ++i)
    out[i] = toEncoded(clamp01(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2]));
  return {out[0], out[1], out[2], 1};
}

}  // namespace

engine::Lab labAsSeen(engine::Color c, Vision vision) {
  switch (vision) {
    case Vision::Deuteranopia:
      return engine::lab_of(simulate(c, kDeuteranopia));
    case Vision::Protanopia:
      return engine::lab_of(simulate(c, kProtanopia));
    case Vision::Tritanopia:
      return engine::lab_of(simulate(c, kTritanopia));
    case Vision::Typical:
      break;
  }
  return engine::lab_of(c);
}

// Gives for each colour the index of its closest look-alike, or -1. A pair's distance is the
// smallest over all views, so looking alike in one is enough. The result need not be mutual: if 0
// and 1 are 3 apart, 1 and 2 are 2 apart, 0 and 2 are farther and the threshold is above 3, it is
// {1, 2, 1}.
std::vector<int> lookAlikes(const std::vector<engine::Color>& palette) {
  const std::size_t n = palette.size();
  constexpr std::size_t kViews = std::size(kVisions);
  std::vector<std::array<engine::Lab, kViews>> seen(n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t v = 0; v < kViews; ++v) seen[i][v] = labAsSeen(palette[i], kVisions[v]);
  // Pairs farther than ten thresholds apart in CIELAB skip the costly formula: no pair that
  // alike in CIEDE2000 is that far (the tests check it over many random pairs).
  constexpr float kFar2 = 100 * kLookAlikeDeltaE * kLookAlikeDeltaE;
  std::vector<int> alike(n, -1);
  // Starting at the threshold with strict comparisons below means a pair exactly that far apart is
  // not alike, and on a tie the partner found first stays.
  std::vector<float> best(n, kLookAlikeDeltaE);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      float d = kLookAlikeDeltaE;
      for (std::size_t v = 0; v < kViews; ++v)
        if (engine::lab_distance2(seen[i][v], seen[j][v]) < kFar2)
          d = std::min(d, engine::delta_e_2000(seen[i][v], seen[j][v]));
      if (d < best[i]) best[i] = d, alike[i] = static_cast<int>(j);
      if (d < best[j]) best[j] = d, alike[j] = static_cast<int>(i);
    }
  return alike;
}

}  // namespace tessera
