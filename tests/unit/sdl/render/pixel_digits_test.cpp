// SPDX-License-Identifier: Apache-2.0
// Small cells show their numbers in the 3 x 5 pixel font: each entry's digits exactly as the
// glyph masks say, sized to the cell and centred in the entry's own cell, and nothing else of
// the text anywhere.
#include "backends/sdl/render/pixel_digits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backends/sdl/render/frame_renderer.h"
#include "engine/gfx/camera_component.h"
#include "engine/gfx/world_text.h"
#include "engine/runtime/engine.h"
#include "tests/unit/sdl/sdl_suite.h"

namespace sdl {
namespace {

namespace pd = pixel_digits;

TEST(PixelDigitsTest, SizeGrowsWithTheCellAndKeepsEntriesApart) {
  struct Case {
    int count, cell;
    pd::Size size;
  };
  const Case cases[] = {
      {1, 4, {}},      {1, 5, {1, 1}},  {1, 9, {1, 2}},  {1, 10, {1, 2}}, {1, 12, {2, 2}},
      {1, 18, {2, 3}}, {1, 19, {3, 3}}, {1, 20, {3, 3}}, {1, 60, {3, 6}}, {2, 8, {}},
      {2, 9, {1, 2}},  {2, 10, {1, 2}}, {2, 16, {1, 3}}, {2, 17, {2, 3}}, {2, 18, {2, 3}},
      {2, 20, {2, 4}}, {2, 24, {2, 4}}, {2, 25, {3, 5}}, {2, 27, {3, 5}}, {3, 12, {}},
      {3, 13, {1, 3}}, {3, 26, {2, 4}}, {0, 20, {}},
  };
  for (const Case& c : cases) {
    const pd::Size s = pd::size_for(c.count, c.cell);
    EXPECT_EQ(s, c.size) << c.count << " digits in " << c.cell << " pixels: stroke " << s.stroke
                         << ", gap " << s.gap;
  }
  // Whatever the cell: the entry fits with a blank beside it wider than the space between its
  // digits (two pixels at least), within the cell's height; the next stroke up would not fit
  // (as large as the cell allows); and a larger cell never draws it smaller.
  const auto fits = [](int count, int cell, pd::Size s) {
    return pd::run_width(count, s) + std::max(2, s.stroke + 1) <= cell && s.height() <= cell;
  };
  for (int count = 1; count <= 3; ++count) {
    pd::Size last;
    for (int cell = 1; cell <= 120; ++cell) {
      const pd::Size s = pd::size_for(count, cell);
      const pd::Size up{s.stroke + 1, s.stroke + 1};
      if (s.stroke < pd::kLargestStroke) {
        EXPECT_FALSE(fits(count, cell, up) && up.height() + 2 * s.stroke <= cell)
            << count << "@" << cell << " could be drawn with stroke " << up.stroke;
      }
      if (s.drawn()) {
        EXPECT_TRUE(fits(count, cell, s)) << count << "@" << cell;
        EXPECT_GE(s.gap, s.stroke);
        EXPECT_LE(s.gap, pd::largest_gap(s.stroke));
      }
      EXPECT_GE(s.height(), last.height()) << count << "@" << cell;
      EXPECT_GE(s.stroke, last.stroke) << count << "@" << cell;
      last = s;
    }
  }
}

TEST(PixelDigitsTest, OneAndTwoDigitsReadFromTwelvePixelCells) {
  // From cells of 12 pixels both are drawn, two digits about as tall as one; from 25 pixels
  // they are drawn alike.
  for (int cell = 12; cell <= 60; ++cell) {
    const pd::Size one = pd::size_for(1, cell), two = pd::size_for(2, cell);
    ASSERT_TRUE(one.drawn() && two.drawn()) << cell;
    EXPECT_GE(10 * two.height(), 7 * one.height()) << cell;
    if (cell >= 25) {
      EXPECT_EQ(two, one) << cell;
    }
  }
}

TEST(PixelDigitsTest, RectanglesCoverEachGlyphsInkExactlyOnce) {
  for (const pd::Size size : {pd::Size{1, 1}, pd::Size{1, 2}, pd::Size{2, 3}, pd::Size{3, 5}})
    for (int d = 0; d <= 9; ++d) {
      std::vector<SDL_Rect> rects;
      // The digit after a non-digit: skipped characters take no room.
      pd::append_rects(std::string("x") + char('0' + d), 10, 20, size, rects);
      const int w = size.width(), h = size.height();
      std::vector<int> hits(std::size_t(w * h), 0);
      for (const SDL_Rect& r : rects)
        for (int y = r.y; y < r.y + r.h; ++y)
          for (int x = r.x; x < r.x + r.w; ++x) {
            ASSERT_TRUE(x >= 10 && x < 10 + w && y >= 20 && y < 20 + h)
                << "digit " << d << " stroke " << size.stroke << " spills to " << x << "," << y;
            ++hits[std::size_t((y - 20) * w + (x - 10))];
          }
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          EXPECT_EQ(hits[std::size_t(y * w + x)], pd::ink_at(d, x, y, size) ? 1 : 0)
              << "digit " << d << " size " << size.stroke << "/" << size.gap << " pixel " << x
              << "," << y;
      // No more rectangles than runs of ink along the rows.
      int runs = 0;
      for (int r = 0; r < pd::kRows; ++r)
        for (int c = 0; c < pd::kColumns; ++c) runs += pd::ink(d, c, r) && !pd::ink(d, c - 1, r);
      EXPECT_LE(int(rects.size()), runs) << "digit " << d;
    }
}

TEST(PixelDigitsTest, TallDigitsStretchOnlyTheRowsBetweenTheStrokes) {
  // An 8 two pixels thick with rows of three between the strokes: 6 x 12.
  const pd::Size s{2, 3};
  ASSERT_EQ(s.height(), 12);
  const char* const rows[] = {"######", "######", "##..##", "##..##", "##..##", "######",
                              "######", "##..##", "##..##", "##..##", "######", "######"};
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(pd::ink_at(8, x, y, s), rows[y][x] == '#') << "pixel " << x << "," << y;
  EXPECT_FALSE(pd::ink_at(8, 6, 0, s));
  EXPECT_FALSE(pd::ink_at(8, 0, 12, s));
}

const char* const kFonts = TESSERA_SOURCE_DIR "/assets/fonts";
const engine::Color kInk{0.1f, 0.1f, 0.4f, 1};

struct Output {
  Output(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())) {}
  SurfacePtr surface;
  RendererPtr renderer;
};

// A text whose first cell's left edge is the window's left edge and whose line 0 baseline is
// the window's middle row, seen at `cell` pixels per cell in a window of w x h pixels.
class View {
 public:
  View(std::string text, int cell, int w = 96, int h = 48)
      : w(w), h(h), out(w, h), text_(std::move(text)), cell_(cell) {
    engine.screens().add("Text", [this](engine::Object& root) {
      const float size = float(this->h) / 2 / float(cell_);
      root.create_child("Camera").add<engine::CameraComponent>(size).camera.position = {0, 0, -10};
      engine::Object& o = root.create_child("Numbers");
      o.set_local_position({-size * float(this->w) / float(this->h), 0, 0});
      o.add<engine::WorldText>(text_, kInk, 0);
    });
    EXPECT_TRUE(engine.load("Text"));
    frame();
  }

