// SPDX-License-Identifier: Apache-2.0
// Palette colours that are hard to tell apart, under typical vision and the simulated
// dichromacies.
#include "app/board/look_alike.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace tessera {
namespace {

using engine::Color;

struct Case {
  const char* what;
  std::vector<Color> palette;
  std::vector<int> alike;
};

TEST(LookAlikes, MarksTheClosestPairUnderAnyVision) {
  const Color red{1, 0, 0, 1}, green{0, 0.6f, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
  const Case cases[] = {
      {"empty palette", {}, {}},
      {"one colour", {red}, {-1}},
      {"distinct colours", {red, green, blue, white}, {-1, -1, -1, -1}},
      // two blues a tenth apart look alike to everyone
      {"close blues", {red, {0.2f, 0.2f, 0.5f, 1}, green, {0.2f, 0.2f, 0.6f, 1}}, {-1, 3, -1, 1}},
      {"the same colour twice", {white, red, white}, {2, -1, 0}},
      // far apart with typical vision (dE 39), 2.6 with deuteranopia
      {"close under deuteranopia only",
       {{0.8f, 0.3f, 0.3f, 1}, blue, {0.5f, 0.5f, 0.3f, 1}},
       {2, -1, 0}},
      // 5.5 with typical vision, 3.7 with protanopia
      {"close under protanopia only", {{0.5f, 0.2f, 0.2f, 1}, {0.6f, 0.2f, 0.2f, 1}}, {1, 0}},
      // 18 with typical vision, 4.8 with tritanopia
      {"close under tritanopia only", {{1, 0.5f, 0.8f, 1}, {1, 0.6f, 0.6f, 1}}, {1, 0}},
      // greys a tenth apart: dark ones differ more (8) than light ones (5.9), neither alike
      {"grey steps", {{0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.2f, 1}}, {-1, -1}},
      // the middle blue is alike to both neighbours and keeps the closer one
      {"a chain keeps the closest",
       {{0.2f, 0.2f, 0.5f, 1}, {0.2f, 0.2f, 0.6f, 1}, {0.2f, 0.2f, 0.62f, 1}},
       {1, 2, 1}},
      {"alpha plays no part", {{1, 1, 1, 1}, {1, 1, 1, 0.5f}}, {1, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(lookAlikes(c.palette), c.alike) << c.what;
}

TEST(LookAlikes, TheSimulationsKeepGreysAndConfuseTheirOwnAxis) {
  // A grey is seen as itself with every vision (the matrices' rows sum to one).
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  for (Vision v : kVisions)
    EXPECT_LT(engine::delta_e_2000(labAsSeen(grey, v), engine::lab_of(grey)), 0.5f);
  // Red against green fades with the red-green dichromacies, not with tritanopia.
  const Color red{1, 0, 0, 1}, green{0, 0.6f, 0, 1};
  const auto apart = [&](Vision v) {
    return engine::delta_e_2000(labAsSeen(red, v), labAsSeen(green, v));
  };
  EXPECT_LT(apart(Vision::Deuteranopia), apart(Vision::Typical) / 4);
  EXPECT_LT(apart(Vision::Protanopia), apart(Vision::Typical) / 3);
  EXPECT_GT(apart(Vision::Tritanopia), apart(Vision::Typical) / 2);
}

// The search skips pairs farther than ten thresholds apart in CIELAB; no pair that close in
// CIEDE2000 may be that far in CIE76 (the farthest seen here is about six).
TEST(LookAlikes, NoPairUnderTheThresholdIsSkippedAsFar) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> channel(0, 1), step(-0.3f, 0.3f);
  int close = 0;
  for (int i = 0; i < 200000; ++i) {
    const Color a{channel(random), channel(random), channel(random), 1};
    const Color b{a.r + step(random), a.g + step(random), a.b + step(random), 1};
    for (Vision v : kVisions) {
      const engine::Lab x = labAsSeen(a, v), y = labAsSeen(b, v);
      if (engine::delta_e_2000(x, y) >= kLookAlikeDeltaE) continue;
      ++close;
      ASSERT_LT(std::sqrt(engine::lab_distance2(x, y)), 10 * kLookAlikeDeltaE);
    }
  }
  EXPECT_GT(close, 1000);
}

}  // namespace
}  // namespace tessera
