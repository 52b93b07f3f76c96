// SPDX-License-Identifier: Apache-2.0
// Cell numbers keep 4.5 : 1 contrast against their cell's grey: each cell's entry goes to the
// dark or the light text by that grey, and both texts keep every entry in its cell.
#include "app/board/number_ink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Two rows of three cells, row 0 the bottom: "7 42 123" over greys light, black, light and
// "5 _ 11" over greys mid-dark, light, light.
struct Board {
  engine::Texture greys{3, 2, engine::PixelFormat::RGB24};
  std::vector<TextChunk> chunks;
  Board() {
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) greys.set_pixel(x, y, grey(230));
    greys.set_pixel(1, 0, grey(0));
    greys.set_pixel(0, 1, grey(90));
    std::string row0, row1;
    appendNumberEntry(row0, 7);
    appendNumberEntry(row0, 42);
    appendNumberEntry(row0, 123);
    appendNumberEntry(row1, 5);
    row1 += kBlankEntry;
    appendNumberEntry(row1, 11);
    chunks.push_back({0, row0 + "\n"});
    chunks.push_back({1, row1 + "\n"});
  }
};

TEST(NumberInk, DarkCellsNumbersGoToTheLightTextInTheirOwnCells) {
  Board b;
  NumberInks inks(b.chunks, 3, b.greys);
  ASSERT_EQ(inks.size(), 2u);
  EXPECT_EQ(inks.firstRow(1), 1);
  EXPECT_TRUE(inks.update(1, -1));
  const std::string blank = kBlankEntry;
  EXPECT_EQ(inks.dark(0), "  7  " + blank + "123\n");
  EXPECT_EQ(inks.light(0), blank + " 42 " + blank + "\n");
  EXPECT_EQ(inks.dark(1), blank + blank + " 11 \n");
  EXPECT_EQ(inks.light(1), "  5  " + blank + blank + "\n");
  EXPECT_FALSE(inks.update(1, -1));  // nothing new
}

TEST(NumberInk, FadedGreysAndTheSelectedColourTakeDarkDigits) {
  Board b;
  NumberInks inks(b.chunks, 3, b.greys);
  const std::string blank = kBlankEntry;
  const std::string allDark0 = "  7   42 123\n", allDark1 = "  5  " + blank + " 11 \n";
  struct Case {
    float alpha;
    int selected;
    bool light42, light5;
  };
  const Case cases[] = {
      {1, -1, true, true},      {0, -1, false, false},  // faded out: white card under all
      {0.75f, -1, true, false},                         // black over the card still dark
      {1, 42, false, true},     {1, 5, true, false},    // the highlight is light
      {0.4f, -1, false, false},
  };
  for (const Case& c : cases) {
    inks.update(c.alpha, c.selected);
    EXPECT_EQ(inks.light(0),
              c.light42 ? blank + " 42 " + blank + "\n" : blank + blank + blank + "\n")
        << c.alpha << " " << c.selected;
    EXPECT_EQ(inks.dark(0), c.light42 ? "  7  " + blank + "123\n" : allDark0);
    EXPECT_EQ(inks.dark(1), c.light5 ? blank + blank + " 11 \n" : allDark1);
    // Every split keeps 4.5 : 1 against what the cell shows.
    const engine::Color highlight{0.76f, 0.84f, 0.98f, 1};
    const auto shows = [&](int number, int byte) {
      return c.selected == number ? highlight : overCard(grey(byte), c.alpha);
    };
    EXPECT_GE(contrastRatio(c.light42 ? kLightDigits : kDarkDigits, shows(42, 0)), 4.5f);
    EXPECT_GE(contrastRatio(c.light5 ? kLightDigits : kDarkDigits, shows(5, 90)), 4.5f) << c.alpha;
  }
}

TEST(NumberInk, OnlyDarkDigitsWithoutDarkCellsOrWithAGreyOfTheWrongSize) {
  Board b;
  engine::Texture light(3, 2, engine::PixelFormat::RGB24);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) light.set_pixel(x, y, grey(200));
  engine::Texture small(1, 1, engine::PixelFormat::RGB24);  // a grey that failed to load
  small.set_pixel(0, 0, grey(0));
  for (const engine::Texture* g : {&light, &small}) {
    NumberInks inks(b.chunks, 3, *g);
    EXPECT_TRUE(inks.update(1, -1));
    for (std::size_t n = 0; n < inks.size(); ++n) {
      EXPECT_FALSE(inks.mayBeLight(n));
      EXPECT_EQ(inks.dark(n), b.chunks[n].text);
      EXPECT_EQ(inks.light(n), "");
    }
  }
}

}  // namespace
}  // namespace tessera
