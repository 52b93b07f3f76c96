// SPDX-License-Identifier: Apache-2.0
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace engine {
namespace {

// Checks the easing curves and the punch wave as pure functions of a progress value, with no
// engine involved. A table of points pins the shape of the curves, and the remaining tests cover
// what callers lean on: exact end values, clamping outside 0 to 1, the size of the spring's
// overshoot and the effect of elasticity.
struct Point {
  Ease curve;
  float t;
  float expect;
  friend void PrintTo(const Point& p, std::ostream* os) {
    *os << "curve " << static_cast<int>(p.curve) << " at " << p.t;
  }
};

class CurveValue : public ::testing::TestWithParam<Point> {};

// Values worked out by hand from each curve's formula.
TEST_P(CurveValue, MatchesTheFormula) {
  EXPECT_NEAR(ease(GetParam().curve, GetParam().t), GetParam().expect, 1e-5f);
}

// ExpoOut fits 1 - 2^(-10t): 0.1 gives 1 - 1/2 and 0.5 gives 1 - 1/32 = 0.96875.
INSTANTIATE_TEST_SUITE_P(
    Points, CurveValue,
    ::testing::Values(Point{Ease::Linear, 0.3f, 0.3f}, Point{Ease::ExpoOut, 0.1f, 0.5f},
                      Point{Ease::ExpoOut, 0.5f, 0.96875f}, Point{Ease::ElasticOut, 0.1f, 1.25f},
                      Point{Ease::ElasticOut, 0.5f, 1.015625f},
                      Point{Ease::ElasticOut, 0.25f, 0.9116117f},
                      Point{Ease::Spring, 0.25f, 0.6633367f}, Point{Ease::Spring, 0.5f, 1.0510158f},
                      Point{Ease::Spring, 0.75f, 0.9863451f}));

TEST(Ease, EveryCurveRunsExactlyFromZeroToOneAndClampsOutside) {
  for (Ease c : {Ease::Linear, Ease::Spring, Ease::ElasticOut, Ease::ExpoOut}) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_EQ(ease(c, 0), 0.0f);
    // Compared exactly, since the end must not be left to the formula: ExpoOut would stop at 1 -
    // 2^-10, about 0.999, and a tween would miss its target.
    EXPECT_EQ(ease(c, 1), 1.0f);
    EXPECT_EQ(ease(c, -0.5f), 0.0f);
    EXPECT_EQ(ease(c, 1.5f), 1.0f);
  }
}

TEST(Ease, SpringOvershootsThenSettles) {
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, ease(Ease::Spring, i / 100.0f));
  EXPECT_NEAR(peak, 1.084f, 0.002f);
  EXPECT_NEAR(ease(Ease::Spring, 0.99f), 1.0f, 0.01f);
}

TEST(Ease, PunchWaveSwingsAndComesBackToRest) {
  EXPECT_EQ(punch_wave(0, 10, 1), 0.0f);
  EXPECT_NEAR(punch_wave(1, 10, 1), 0.0f, 1e-6f);
  // First crest a quarter swing in: (1 - 1/40) * 1.
  EXPECT_NEAR(punch_wave(1.0f / 40, 10, 1), 0.975f, 1e-5f);
  // First trough, three quarters of a swing in: scaled by the elasticity.
  EXPECT_NEAR(punch_wave(3.0f / 40, 10, 1), -0.925f, 1e-5f);
  EXPECT_NEAR(punch_wave(3.0f / 40, 10, 0.5f), -0.4625f, 1e-5f);
  // With elasticity 0 the downward swings are scaled away, so the wave never goes below rest.
  float lowest = 0;
  for (int i = 0; i <= 400; ++i) lowest = std::min(lowest, punch_wave(i / 400.0f, 10, 0));
  EXPECT_EQ(lowest, 0.0f);
}

}  // namespace
}  // namespace engine
