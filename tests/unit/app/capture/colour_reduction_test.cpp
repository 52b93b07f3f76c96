// The colour slider's reduction: exactly the number of colours asked for, as the board counts
// them (channels rounded to tenths).
#include "app/capture/colour_reduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "app/board/board_colors.h"

namespace tessera {
namespace {

// The board's palette of a picture: its distinct rounded colours.
std::set<int> boardColours(const engine::Texture& t) {
  std::set<int> keys;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) keys.insert(colorKey(roundColor(t.get_pixel(x, y))));
  return keys;
}

// 100 x 100 cells of a photo-like picture: smooth ramps in three directions with a ripple, so
// that it holds a few hundred rounded colours as a photo does.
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

TEST_P(ColourCounts, ReduceAPhotoToExactlyThatMany) {
  engine::Texture t = photoLike();
  ASSERT_GT(boardColours(t).size(), 200u);
  reduceColours(t, GetParam());
  EXPECT_EQ(boardColours(t).size(), static_cast<std::size_t>(GetParam()));
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(t.get_pixel(x, y).a, 1) << "alpha is kept";
}

INSTANTIATE_TEST_SUITE_P(Stops, ColourCounts, ::testing::Values(48, 32, 24, 16, 12, 8, 2, 1),
                         [](const auto& info) { return std::to_string(info.param); });

TEST(ColourReduction, KeepsEachColourNearWhereItWas) {
  engine::Texture t = photoLike();
  const engine::Texture before = t;
  reduceColours(t, 16);
  double error = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const engine::Color a = before.get_pixel(x, y), b = t.get_pixel(x, y);
      error += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
  // Sixteen colours of a smooth picture stay within a small part of the range on average.
  EXPECT_LT(error / (100 * 100 * 3), 0.12);
}

TEST(ColourReduction, AFewColoursStayAsTheyAre) {
  engine::Texture t(4, 1, engine::PixelFormat::RGB24);
  t.set_pixel(0, 0, {1, 0, 0, 1});
  t.set_pixel(1, 0, {0, 0, 1, 1});
  t.set_pixel(2, 0, {1, 0, 0, 1});
  t.set_pixel(3, 0, {0.3f, 0.6f, 0.9f, 1});
  const engine::Texture before = t;
  reduceColours(t, 8);
  EXPECT_EQ(boardColours(t).size(), 3u);
  for (int x = 0; x < 4; ++x)
    EXPECT_EQ(roundColor(t.get_pixel(x, 0)), roundColor(before.get_pixel(x, 0)));
}

TEST(ColourReduction, AllLeavesThePictureUntouched) {
  engine::Texture t = photoLike();
  const engine::Texture before = t;
  reduceColours(t, 0);
  ASSERT_EQ(t.size_bytes(), before.size_bytes());
  EXPECT_EQ(0, std::memcmp(t.data(), before.data(), t.size_bytes()));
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
}

}  // namespace
}  // namespace tessera
