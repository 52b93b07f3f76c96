// Cell numbers keep 4.5 : 1 contrast against their cell's grey: each cell's entry goes to the
// dark or the light text by that grey, and both texts keep every entry in its cell.
#include "app/board/number_ink.h"

#include <gtest/gtest.h>

#include <string>

#include "app/board/board_scan.h"

namespace tessera {
namespace {

engine::Color grey(int byte) {
  const float v = static_cast<float>(byte) / 255.0f;
  return {v, v, v, 1};
}

TEST(NumberInk, ContrastRatioFollowsRelativeLuminance) {
  struct Case {
    engine::Color a, b;
    float ratio;
  };
  // clang-format off
  const Case cases[] = {
      {kDarkDigits, kLightDigits, 21.0f},
      {kLightDigits, kDarkDigits, 21.0f},  // either way round
      {grey(128), grey(128), 1.0f},
      {grey(119), kLightDigits, 4.48f},    // #777777 on white: just short
      {grey(118), kLightDigits, 4.54f},    // #767676 on white: just enough
      {grey(118), kDarkDigits, 4.62f},
      {{1, 0, 0, 1}, kLightDigits, 4.0f},  // red on white
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01f);
}

TEST(NumberInk, EveryGreyGetsDigitsOfAtLeastFourAndAHalfToOne) {
  int darkFrom = -1;
  for (int g = 0; g < 256; ++g) {
    const bool light = lightDigitsOn(grey(g));
    const float ratio = contrastRatio(light ? kLightDigits : kDarkDigits, grey(g));
    EXPECT_GE(ratio, 4.5f) << "grey " << g;
    // Light digits on the dark greys only: one switch point.
    if (!light && darkFrom < 0) darkFrom = g;
    if (darkFrom >= 0) {
      EXPECT_FALSE(light) << "grey " << g << " after dark digits from " << darkFrom;
    }
  }
  EXPECT_TRUE(lightDigitsOn(grey(0)));
  EXPECT_FALSE(lightDigitsOn(grey(255)));
  EXPECT_GT(darkFrom, 100);
  EXPECT_LT(darkFrom, 130);
}

TEST(NumberInk, DarkCellsEntriesMoveToTheLightTextInPlace) {
  // Two rows of three cells, row 0 the bottom: dark cells at (1, 0) and (0, 1).
  engine::Texture greys(3, 2, engine::PixelFormat::RGB24);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) greys.set_pixel(x, y, grey(230));
  greys.set_pixel(1, 0, grey(20));
  greys.set_pixel(0, 1, grey(90));
  std::string row0, row1;
  appendNumberEntry(row0, 7);
  appendNumberEntry(row0, 42);
  appendNumberEntry(row0, 123);
  appendNumberEntry(row1, 5);
  row1 += kBlankEntry;
  appendNumberEntry(row1, 11);
  std::string text = row0 + "\n" + row1 + "\n";
  const std::string blank = kBlankEntry;

  const std::string light = takeLightEntries(text, 0, 3, greys);
  EXPECT_EQ(text, "  7  " + blank + "123\n" + blank + blank + " 11 \n");
  EXPECT_EQ(light, blank + " 42 " + blank + "\n  5  " + blank + blank + "\n");

  // A chunk starting higher up reads the grey of its own rows: row 1 only.
  std::string upper = row1 + "\n";
  EXPECT_EQ(takeLightEntries(upper, 1, 3, greys), "  5  " + blank + blank + "\n");
  EXPECT_EQ(upper, blank + blank + " 11 \n");
}

TEST(NumberInk, NoLightTextWithoutDarkCellsOrAGreyOfTheWrongSize) {
  engine::Texture light(2, 1, engine::PixelFormat::RGB24);
  light.set_pixel(0, 0, grey(255));
  light.set_pixel(1, 0, grey(200));
  std::string text;
  appendNumberEntry(text, 3);
  appendNumberEntry(text, 14);
  text += "\n";
  const std::string before = text;
  EXPECT_EQ(takeLightEntries(text, 0, 2, light), "");
  EXPECT_EQ(text, before);

  engine::Texture dark(1, 1, engine::PixelFormat::RGB24);  // a grey that failed to load
  dark.set_pixel(0, 0, grey(0));
  EXPECT_EQ(takeLightEntries(text, 0, 2, dark), "");
  EXPECT_EQ(text, before);
}

}  // namespace
}  // namespace tessera
