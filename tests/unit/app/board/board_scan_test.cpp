// SPDX-License-Identifier: Apache-2.0
#include "app/board/board_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <random>
#include <string>

#include "tests/unit/test_names.h"

namespace tessera {
namespace {

using engine::Color;
using engine::Texture;

// Checks the scan that turns a picture into a board: a palette in order of appearance, the cells
// still to paint for each colour, the totals, and the number text cut into chunks. Small pictures
// with results worked out by hand pin single rules. Random and letter-drawn pictures are then run
// through both the real scan and a plain cell-by-cell reference, and the two results compared.
// Both scans may write to the paint layer, so the reference needs its own copy, taken before
// either runs.
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// The paint layer and the highlight layer, made as large as the picture unless a test wants a
// mismatch.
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
  // Cells are stored as x + y * w, so in this one-row picture the index is just x.
  EXPECT_EQ(s.mapping[2], (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(s.colorCountList, (std::vector<int32_t>{1, 1, 2}));
  ASSERT_EQ(s.chunks.size(), 1u);
  // A one-digit entry is five characters, two spaces on each side of the digit, so two
  // neighbouring digits stand four spaces apart.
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
  // Starts white so that the check at the end proves the scan cleared it.
  l.highlight.fill(Color::white());
  const BoardScan s = scanPicture(pic, l.color, l.highlight, false);
  EXPECT_EQ(s.totalPixels, 1);
  // An unnumbered cell is six spaces, as wide as three digits: six, then two before the 0, two
  // after it and six more.
  EXPECT_EQ(s.chunks[0].text, "        0        \n");
  // White marks a cell without a number; a numbered cell is left clear until it is painted.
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
  // Takes both sides of each change in length: 7 to 42, and 99 to 100.
  for (const Case& c : {Case{7, "  7  "}, Case{42, " 42 "}, Case{123, "123"}, Case{0, "  0  "},
                        Case{99, " 99 "}, Case{100, "100"}}) {
    std::string text;
    appendNumberEntry(text, c.n);
    EXPECT_EQ(text, c.entry);
    // A space is half a digit, a cell three digits: every entry is six half-digits.
    int halves = 0;
    // For 42 this adds 1 + 2 + 2 + 1 = 6.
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
  // Cells 0 and 5 match their colour after rounding; cell 1 holds blue over red and stays in the
  // list of red.
  EXPECT_EQ(s.totalColorPixels, 2);
  EXPECT_EQ(s.mapping[0], (std::vector<int32_t>{1, 2, 3, 4}));
  // A finished colour keeps its palette number and its count of cells; only its list of cells to
  // paint is empty.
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
  // At width 50, row 50 gives 50 * 50 - 1 = 2499, just too few, and row 51 gives 2549, so the
  // first chunk takes rows 0 to 50. A 40 x 40 picture has 1600 cells and never opens a second.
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
    // Each row ends in one line break, so the sum over the chunks shows that no row was lost or
    // written twice.
    EXPECT_EQ(lines, c.h);
    for (const TextChunk& chunk : s.chunks) {
      const std::size_t cells = chunk.text.size() / 6;  // one-digit entries are six characters
      EXPECT_LE(cells, static_cast<std::size_t>(kCellsPerTextChunk + c.w));
    }
  }
}

// The scan's rules spelt out on float reads, rounding and an ordered map, to hold the byte-level
// scan to.
BoardScan referenceScan(const Texture& pic, Texture& layer, bool loaded) {
  BoardScan s;
  // Floats can serve as the key because rounding gives equal tenths the very same value.
  std::map<std::array<float, 4>, int32_t> track;
  const int w = pic.width(), h = pic.height();
  std::string text;
  // Index of the last cell of the row before; 0 at the start, so that row 0 opens the first chunk.
  int64_t k = 0;
  for (int y = 0; y < h; ++y) {
    // At width 50, k is 2549 after row 50; 2549 / 2500 is 1, which equals the one chunk so far, so
    // row 51 opens the next.
    if (k / kCellsPerTextChunk == static_cast<int64_t>(s.chunks.size())) {
      if (!s.chunks.empty()) s.chunks.back().text = text;
      s.chunks.push_back({y, {}});
      text.clear();
    }
    for (int x = 0; x < w; ++x) {
      const Color raw = pic.get_pixel(x, y);
      // Tested before rounding: alpha 127 / 255 is 0.498 and would round up to 0.5, which would
      // number the cell.
      if (raw.a < 0.5f) {
        text += "      ";
        if (!loaded) layer.set_pixel(x, y, Color::white());
        continue;
      }
      const Color p = roundColor(raw);
      // Stays clear on a fresh board. The picture's colour has a rounded alpha of at least 0.5
      // here, so the two cannot match and nothing counts as painted.
      Color q = Color::clear();
      if (loaded) {
        q = roundColor(layer.get_pixel(x, y));
      } else {
        layer.set_pixel(x, y, Color::clear());
      }
      // The palette size is read before the colour is added, so a new colour gets the next free
      // number and a known one keeps its own.
      const auto [it, added] =
          track.try_emplace({p.r, p.g, p.b, p.a}, static_cast<int32_t>(s.palette.size()));
      const int32_t n = it->second;
      // The three lists grow together, so that n is a valid index into each of them.
      if (added) {
        s.palette.push_back(p);
        s.mapping.emplace_back();
        s.colorCountList.push_back(0);
      }
      ++s.totalPixels;
      // Counts painted cells too, unlike the mapping, which holds only those still to paint.
      ++s.colorCountList[n];
      if (q == p) {
        ++s.totalColorPixels;
        text += "      ";
      } else {
        // Going row by row makes every list ascend without sorting.
        s.mapping[n].push_back(x + y * w);
        const std::string d = std::to_string(n);
        text += n < 10 ? "  " + d + "  " : n < 100 ? " " + d + " " : d;
      }
    }
    k = static_cast<int64_t>(y) * w + w - 1;
    text += "\n";
  }
  // The loop stores a chunk's text only when the next one opens, so the last is stored here. The
  // picture must have at least one row, or there is no chunk to take.
  s.chunks.back().text = text;
  return s;
}

void expectSameScan(const BoardScan& got, const BoardScan& want) {
  EXPECT_EQ(got.palette, want.palette);
  EXPECT_EQ(got.mapping, want.mapping);
  EXPECT_EQ(got.colorCountList, want.colorCountList);
  EXPECT_EQ(got.totalPixels, want.totalPixels);
  EXPECT_EQ(got.totalColorPixels, want.totalColorPixels);
  // Stops here on a difference, since the loop below indexes both lists by the same i.
  ASSERT_EQ(got.chunks.size(), want.chunks.size());
  for (std::size_t i = 0; i < got.chunks.size(); ++i) {
    EXPECT_EQ(got.chunks[i].first_row, want.chunks[i].first_row) << i;
    EXPECT_EQ(got.chunks[i].text, want.chunks[i].text) << i;
  }
  ASSERT_EQ(got.palette.size(), want.palette.size());
  // Looking up each palette colour must give back its own position.
  for (std::size_t n = 0; n < got.palette.size(); ++n)
    EXPECT_EQ(got.colorTrack.find(got.palette[n]), static_cast<int32_t>(n));
}

// Random bytes over every channel value (alphas crowded around one half) give thousands of
// colours: one- to four-digit entries, several chunks, rounding on every byte, and runs of
// repeated cells.
TEST(BoardScan, MatchesTheRulesOnFloatReadsForRandomPictures) {
  // A fixed seed repeats the same pictures from run to run.
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> byte(0, 255), nearHalf(120, 136), pick(0, 3);
  for (const engine::PixelFormat format :
       {engine::PixelFormat::RGBA32, engine::PixelFormat::RGB24}) {
    for (const bool loaded : {false, true}) {
      Texture pic(70, 60, format);
      const int bpp = pic.bytes_per_pixel();
      Texture layer(70, 60), highlight(70, 60);
      for (int c = 0; c < 70 * 60; ++c) {
        uint8_t* px = pic.data() + c * bpp;
        for (int i = 0; i < bpp; ++i) px[i] = static_cast<uint8_t>(byte(rng));
        // A quarter of the alphas fall in 120 to 136, on both sides of the step from 127 to 128
        // where numbering begins.
        if (bpp == 4 && pick(rng) == 0) px[3] = static_cast<uint8_t>(nearHalf(rng));
        uint8_t* q = layer.data() + c * 4;
        // Painted in the picture's colour, nearly so (same or next tenths), or anything.
        for (int i = 0; i < 4; ++i) {
          // An RGB24 pixel has no fourth byte, and a painted cell there is opaque.
          const int own = i < bpp ? px[i] : 255;
          const int choice = pick(rng);
          // The offset runs from -15 to 14, less than the 25.5 bytes of one tenth, so it lands in
          // the same tenth or the next. The clamp keeps the sum from wrapping round as a byte.
          q[i] = static_cast<uint8_t>(choice < 2   ? own
                                      : choice < 3 ? std::clamp(own + byte(rng) % 30 - 15, 0, 255)
                                                   : byte(rng));
        }
        // Runs of repeated cells, some crossing from one row into the next.
        if (c > 0 && pick(rng) == 0) {
          std::copy(px - bpp, px, px);
          std::copy(q - 4, q, q);
        }
      }
      Texture wantLayer = layer;
      const BoardScan want = referenceScan(pic, wantLayer, loaded);
      const BoardScan got = scanPicture(pic, layer, highlight, loaded);
      SCOPED_TRACE(testing::Message() << "bpp " << bpp << " loaded " << loaded);
      // More than 1000 colours means that number 1000 is handed out, and its entry is wider than a
      // cell.
      EXPECT_GT(want.palette.size(), 1000u);  // four-digit entries are reached
      EXPECT_GT(want.chunks.size(), 1u);
      if (loaded) {
        EXPECT_GT(want.totalColorPixels, 0);
      }
      expectSameScan(got, want);
      // Compares every byte, which covers both the cells written on a fresh board and a loaded
      // layer that must stay as it was.
      EXPECT_TRUE(std::equal(layer.data(), layer.data() + layer.size_bytes(), wantLayer.data()));
    }
  }
}

// Small pictures drawn as rows of letters (row 0 first), each where a scan that goes by runs
// of equal cells, or counts before it lists, could go wrong. Picture letters: r red, b blue,
// g green, h red at alpha 127 (unnumbered), H red at alpha 128 (numbered), . transparent.
// Layer letters (saved progress): r b g the colour, n nearly red (same tenths), . transparent.
struct FixtureCase {
  const char* name;
  std::vector<std::string> picture;
  std::vector<std::string> layer;  // empty: no saved progress
  engine::PixelFormat format = engine::PixelFormat::RGBA32;
  // Expected counts worked out by hand, so a mistake shared by the scan and the reference still
  // shows.
  int palette = 0, numbered = 0, painted = 0;
};

void PrintTo(const FixtureCase& c, std::ostream* os) {
  *os << c.name;
}

Color letterColor(char c) {
  switch (c) {
    case 'r':
      return kRed;
    case 'b':
      return kBlue;
    case 'g':
      return {0, 1, 0, 1};
    case 'n':
      // Rounds to 1, 0, 0, 1, the same tenths as red, although the bytes differ.
      return {0.97f, 0.03f, 0.01f, 1};
    case 'h':
      return {1, 0, 0, 127 / 255.0f};
    case 'H':
      return {1, 0, 0, 128 / 255.0f};
    default:
      return Color::clear();
  }
}

// The first row sets the width, so all rows of a drawing must be equally long.
Texture drawn(const std::vector<std::string>& rows, engine::PixelFormat format) {
  Texture t(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), format);
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x)
      t.set_pixel(x, y,
                  letterColor(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
  return t;
}

class BoardScanFixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(BoardScanFixtures, MatchTheRulesOnFloatReads) {
  const FixtureCase& c = GetParam();
  const Texture pic = drawn(c.picture, c.format);
  const bool loaded = !c.layer.empty();
  Texture layer =
      loaded ? drawn(c.layer, engine::PixelFormat::RGBA32) : Texture(pic.width(), pic.height());
  // A half-transparent colour that is neither clear nor white shows up any cell the scan failed to
  // write.
  if (!loaded) layer.fill({0.3f, 0.6f, 0.9f, 0.5f});  // whatever was there is replaced
  Texture highlight(pic.width(), pic.height());
  // The highlight layer must end up clear with saved progress as well as without.
  highlight.fill(Color::white());
  Texture wantLayer = layer;
  const BoardScan want = referenceScan(pic, wantLayer, loaded);
  const BoardScan got = scanPicture(pic, layer, highlight, loaded);

  EXPECT_EQ(static_cast<int>(got.palette.size()), c.palette);
  EXPECT_EQ(got.totalPixels, c.numbered);
  EXPECT_EQ(got.totalColorPixels, c.painted);
  expectSameScan(got, want);
  // The order is checked on its own, because a scan that counts first and lists afterwards could
  // fill a list out of order.
  for (const auto& cells : got.mapping) EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end()));
  EXPECT_TRUE(std::equal(layer.data(), layer.data() + layer.size_bytes(), wantLayer.data()));
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) EXPECT_EQ(highlight.get_pixel(x, y), Color::clear());
}

