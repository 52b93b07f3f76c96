// SPDX-License-Identifier: Apache-2.0
// The colour slider's reduction: at most the number of colours asked for, each a colour the
// board paints as it is, none two alike (CIEDE2000), every pixel the kept colour nearest to it;
// and "all" leaves the picture byte for byte as it was.
#include "app/capture/colour_reduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/board/board_colors.h"
#include "app/capture/colour_stops.h"
#include "engine/gfx/lab_color.h"

namespace tessera {
namespace {

using Bytes = std::array<uint8_t, 3>;

Bytes bytesAt(const engine::Texture& t, int x, int y) {
  const uint8_t* p = t.row(y) + std::size_t(x) * std::size_t(t.bytes_per_pixel());
  return {p[0], p[1], p[2]};
}

std::set<Bytes> distinct(const engine::Texture& t) {
  std::set<Bytes> out;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) out.insert(bytesAt(t, x, y));
  return out;
}

// The board's palette of a picture: its distinct rounded colours.
std::set<int> boardColours(const engine::Texture& t) {
  std::set<int> keys;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) keys.insert(colorKey(roundColor(t.get_pixel(x, y))));
  return keys;
}

engine::Lab labAt(const engine::Texture& t, int x, int y) {
  const Bytes b = bytesAt(t, x, y);
  return engine::lab_of_bytes(b[0], b[1], b[2]);
}

// 100 x 100 cells of a photo-like picture: smooth ramps in three directions with a ripple, so
// that it holds thousands of colours as a photo does.
engine::Texture photoLike() {
  engine::Texture t(100, 100, engine::PixelFormat::RGBA32);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const float r = float(x) / 99, g = float(y) / 99;
      const float b = 0.5f + 0.5f * std::sin(float(x + 2 * y) * 0.13f);
      t.set_pixel(x, y, {r, g, b, 1});
    }
  return t;
}

class ColourCounts : public ::testing::TestWithParam<int> {};

TEST_P(ColourCounts, APhotoKeepsAtMostThatManyBoardColoursNoTwoAlike) {
  engine::Texture t = photoLike();
  ASSERT_GT(distinct(t).size(), 2000u);
  const engine::Texture before = t;
  const int count = GetParam();
  reduceColours(t, count);
  const std::set<Bytes> kept = distinct(t);
  EXPECT_LE(kept.size(), std::size_t(count));
  // A picture this varied has room for nearly every colour asked for.
  EXPECT_GE(kept.size(), std::size_t(count) * 3 / 4);
  EXPECT_EQ(boardColours(t).size(), kept.size()) << "each kept colour is one board colour";
  for (const Bytes& c : kept)
    for (int i = 0; i < 3; ++i)
      ASSERT_EQ(c[std::size_t(i)], engine::to_byte(float(tenthOfByte(c[std::size_t(i)])) / 10))
          << "a board colour exactly, so the board paints what was saved";
  std::vector<engine::Lab> labs;
  for (const Bytes& c : kept) labs.push_back(engine::lab_of_bytes(c[0], c[1], c[2]));
  for (std::size_t i = 0; i < labs.size(); ++i)
    for (std::size_t j = i + 1; j < labs.size(); ++j)
      EXPECT_GE(engine::delta_e_2000(labs[i], labs[j]), kMergeDistance) << i << " and " << j;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      ASSERT_EQ(t.get_pixel(x, y).a, 1) << "alpha is kept";
      // The pixel looks at least as near to the colour it got as to the kept colour nearest
      // to it in CIELAB.
      const engine::Lab photo = labAt(before, x, y);
      const engine::Lab* nearest = &labs.front();
      for (const engine::Lab& k : labs)
        if (engine::lab_distance2(photo, k) < engine::lab_distance2(photo, *nearest)) nearest = &k;
      ASSERT_LE(engine::delta_e_2000(photo, labAt(t, x, y)),
                engine::delta_e_2000(photo, *nearest) + 1e-4f)
          << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Stops, ColourCounts, ::testing::Values(48, 32, 24, 16, 12, 8, 2, 1),
                         [](const auto& info) { return std::to_string(info.param); });

TEST(ColourReduction, KeepsEachPixelNearWhereItWas) {
  engine::Texture t = photoLike();
  const engine::Texture before = t;
  reduceColours(t, 24);
  double error = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      error += engine::delta_e_2000(labAt(before, x, y), labAt(t, x, y));
  // 24 board colours of a smooth picture: a difference one sees, but small, on average (the
  // board's tenths alone cost about 4 on photos); a pixel given a wrong colour costs tens.
  EXPECT_LT(error / (100 * 100), 10.0);
}

