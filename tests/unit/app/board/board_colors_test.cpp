// SPDX-License-Identifier: Apache-2.0
#include "app/board/board_colors.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera {
namespace {

// Pins how colours are reduced to tenths per channel and how a reduced colour becomes an integer
// key. The float path, the byte path and the key path must agree exactly, because a picture's
// cells are grouped by these values and a difference of one tenth makes another colour. The tests
// go from single channels to whole colours, then to keys, and last to the track that maps a key to
// a palette index.
TEST(BoardColors, RoundsEachChannelToTenthsWithTiesToEven) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {
      {0.81f, 0.8f}, {0.84f, 0.8f}, {0.86f, 0.9f},
      {0.0f, 0.0f},  {1.0f, 1.0f},  {0.25f, 0.2f},  // 2.5 ties to 2
      {0.75f, 0.8f},                                // 7.5 ties to 8
      {0.45f, 0.4f},                                // 0.45f * 10 is exactly 4.5 in floats: even 4
      {0.35f, 0.4f},                                // 3.5 in floats: even 4
      {0.65f, 0.6f}, {0.49f, 0.5f},
  };
  for (const Case& c : cases) EXPECT_EQ(roundChannel(c.in), c.out) << c.in;
  const engine::Color r = roundColor({0.81f, 0.25f, 0.75f, 0.49f});
  EXPECT_EQ(r, (engine::Color{0.8f, 0.2f, 0.8f, 0.5f}));
}

TEST(BoardColors, ByteTenthsMatchRoundingTheReadBackFloat) {
  // All 256 byte values are tried. Byte 128 is 0.50196, which is 5 tenths, and 5 / 10.0f must
  // equal the rounded float bit for bit.
  for (int v = 0; v < 256; ++v) {
    const float f = static_cast<float>(v) / 255.0f;
    EXPECT_EQ(tenthOfByte(static_cast<uint8_t>(v)) / 10.0f, roundChannel(f)) << v;
  }
}

TEST(BoardColors, NumberColourIsBlackOnLightAndWhiteOnDark) {
  EXPECT_EQ(fontColorCalculation({1, 1, 1, 1}), engine::Color::black());
  // Black needs a luma strictly above one half: 0.6, 0.5, 0.4 gives 0.1794 + 0.2935 + 0.0456 =
  // 0.5185.
  EXPECT_EQ(fontColorCalculation({0, 0, 0, 1}), engine::Color::white());
  EXPECT_EQ(fontColorCalculation({0, 1, 0, 1}), engine::Color::black());           // luma 0.587
  EXPECT_EQ(fontColorCalculation({1, 0, 0, 1}), engine::Color::white());           // luma 0.299
  EXPECT_EQ(fontColorCalculation({0.5f, 0.5f, 0.5f, 1}), engine::Color::white());  // exactly 0.5
  EXPECT_EQ(fontColorCalculation({0.6f, 0.5f, 0.4f, 0}), engine::Color::black());  // alpha ignored
}

// The flat palette table relies on each rounded colour having its own slot.
TEST(BoardColors, EveryRoundedColourHasItsOwnKey) {
  // Eleven steps in four channels make 14641 keys, which must all fit below kColorKeys.
  std::vector<bool> seen(kColorKeys, false);
  for (int r = 0; r <= 10; ++r)
    for (int g = 0; g <= 10; ++g)
      for (int b = 0; b <= 10; ++b)
        for (int a = 0; a <= 10; ++a) {
          const int key = colorKey(r, g, b, a);
          // These two stop the test at once, because the key is used as an index just below.
          ASSERT_GE(key, 0);
          ASSERT_LT(key, kColorKeys);
          EXPECT_FALSE(seen[static_cast<std::size_t>(key)]) << key;
          seen[static_cast<std::size_t>(key)] = true;
          const engine::Color c{r / 10.0f, g / 10.0f, b / 10.0f, a / 10.0f};
          EXPECT_EQ(colorKey(c), key);
          EXPECT_EQ(colorKey(roundColor(c)), key);
        }
}

TEST(BoardColors, ColorTrackKeysRoundedColours) {
  ColorTrack track;
  EXPECT_EQ(track.find(roundColor({0.81f, 0, 0, 1})), -1);
  track.insert(colorKey(roundColor({0.81f, 0, 0, 1})), 0);
  // 0.84 rounds to the stored 0.8, while 0.86 becomes 0.9 and is not found.
  EXPECT_EQ(track.find(roundColor({0.84f, 0, 0, 1})), 0);
  EXPECT_EQ(track.find(roundColor({0.86f, 0, 0, 1})), -1);
  EXPECT_EQ(track.size(), 1u);
}

}  // namespace
}  // namespace tessera
