// Small cells show their numbers in the 3 x 5 pixel font: each entry's digits exactly as the
// glyph masks say, centred in the entry's own cell, and nothing else of the text anywhere.
#include "backends/sdl/pixel_digits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backends/sdl/frame_renderer.h"
#include "engine/gfx/camera_component.h"
#include "engine/gfx/world_text.h"
#include "engine/runtime/engine.h"
#include "tests/unit/sdl/backend/sdl_suite.h"

namespace sdl {
namespace {

namespace pd = pixel_digits;

TEST(PixelDigitsTest, ScaleKeepsEntriesApartAndDropsOnlyWhatCannotFit) {
  struct Case {
    int count, cell, scale;
  };
  const Case cases[] = {
      {1, 7, 1},  {2, 7, 0},  {2, 8, 1},  {3, 11, 0}, {3, 12, 1},
      {2, 17, 1}, {1, 17, 1}, {2, 18, 2}, {1, 18, 2}, {3, 18, 1},
      {3, 26, 2}, {2, 27, 2}, {2, 28, 3}, {1, 2, 0},  {3, 5, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pd::scale_for(c.count, c.cell), c.scale)
        << c.count << " digits in " << c.cell << " pixels";
}

TEST(PixelDigitsTest, RectanglesCoverEachGlyphsInkExactlyOnce) {
  for (int scale = 1; scale <= 3; ++scale)
    for (int d = 0; d <= 9; ++d) {
      std::vector<SDL_Rect> rects;
      // The digit after a non-digit: skipped characters take no room.
      pd::append_rects(std::string("x") + char('0' + d), 10, 20, scale, rects);
      std::vector<int> hits(pd::kColumns * pd::kRows * scale * scale, 0);
      const int w = pd::kColumns * scale;
      for (const SDL_Rect& r : rects)
        for (int y = r.y; y < r.y + r.h; ++y)
          for (int x = r.x; x < r.x + r.w; ++x) {
            ASSERT_TRUE(x >= 10 && x < 10 + w && y >= 20 && y < 20 + pd::kRows * scale)
                << "digit " << d << " scale " << scale << " spills to " << x << "," << y;
            ++hits[std::size_t((y - 20) * w + (x - 10))];
          }
      for (int y = 0; y < pd::kRows * scale; ++y)
        for (int x = 0; x < w; ++x)
          EXPECT_EQ(hits[std::size_t(y * w + x)], pd::ink(d, x / scale, y / scale) ? 1 : 0)
              << "digit " << d << " scale " << scale << " pixel " << x << "," << y;
      // No more rectangles than runs of ink along the rows.
      int runs = 0;
      for (int r = 0; r < pd::kRows; ++r)
        for (int c = 0; c < pd::kColumns; ++c) runs += pd::ink(d, c, r) && !pd::ink(d, c - 1, r);
      EXPECT_LE(int(rects.size()), runs) << "digit " << d;
    }
}

constexpr int kW = 96, kH = 48;
const char* const kFonts = TESSERA_SOURCE_DIR "/assets/fonts";
const engine::Color kInk{0.1f, 0.1f, 0.4f, 1};

struct Output {
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)};
  RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
};

// A text whose first cell's left edge is the window's left edge and whose line 0 baseline is
// the window's middle row, seen at `cell` pixels per cell.
class View {
 public:
  View(std::string text, int cell) : text_(std::move(text)), cell_(cell) {
    engine.screens().add("Text", [this](engine::Object& root) {
      const float size = float(kH) / 2 / float(cell_);
      root.create_child("Camera").add<engine::CameraComponent>(size).camera.position = {0, 0, -10};
      engine::Object& o = root.create_child("Numbers");
      o.set_local_position({-size * float(kW) / float(kH), 0, 0});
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

  // Whether (x, y) is the text's colour; any colour but that and the white background fails.
  bool inked(int x, int y) const {
    const auto* p =
        static_cast<const uint8_t*>(out.surface->pixels) + y * out.surface->pitch + x * 4;
    const bool ink = p[0] == engine::to_byte(kInk.r) && p[1] == engine::to_byte(kInk.g) &&
                     p[2] == engine::to_byte(kInk.b);
    const bool blank = p[0] == 255 && p[1] == 255 && p[2] == 255;
    EXPECT_TRUE(ink || blank) << "pixel " << x << "," << y << " is neither ink nor background";
    return ink;
  }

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
  for (int cell : {8, 10, 12, 13, 17}) {
    SCOPED_TRACE("cell " + std::to_string(cell));
    const View v(line, cell);
    std::set<std::pair<int, int>> expected;
    float first_centre = -1;
    for (int k = 0; k < int(entries.size()) && k * cell < kW; ++k) {
      std::string digits;
      for (char ch : entries[std::size_t(k)])
        if (ch != ' ') digits += ch;
      const int n = digits.empty() ? 0 : pd::scale_for(int(digits.size()), cell);
      if (n == 0) continue;
      const int w = pd::run_width(int(digits.size()), n);
      const int left = k * cell + (cell - w + 1) / 2;
      // The entry's top row, found in the picture; the glyphs are checked from there.
      int top = -1;
      for (int y = 0; y < kH && top < 0; ++y)
        for (int x = k * cell; x < (k + 1) * cell; ++x)
          if (v.inked(x, y)) {
            top = y;
            break;
          }
      if (left >= kW) continue;  // the part of the cell in view is blank
      ASSERT_GE(top, 0) << "entry " << k << " not drawn";
      const float centre = float(top) + float(pd::kRows * n) / 2;
      if (first_centre < 0) first_centre = centre;
      EXPECT_NEAR(centre, first_centre, 0.5f) << "entry " << k << " off its line";
      // Above the baseline (the middle row), by less than half a cell.
      EXPECT_LT(centre, float(kH) / 2);
      EXPECT_GT(centre, float(kH) / 2 - float(cell) / 2);
      for (int i = 0; i < int(digits.size()); ++i)
        for (int r = 0; r < pd::kRows * n; ++r)
          for (int c = 0; c < pd::kColumns * n; ++c)
            if (pd::ink(digits[std::size_t(i)] - '0', c / n, r / n))
              expected.insert({left + i * (pd::kColumns + 1) * n + c, top + r});
    }
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        EXPECT_EQ(v.inked(x, y), expected.count({x, y}) == 1) << "pixel " << x << "," << y;
  }
}

TEST_F(PixelTextTest, LaterLinesOneCellHigherAndAStillFrameOneCopy) {
  View v("  7   42 \n  7   42 ", 12);
  int below = 0, matched = 0;
  for (int y = 12; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (!v.inked(x, y)) continue;
      ++below;
      matched += v.inked(x, y - 12);
    }
  EXPECT_GT(below, 0);
  EXPECT_EQ(matched, below);
  v.frame();
  EXPECT_EQ(v.renderer.stats().copies, 1);
}

TEST_F(PixelTextTest, NothingBelowTheSmallestLegibleCell) {
  const View v("  7   42 123", 6);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) EXPECT_FALSE(v.inked(x, y)) << "pixel " << x << "," << y;
}

}  // namespace
}  // namespace sdl