TEST(ColourReduction, BoardColoursFewerThanAskedStayAsTheyAre) {
  engine::Texture t(4, 1, engine::PixelFormat::RGB24);
  t.set_pixel(0, 0, {1, 0, 0, 1});
  t.set_pixel(1, 0, {0, 0, 1, 1});
  t.set_pixel(2, 0, {1, 0, 0, 1});
  t.set_pixel(3, 0, {0.3f, 0.6f, 0.9f, 1});
  const engine::Texture before = t;
  reduceColours(t, 8);
  ASSERT_EQ(t.size_bytes(), before.size_bytes());
  EXPECT_EQ(0, std::memcmp(t.data(), before.data(), t.size_bytes()));
}

TEST(ColourReduction, ColoursCloserThanTheThresholdBecomeOneAndFartherOnesDoNot) {
  // Two blues a step apart, and a red: room for all three, but the blues look alike.
  const engine::Color blue{0, 0, 1, 1}, nearBlue{0.1f, 0, 1, 1}, red{0.8f, 0.1f, 0.1f, 1};
  ASSERT_LT(engine::delta_e_2000(engine::lab_of(blue), engine::lab_of(nearBlue)), kMergeDistance);
  engine::Texture t(5, 1, engine::PixelFormat::RGB24);
  t.set_pixel(0, 0, blue);
  t.set_pixel(1, 0, blue);
  t.set_pixel(2, 0, blue);
  t.set_pixel(3, 0, nearBlue);
  t.set_pixel(4, 0, red);
  reduceColours(t, 8);
  EXPECT_EQ(distinct(t).size(), 2u);
  EXPECT_EQ(bytesAt(t, 3, 0), bytesAt(t, 0, 0)) << "the lesser blue joins the blue of most pixels";
  EXPECT_EQ(roundColor(t.get_pixel(0, 0)), roundColor(blue));
  EXPECT_EQ(roundColor(t.get_pixel(4, 0)), roundColor(red)) << "the red stays its own";

  // A farther step is a colour of its own.
  const engine::Color otherBlue{0, 0.4f, 1, 1};
  ASSERT_GT(engine::delta_e_2000(engine::lab_of(blue), engine::lab_of(otherBlue)), kMergeDistance);
  t.set_pixel(3, 0, otherBlue);
  reduceColours(t, 8);
  EXPECT_EQ(distinct(t).size(), 3u);
  EXPECT_EQ(roundColor(t.get_pixel(3, 0)), roundColor(otherBlue));
}

TEST(ColourReduction, AllLeavesThePictureUntouched) {
  for (const int all : {0, -1}) {
    engine::Texture t = photoLike();
    const engine::Texture before = t;
    reduceColours(t, all);
    ASSERT_EQ(t.size_bytes(), before.size_bytes());
    EXPECT_EQ(0, std::memcmp(t.data(), before.data(), t.size_bytes()));
  }
}

TEST(ColourReduction, AnEmptyPictureStaysEmpty) {
  engine::Texture t;
  reduceColours(t, 16);
  EXPECT_TRUE(t.empty());
}

TEST(ColourStops, TheSliderSnapsToTheNearestOfSeven) {
  EXPECT_EQ(kColourChoices[static_cast<std::size_t>(colourStopAt(0))], 0);
  EXPECT_EQ(kColourChoices[static_cast<std::size_t>(colourStopAt(0.07f))], 0);
  EXPECT_EQ(kColourChoices[static_cast<std::size_t>(colourStopAt(0.1f))], 48);
  EXPECT_EQ(kColourChoices[static_cast<std::size_t>(colourStopAt(0.5f))], 24);
  EXPECT_EQ(kColourChoices[static_cast<std::size_t>(colourStopAt(1))], 8);
  EXPECT_EQ(kColourChoices[static_cast<std::size_t>(colourStopAt(-1))], 0);
  EXPECT_FLOAT_EQ(colourStopValue(colourStopAt(0.62f)), 4.0f / 6);
  EXPECT_EQ(colourLabel(0), "all");
  EXPECT_EQ(colourLabel(12), "12");
  for (std::size_t s = 0; s < kColourChoices.size(); ++s)
    EXPECT_EQ(colourStopOf(kColourChoices[s]), int(s));
  EXPECT_EQ(kColourChoices[std::size_t(colourStopOf(19))], 16);
  EXPECT_EQ(kColourChoices[std::size_t(colourStopOf(100))], 48);
}

TEST(ColourStops, TheDefaultCountGrowsWithThePictureFrom16To32) {
  const std::map<int, int> expected = {{50, 16}, {60, 16}, {70, 24},  {75, 24},
                                       {85, 24}, {95, 32}, {100, 32}, {500, 32}};
  for (const auto& [size, count] : expected)
    EXPECT_EQ(defaultColourCount(size), count) << size << " x " << size;
}

}  // namespace
}  // namespace tessera
