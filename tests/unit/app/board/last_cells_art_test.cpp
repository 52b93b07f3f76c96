// SPDX-License-Identifier: Apache-2.0
// The rings keep their cell's number clear, and the arrow's point goes where it is told.
#include "app/board/last_cells_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

#include "app/board/last_cells.h"
#include "tests/unit/test_names.h"

namespace tessera {
namespace {

float alphaAt(const engine::Sprite& s, float u, float v) {
  // u and v from -1 to 1 across the sprite, v up.
  const int w = s.texture->width(), h = s.texture->height();
  const int x = std::clamp(static_cast<int>((u + 1) / 2 * w), 0, w - 1);
  const int y = std::clamp(static_cast<int>((v + 1) / 2 * h), 0, h - 1);
  return s.texture->get_pixel(x, y).a;
}

TEST(LastCellsArt, ARingAtItsNarrowestLeavesItsCellsNumberClear) {
  const engine::Sprite ring = art::softRing();
  // The ring is at least kRingCells wide: a number's box, the middle of the cell, reaches at
  // most a third of a cell from the centre across and a quarter up.
  const float half = LastCells::kRingCells / 2;
  for (float x = -1.0f / 3; x <= 1.0f / 3; x += 1.0f / 30)
    for (float y = -0.25f; y <= 0.25f; y += 1.0f / 40)
      EXPECT_LT(alphaAt(ring, x / half, y / half), 0.1f) << x << "," << y;
  EXPECT_GT(alphaAt(ring, 0.82f, 0), 0.9f) << "the band itself is solid";
  EXPECT_EQ(alphaAt(ring, 0.99f, 0.99f), 0) << "nothing at the sprite's corners";
}

struct PointCase {
  const char* what;
  float degrees;
  friend void PrintTo(const PointCase& c, std::ostream* os) { *os << c.what; }
};

class LastCellsPointer : public ::testing::TestWithParam<PointCase> {};

TEST_P(LastCellsPointer, PointsTowardItsAngleWithARoundBack) {
  const float a = GetParam().degrees * std::numbers::pi_v<float> / 180;
  const engine::Sprite s = art::pointer(a, {0.35f, 0.55f, 0.93f, 1});
  const float c = std::cos(a), n = std::sin(a);
  EXPECT_GT(alphaAt(s, 0.85f * c, 0.85f * n), 0.5f) << "the point";
  EXPECT_EQ(alphaAt(s, -0.85f * c, -0.85f * n), 0) << "behind the disc";
  EXPECT_EQ(alphaAt(s, 0.85f * -n, 0.85f * c), 0) << "beside the point";
  const engine::Color middle =
      s.texture->get_pixel(s.texture->width() / 2, s.texture->height() / 2);
  EXPECT_NEAR(middle.b, 0.93f, 0.01f) << "filled in its colour";
  EXPECT_EQ(middle.a, 1);
}

INSTANTIATE_TEST_SUITE_P(Angles, LastCellsPointer,
                         ::testing::Values(PointCase{"right", 0}, PointCase{"up", 90},
                                           PointCase{"left", 180}, PointCase{"down", 270},
                                           PointCase{"up and left", 135}),
                         [](const auto& info) {
                           return test::case_name(info.index, info.param.what);
                         });

}  // namespace
}  // namespace tessera
