#include "app/board/board_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera {
namespace {

using engine::Color;
using engine::Texture;

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

struct Layers {
  Texture color, highlight;
  Layers(int w, int h) : color(w, h), highlight(w, h) {}
};

TEST(BoardScan, PaletteFollowsFirstAppearanceAndMergesRoundedColours) {
  Texture pic(4, 1);
  pic.set_pixel(0, 0, kRed);
  pic.set_pixel(1, 0, kBlue);
  pic.set_pixel(2, 0, {0.81f, 0, 0, 1});  // rounds with 0.84 below, not with red
  pic.set_pixel(3, 0, {0.84f, 0, 0, 1});
  Layers l(4, 1);
  const BoardScan s = scanPicture(pic, l.color, l.highlight, false);
  ASSERT_EQ(s.palette.size(), 3u);
  EXPECT_EQ(s.palette[0], kRed);
  EXPECT_EQ(s.palette[1], kBlue);
  EXPECT_EQ(s.palette[2], (Color{0.8f, 0, 0, 1}));
  EXPECT_EQ(s.mapping[0], (std::vector<int32_t>{0}));
  EXPECT_EQ(s.mapping[2], (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(s.colorCountList, (std::vector<int32_t>{1, 1, 2}));
  ASSERT_EQ(s.chunks.size(), 1u);
  EXPECT_EQ(s.chunks[0].text, "  0    1    2    2  \n");
  EXPECT_EQ(s.totalPixels, 4);
  EXPECT_EQ(s.totalColorPixels, 0);
}

TEST(BoardScan, AlphaBelowHalfIsUnnumberedAndTurnsWhite) {
  Texture pic(3, 1);
  pic.set_pixel(0, 0, {1, 0, 0, 0.49f});  // byte 125: below one half
  pic.set_pixel(1, 0, {1, 0, 0, 128 / 255.0f});
  pic.set_pixel(2, 0, Color::clear());
  Layers l(3, 1);
  l.highlight.fill(Color::white());
  const BoardScan s = scanPicture(pic, l.color, l.highlight, false);
  EXPECT_EQ(s.totalPixels, 1);
  EXPECT_EQ(s.chunks[0].text, "        0        \n");
  EXPECT_EQ(l.color.get_pixel(0, 0), Color::white());
  EXPECT_EQ(l.color.get_pixel(1, 0), Color::clear());
  EXPECT_EQ(l.color.get_pixel(2, 0), Color::white());
  for (int x = 0; x < 3; ++x) EXPECT_EQ(l.highlight.get_pixel(x, 0), Color::clear());
}

TEST(BoardScan, EntriesSpanOneCellForOneTwoAndThreeDigits) {
  struct Case {
    int n;
    const char* entry;
  };
  for (const Case& c : {Case{7, "  7  "}, Case{42, " 42 "}, Case{123, "123"}, Case{0, "  0  "},
                        Case{99, " 99 "}, Case{100, "100"}}) {
    std::string text;
    appendNumberEntry(text, c.n);
    EXPECT_EQ(text, c.entry);
    // A space is half a digit, a cell three digits: every entry is six half-digits.
    int halves = 0;
    for (char ch : text) halves += ch == ' ' ? 1 : 2;
    EXPECT_EQ(halves, 6) << c.n;
  }
}

TEST(BoardScan, ResumedLayerCountsCellsInTheirRoundedColourAsPainted) {
  Texture pic(3, 2);
  pic.fill(kRed);
  pic.set_pixel(2, 1, kBlue);
  Layers l(3, 2);
  l.color.set_pixel(0, 0, {0.96f, 0.02f, 0, 1});  // same tenths as red: painted
  l.color.set_pixel(1, 0, kBlue);                 // wrong colour: still to paint
  l.color.set_pixel(2, 1, kBlue);
  const BoardScan s = scanPicture(pic, l.color, l.highlight, true);
  EXPECT_EQ(s.totalPixels, 6);
  EXPECT_EQ(s.totalColorPixels, 2);
  EXPECT_EQ(s.mapping[0], (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_TRUE(s.mapping[1].empty());
  EXPECT_EQ(s.colorCountList[1], 1);
  EXPECT_EQ(s.chunks[0].text, "        0    0  \n  0    0        \n");
  // A loaded layer is left as it was.
  EXPECT_EQ(l.color.get_pixel(1, 0), kBlue);
}

// Chunk j starts at the first row y with y * w - 1 >= 2500 * j.
TEST(BoardScan, TextChunksStartWhereTheCellCountPasses2500) {
  struct Case {
    int w, h;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {50, 120, {0, 51, 101}},
      {100, 60, {0, 26, 51}},
      {40, 40, {0}},
  };
  for (const Case& c : cases) {
    Texture pic(c.w, c.h);
    pic.fill(kRed);
    Layers l(c.w, c.h);
    const BoardScan s = scanPicture(pic, l.color, l.highlight, false);
    std::vector<int> rows;
    int lines = 0;
    for (const TextChunk& chunk : s.chunks) {
      rows.push_back(chunk.first_row);
      for (char ch : chunk.text) lines += ch == '\n';
    }
    EXPECT_EQ(rows, c.rows) << c.w;
    EXPECT_EQ(lines, c.h);
    for (const TextChunk& chunk : s.chunks) {
      const std::size_t cells = chunk.text.size() / 6;  // one-digit entries are six characters
      EXPECT_LE(cells, static_cast<std::size_t>(kCellsPerTextChunk + c.w));
    }
  }
}

TEST(BoardScan, LayersOfAnotherSizeAreNotTouched) {
  Texture pic(4, 4);
  pic.fill(kRed);
  Layers l(2, 2);
  const BoardScan s = scanPicture(pic, l.color, l.highlight, true);
  EXPECT_TRUE(s.palette.empty());
  EXPECT_EQ(s.totalPixels, 0);
}

TEST(BoardScan, RgbPicturesAreOpaque) {
  Texture pic(2, 1, engine::PixelFormat::RGB24);
  pic.set_pixel(0, 0, kRed);
  pic.set_pixel(1, 0, kRed);
  Layers l(2, 1);
  const BoardScan s = scanPicture(pic, l.color, l.highlight, false);
  ASSERT_EQ(s.palette.size(), 1u);
  EXPECT_EQ(s.palette[0], kRed);
  EXPECT_EQ(s.totalPixels, 2);
}

}  // namespace
}  // namespace tessera
