#include "app/board/board_colors.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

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
  for (int v = 0; v < 256; ++v) {
    const float f = static_cast<float>(v) / 255.0f;
    EXPECT_EQ(tenthOfByte(static_cast<uint8_t>(v)) / 10.0f, roundChannel(f)) << v;
  }
}

TEST(BoardColors, NumberColourIsBlackOnLightAndWhiteOnDark) {
  EXPECT_EQ(fontColorCalculation({1, 1, 1, 1}), engine::Color::black());
  EXPECT_EQ(fontColorCalculation({0, 0, 0, 1}), engine::Color::white());
  EXPECT_EQ(fontColorCalculation({0, 1, 0, 1}), engine::Color::black());           // luma 0.587
  EXPECT_EQ(fontColorCalculation({1, 0, 0, 1}), engine::Color::white());           // luma 0.299
  EXPECT_EQ(fontColorCalculation({0.5f, 0.5f, 0.5f, 1}), engine::Color::white());  // exactly 0.5
  EXPECT_EQ(fontColorCalculation({0.6f, 0.5f, 0.4f, 0}), engine::Color::black());  // alpha ignored
}

TEST(BoardColors, ColorTrackKeysRoundedColours) {
  ColorTrack track;
  EXPECT_EQ(track.find(roundColor({0.81f, 0, 0, 1})), -1);
  track.insert(colorKey(roundColor({0.81f, 0, 0, 1})), 0);
  EXPECT_EQ(track.find(roundColor({0.84f, 0, 0, 1})), 0);
  EXPECT_EQ(track.find(roundColor({0.86f, 0, 0, 1})), -1);
  EXPECT_EQ(track.size(), 1u);
}

}  // namespace
}  // namespace tessera
