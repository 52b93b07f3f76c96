// SPDX-License-Identifier: Apache-2.0
// CIELAB and CIEDE2000 against published values: the sRGB primaries' CIELAB coordinates and
// pairs from Sharma, Wu and Dalal's CIEDE2000 test data, which include the hue-angle and
// mean-hue cases that simpler implementations get wrong.
#include "engine/gfx/lab_color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/unit/test_names.h"

namespace engine {
namespace {

// Checks the conversion from sRGB to Lab and the colour difference delta_e_2000 against tabulated
// numbers. Known colours go through both lab_of_bytes and lab_of, which have to agree, and
// channels beyond 0 to 1 have to clamp. The difference is a parameterised test that measures each
// Pair in both directions.
TEST(LabColor, SrgbColoursHaveTheirKnownCoordinates) {
  struct Case {
    uint8_t r, g, b;
    Lab lab;
  };
  const std::vector<Case> cases = {
      {255, 255, 255, {100, 0, 0}},
      {0, 0, 0, {0, 0, 0}},
      {255, 0, 0, {53.2408f, 80.0925f, 67.2032f}},
      {0, 255, 0, {87.7347f, -86.1827f, 83.1793f}},
      {0, 0, 255, {32.2970f, 79.1875f, -107.8602f}},
      {128, 128, 128, {53.5850f, 0, 0}},
  };
  for (const Case& c : cases) {
    const Lab got = lab_of_bytes(c.r, c.g, c.b);
    // The int casts matter in the message: a uint8_t would be streamed as a character.
    EXPECT_NEAR(got.l, c.lab.l, 0.01) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    EXPECT_NEAR(got.a, c.lab.a, 0.02) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    EXPECT_NEAR(got.b, c.lab.b, 0.02) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    // The float route is held to the byte route more tightly than either is to the table, whose
    // figures are rounded.
    const Lab same = lab_of(Color::from_bytes(c.r, c.g, c.b));
    EXPECT_NEAR(same.l, got.l, 1e-4);
    EXPECT_NEAR(same.a, got.a, 1e-4);
    EXPECT_NEAR(same.b, got.b, 1e-4);
  }
}

TEST(LabColor, ChannelsOutsideTheRangeAreClamped) {
  const Lab white = lab_of(Color::white()), black = lab_of(Color::black());
  // Each channel of over is above 1, so it equals white. under mixes negative channels with a NaN,
  // which has to count as 0 for the result to equal black.
  const Lab over = lab_of({2, 7, 1.5f, 1}), under = lab_of({-1, std::nanf(""), -0.5f, 1});
  EXPECT_EQ(over.l, white.l);
  EXPECT_EQ(over.a, white.a);
  EXPECT_EQ(under.l, black.l);
  EXPECT_EQ(under.b, black.b);
}

struct Pair {
  Lab x, y;
  float expected;
};

// Needs no set-up of its own; it only ties the Pair parameter to the test.
class DeltaE2000 : public ::testing::TestWithParam<Pair> {};

TEST_P(DeltaE2000, MatchesThePublishedDifference) {
  const Pair& p = GetParam();
  EXPECT_NEAR(delta_e_2000(p.x, p.y), p.expected, 1e-3);
  EXPECT_NEAR(delta_e_2000(p.y, p.x), p.expected, 1e-3) << "symmetric";
}

// The two pairs that differ only in 0.0009 and 0.0011 sit on either side of a hue difference of
// 180 degrees, where the mean hue switches sides, so the expected value jumps from 7.1792 to
// 7.2195. The pair starting at {50, 0, 0} has a grey, which has no hue, and the last pair is
// identical, so its difference is 0.
INSTANTIATE_TEST_SUITE_P(
    Sharma, DeltaE2000,
    ::testing::Values(
        Pair{{50, 2.6772f, -79.7751f}, {50, 0, -82.7485f}, 2.0425f},
        Pair{{50, 3.1571f, -77.2803f}, {50, 0, -82.7485f}, 2.8615f},
        Pair{{50, 2.8361f, -74.0200f}, {50, 0, -82.7485f}, 3.4412f},
        Pair{{50, 0, 0}, {50, -1, 2}, 2.3669f},
        Pair{{50, 2.49f, -0.001f}, {50, -2.49f, 0.0009f}, 7.1792f},
        Pair{{50, 2.49f, -0.001f}, {50, -2.49f, 0.0011f}, 7.2195f},
        Pair{{50, 2.5f, 0}, {73, 25, -18}, 27.1492f},
        Pair{{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
        Pair{{63.0109f, -31.0961f, -5.8663f}, {62.8187f, -29.7946f, -4.0864f}, 1.2630f},
        Pair{{22.7233f, 20.0904f, -46.6940f}, {23.0331f, 14.9730f, -42.5619f}, 2.0373f},
        Pair{{40, 20, 0}, {40, 20, 0}, 0}),
    [](const auto& info) { return test::case_name(info.index, "pair"); });

}  // namespace
}  // namespace engine