// In the case split by the saved layer, the row rr.nrb over six red cells paints 0, 1, 3 and 4:
// the dot is unpainted and b is the wrong colour. That one run of red must therefore be broken up
// by what is painted.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardScanFixtures,
    ::testing::Values(
        FixtureCase{"one run across the row", {"rrrrrr"}, {}, engine::PixelFormat::RGBA32, 1, 6, 0},
        FixtureCase{"lone cells of alternating colours",
                    {"rbgrbg", "gbrgbr"},
                    {},
                    engine::PixelFormat::RGBA32,
                    3,
                    12,
                    0},
        FixtureCase{"a run split by the saved layer only",
                    {"rrrrrr"},
                    {"rr.nrb"},
                    engine::PixelFormat::RGBA32,
                    1,
                    6,
                    4},
        FixtureCase{"a run split by alpha only",
                    {"hhHHhH", "HHhhHh"},
                    {},
                    engine::PixelFormat::RGBA32,
                    1,
                    6,
                    0},
        FixtureCase{"equal cells at a row's end and the next row's start",
                    {"bbrr", "rrbb", "bbbb"},
                    {},
                    engine::PixelFormat::RGBA32,
                    2,
                    12,
                    0},
        FixtureCase{"a colour painted everywhere keeps its number",
                    {"rbrb", "brbr"},
                    {"rbr.", "brbr"},
                    engine::PixelFormat::RGBA32,
                    2,
                    8,
                    7},
        FixtureCase{"unnumbered cells between the runs",
                    {"r..r..", "..rr.b"},
                    {},
                    engine::PixelFormat::RGBA32,
                    2,
                    5,
                    0},
        FixtureCase{"nothing numbered", {"..h", "h.."}, {}, engine::PixelFormat::RGBA32, 0, 0, 0},
        FixtureCase{"one column", {"r", "r", "b", "r"}, {}, engine::PixelFormat::RGBA32, 2, 4, 0},
        FixtureCase{"an opaque picture with saved progress",
                    {"rrgg", "bbrr"},
                    {"nrg.", "..rb"},
                    engine::PixelFormat::RGB24,
                    3,
                    8,
                    4}),
    [](const auto& info) { return test::case_name(info.index, info.param.name); });

TEST(BoardScan, LayersOfAnotherSizeAreNotTouched) {
  Texture pic(4, 4);
  pic.fill(kRed);
  Layers l(2, 2);
  // A 2 x 2 layer has no cell for most of the 4 x 4 picture, so the scan has to give an empty
  // result instead of reading past it.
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
  // With no alpha stored, the colour reads as fully opaque and equals red with alpha 1.
  EXPECT_EQ(s.palette[0], kRed);
  EXPECT_EQ(s.totalPixels, 2);
}

}  // namespace
}  // namespace tessera