  void frame() {
    renderer.fit_to_output(engine);
    engine.frame(1.0f / 60);
    renderer.render(engine);
    SDL_RenderFlush(out.renderer.get());
  }

  const uint8_t* pixel(int x, int y) const {
    return static_cast<const uint8_t*>(out.surface->pixels) + y * out.surface->pitch + x * 4;
  }

  // Whether (x, y) is the text's colour; any colour but that and the white background fails.
  bool inked(int x, int y) const {
    const uint8_t* p = pixel(x, y);
    const bool ink = p[0] == engine::to_byte(kInk.r) && p[1] == engine::to_byte(kInk.g) &&
                     p[2] == engine::to_byte(kInk.b);
    const bool blank = p[0] == 255 && p[1] == 255 && p[2] == 255;
    EXPECT_TRUE(ink || blank) << "pixel " << x << "," << y << " is neither ink nor background";
    return ink;
  }

  // Whether (x, y) is at least half way from the background to the ink, whatever drew it.
  bool dark(int x, int y) const { return pixel(x, y)[0] < (255 + engine::to_byte(kInk.r)) / 2; }

  const int w, h;
  Output out;
  FrameRenderer renderer{out.renderer.get(), kFonts};
  engine::Engine engine;

 private:
  std::string text_;
  int cell_;
};

class PixelTextTest : public sdl::testing::SdlSuite {};

TEST_F(PixelTextTest, EachEntrysDigitsAreTheGlyphMasksCentredInItsCell) {
  const std::vector<std::string> entries = {"  7  ", " 42 ",  "123", "      ",
                                            " 80 ",  "  9  ", "456", "  0  "};
  std::string line;
  for (const auto& e : entries) line += e;
  for (int cell : {5, 8, 10, 12, 13, 17, 20}) {
    SCOPED_TRACE("cell " + std::to_string(cell));
    const View v(line, cell);
    std::set<std::pair<int, int>> expected;
    float first_centre = -1;
    for (int k = 0; k < int(entries.size()) && k * cell < v.w; ++k) {
      std::string digits;
      for (char ch : entries[std::size_t(k)])
        if (ch != ' ') digits += ch;
      const pd::Size size = pd::size_for(int(digits.size()), cell);
      if (!size.drawn()) continue;
      const int w = pd::run_width(int(digits.size()), size);
      const int left = k * cell + (cell - w + 1) / 2;
      // The entry's top row, found in the picture; the glyphs are checked from there.
      int top = -1;
      for (int y = 0; y < v.h && top < 0; ++y)
        for (int x = k * cell; x < std::min(v.w, (k + 1) * cell); ++x)
          if (v.inked(x, y)) {
            top = y;
            break;
          }
      if (left >= v.w) continue;  // the part of the cell in view is blank
      ASSERT_GE(top, 0) << "entry " << k << " not drawn";
      const float centre = float(top) + float(size.height()) / 2;
      if (first_centre < 0) first_centre = centre;
      // Entries of other sizes may sit half a pixel off the first one's middle.
      EXPECT_NEAR(centre, first_centre, 1.0f) << "entry " << k << " off its line";
      // Above the baseline (the middle row), by less than half a cell.
      EXPECT_LT(centre, float(v.h) / 2);
      EXPECT_GT(centre, float(v.h) / 2 - float(cell) / 2);
      for (int i = 0; i < int(digits.size()); ++i)
        for (int r = 0; r < size.height(); ++r)
          for (int c = 0; c < size.width(); ++c)
            if (pd::ink_at(digits[std::size_t(i)] - '0', c, r, size))
              expected.insert({left + i * (size.width() + size.stroke) + c, top + r});
    }
    for (int y = 0; y < v.h; ++y)
      for (int x = 0; x < v.w; ++x)
        EXPECT_EQ(v.inked(x, y), expected.count({x, y}) == 1) << "pixel " << x << "," << y;
  }
}

// The board's start view fits 50 rows into 96 of the view's units of height, so a 45 x 50
// picture has cells of 10 pixels in a 540 x 960 window and of 20 in a 1080 x 1920 one. There
// every number is at least 7 pixels high, the digits of an entry stand apart and neighbouring
// entries further apart still ("141414" reads as three fourteens).
TEST_F(PixelTextTest, BoardNumbersAtTheStartViewAreTallAndKeepTheirGaps) {
  const std::vector<std::string> entries = {"  2  ", " 14 ", " 14 ",  " 14 ", "  7  ",
                                            " 41 ",  " 11 ", "  1  ", " 88 "};
  std::string line;
  for (const auto& e : entries) line += e;
  for (int window_height : {960, 1920}) {
    const int cell = window_height / 96;
    SCOPED_TRACE("cell " + std::to_string(cell));
    const View v(line, cell, cell * int(entries.size()), 4 * cell);
    int last_ink = -100;  // the previous entry's rightmost inked column
    for (int k = 0; k < int(entries.size()); ++k) {
      // Columns and rows with ink in this entry's cell.
      std::vector<bool> column(std::size_t(cell), false);
      int top = v.h, bottom = -1;
      for (int y = 0; y < v.h; ++y)
        for (int x = 0; x < cell; ++x)
          if (v.dark(k * cell + x, y)) {
            column[std::size_t(x)] = true;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
      ASSERT_GE(bottom, 0) << "entry " << k << " not drawn";
      EXPECT_GE(bottom - top + 1, 7) << "entry " << k << " is too short";
      // Runs of inked columns: one per digit.
      int runs = 0, first = -1, last = -1, narrowest_gap = cell;
      for (int x = 0; x < cell; ++x) {
        if (!column[std::size_t(x)]) continue;
        if (first < 0) first = x;
        if (x == 0 || !column[std::size_t(x - 1)]) {
          ++runs;
          if (last >= 0) narrowest_gap = std::min(narrowest_gap, x - last - 1);
        }
        last = x;
      }
      const int digits = entries[std::size_t(k)].find_first_not_of(' ') ==
                                 entries[std::size_t(k)].find_last_not_of(' ')
                             ? 1
                             : 2;
      EXPECT_EQ(runs, digits) << "entry " << k << ": digits run together";
      if (digits == 2) {
        EXPECT_GE(narrowest_gap, 1) << "entry " << k;
      }
      const int between = k * cell + first - last_ink - 1;
      EXPECT_GE(between, 2) << "entries " << k - 1 << " and " << k << " run together";
      if (digits == 2) {
        EXPECT_GT(between, narrowest_gap) << "entry " << k;
      }
      last_ink = k * cell + last;
    }
  }
}

TEST_F(PixelTextTest, LaterLinesOneCellHigherAndAStillFrameCopiesNothing) {
  View v("  7   42 \n  7   42 ", 12, 96, 72);
  // Line 0 lies below the row half a cell above the window's middle, line 1 above it.
  int below = 0, matched = 0;
  for (int y = v.h / 2 - 6; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      if (!v.inked(x, y)) continue;
      ++below;
      matched += v.inked(x, y - 12);
    }
  EXPECT_GT(below, 0);
  EXPECT_EQ(matched, below);
  v.frame();
  // The software output still holds the frame.
  EXPECT_EQ(v.renderer.stats().copies, 0);
}

TEST_F(PixelTextTest, NothingBelowTheSmallestLegibleCell) {
  const View v("  7   42 123", 4);
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) EXPECT_FALSE(v.inked(x, y)) << "pixel " << x << "," << y;
}

}  // namespace
}  // namespace sdl
