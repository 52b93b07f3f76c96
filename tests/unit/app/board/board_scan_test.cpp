#include "app/board/board_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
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

// The scan's rules spelt out on float reads, rounding and an ordered map, to hold the byte-level
// scan to.
BoardScan referenceScan(const Texture& pic, Texture& layer, bool loaded) {
  BoardScan s;
  std::map<std::array<float, 4>, int32_t> track;
  const int w = pic.width(), h = pic.height();
  std::string text;
  int64_t k = 0;
  for (int y = 0; y < h; ++y) {
    if (k / kCellsPerTextChunk == static_cast<int64_t>(s.chunks.size())) {
      if (!s.chunks.empty()) s.chunks.back().text = text;
      s.chunks.push_back({y, {}});
      text.clear();
    }
    for (int x = 0; x < w; ++x) {
      const Color raw = pic.get_pixel(x, y);
      if (raw.a < 0.5f) {
        text += "      ";
        if (!loaded) layer.set_pixel(x, y, Color::white());
        continue;
      }
      const Color p = roundColor(raw);
      Color q = Color::clear();
      if (loaded) {
        q = roundColor(layer.get_pixel(x, y));
      } else {
        layer.set_pixel(x, y, Color::clear());
      }
      const auto [it, added] =
          track.try_emplace({p.r, p.g, p.b, p.a}, static_cast<int32_t>(s.palette.size()));
      const int32_t n = it->second;
      if (added) {
        s.palette.push_back(p);
        s.mapping.emplace_back();
        s.colorCountList.push_back(0);
      }
      ++s.totalPixels;
      ++s.colorCountList[n];
      if (q == p) {
        ++s.totalColorPixels;
        text += "      ";
      } else {
        s.mapping[n].push_back(x + y * w);
        const std::string d = std::to_string(n);
        text += n < 10 ? "  " + d + "  " : n < 100 ? " " + d + " " : d;
      }
    }
    k = static_cast<int64_t>(y) * w + w - 1;
    text += "\n";
  }
  s.chunks.back().text = text;
  return s;
}

void expectSameScan(const BoardScan& got, const BoardScan& want) {
  EXPECT_EQ(got.palette, want.palette);
  EXPECT_EQ(got.mapping, want.mapping);
  EXPECT_EQ(got.colorCountList, want.colorCountList);
  EXPECT_EQ(got.totalPixels, want.totalPixels);
  EXPECT_EQ(got.totalColorPixels, want.totalColorPixels);
  ASSERT_EQ(got.chunks.size(), want.chunks.size());
  for (std::size_t i = 0; i < got.chunks.size(); ++i) {
    EXPECT_EQ(got.chunks[i].first_row, want.chunks[i].first_row) << i;
    EXPECT_EQ(got.chunks[i].text, want.chunks[i].text) << i;
  }
  ASSERT_EQ(got.palette.size(), want.palette.size());
  for (std::size_t n = 0; n < got.palette.size(); ++n)
    EXPECT_EQ(got.colorTrack.find(got.palette[n]), static_cast<int32_t>(n));
}

// Random bytes over every channel value (alphas crowded around one half) give thousands of
// colours: one- to four-digit entries, several chunks, rounding on every byte, and runs of
// repeated cells.
TEST(BoardScan, MatchesTheRulesOnFloatReadsForRandomPictures) {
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
        if (bpp == 4 && pick(rng) == 0) px[3] = static_cast<uint8_t>(nearHalf(rng));
        uint8_t* q = layer.data() + c * 4;
        // Painted in the picture's colour, nearly so (same or next tenths), or anything.
        for (int i = 0; i < 4; ++i) {
          const int own = i < bpp ? px[i] : 255;
          const int choice = pick(rng);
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
      EXPECT_GT(want.palette.size(), 1000u);  // four-digit entries are reached
      EXPECT_GT(want.chunks.size(), 1u);
      if (loaded) {
        EXPECT_GT(want.totalColorPixels, 0);
      }
      expectSameScan(got, want);
      EXPECT_TRUE(std::equal(layer.data(), layer.data() + layer.size_bytes(), wantLayer.data()));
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
