// SPDX-License-Identifier: Apache-2.0
// The marks come from glyphs of the shipped faces: every one is there, the atlas keeps them one
// digit wide beside its other glyphs, and as pixel masks they stay apart from one another.
#include "backends/sdl/render/mark_raster.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "backends/sdl/render/fonts.h"
#include "backends/sdl/render/glyph_atlas.h"
#include "engine/gfx/marks.h"
#include "tests/unit/sdl/sdl_suite.h"

namespace sdl {
namespace {

const char* const kFonts = TESSERA_SOURCE_DIR "/assets/fonts";

// Each test gets its own software renderer and font set; the tests go from the glyphs in the font
// files, to those glyphs packed in an atlas, to small masks made from them.
class MarkRasterTest : public sdl::testing::SdlSuite {
 protected:
  // Members are built in this order and destroyed in reverse, so the surface exists before the
  // renderer that draws into it and outlives it.
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)};
  RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
  Fonts fonts{kFonts};
};

TEST_F(MarkRasterTest, BothFacesHaveEveryMark) {
  // Regular for the cells, bold for the palette buttons' labels.
  for (const Face face : {Face::Regular, Face::Bold}) {
    TTF_Font* font = fonts.get(face, 32);
    // An assertion, not an expectation: the loop below hands this pointer straight to SDL_ttf.
    ASSERT_NE(font, nullptr);
    for (std::size_t k = 0; k < engine::marks::count(); ++k)
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, Uint32(engine::marks::all()[k].codepoint)))
          << "mark " << k << " U+" << std::hex << Uint32(engine::marks::all()[k].codepoint);
  }
}

TEST_F(MarkRasterTest, AnAtlasWithMarksKeepsItsOtherGlyphsAndGivesEachMarkADigitsBox) {
  for (const int size : {12, 36, 64}) {
    TTF_Font* font = fonts.get(Face::Regular, size);
    // The atlases differ only in the last argument, a mark font at three quarters of the digit
    // size: 9 for 12, 27 for 36, 48 for 64.
    const GlyphAtlas plain(renderer.get(), font, "0123456789"),
        marked(renderer.get(), font, "0123456789", fonts.get(Face::Regular, size * 3 / 4));
    EXPECT_FALSE(plain.has_marks());
    ASSERT_TRUE(marked.has_marks());
    for (char c = '0'; c <= '9'; ++c) {
      EXPECT_EQ(plain.glyph(c).width, marked.glyph(c).width) << size << c;
      // Comparing the offset as well as the width catches a mark packed ahead of a digit.
      EXPECT_EQ(plain.glyph(c).uv.x, marked.glyph(c).uv.x) << size << c;
    }
    for (std::size_t k = 0; k < engine::marks::count(); ++k) {
      const char b = engine::marks::byte_of(k);
      EXPECT_FALSE(plain.glyph(b).present) << size << " " << k;
      const auto& g = marked.glyph(b);
      ASSERT_TRUE(g.present) << size << " " << k;
      EXPECT_EQ(g.width, std::lround(marked.digit_advance())) << size << " " << k;
      EXPECT_EQ(g.height, marked.glyph('0').height) << size << " " << k;
    }
  }
}

TEST_F(MarkRasterTest, PixelMasksFitTheirBoxAndNoTwoMarksLookAlike) {
  MarkMasks masks(fonts.get(Face::Regular, 96));
  for (const int side : {6, 9, 15}) {
    // Keyed by the whole mask, so emplace fails for a repeat and alike counts marks equal to an
    // earlier one: three identical masks count as two.
    std::map<std::vector<uint8_t>, std::size_t> seen;
    int alike = 0;
    for (std::size_t k = 0; k < engine::marks::count(); ++k) {
      const std::vector<uint8_t>& m = masks.mask(k, side, side);
      ASSERT_EQ(m.size(), std::size_t(side * side)) << k;
      int ink = 0;
      for (uint8_t p : m) ink += p;
      EXPECT_GT(ink, 0) << "mark " << k << " vanishes at " << side;
      alike += !seen.emplace(m, k).second;
      std::vector<SDL_Rect> rects;
      // The origin is off zero and differs by axis, so rectangles that ignore it or swap x and y
      // land outside the box.
      masks.append_rects(k, 100, 200, side, side, rects);
      int covered = 0;
      for (const SDL_Rect& r : rects) {
        EXPECT_TRUE(r.x >= 100 && r.y >= 200 && r.x + r.w <= 100 + side && r.y + r.h <= 200 + side)
            << k;
        covered += r.w * r.h;
      }
      // Overlapping rectangles would count their shared pixels twice and push the sum past the
      // ink.
      EXPECT_EQ(covered, ink) << k;
    }
    // At 6 and 9 pixels repeats are tolerated; only the 15 pixel masks must all differ.
    if (side >= 15) {
      EXPECT_EQ(alike, 0) << "marks alike at " << side << " pixels";
    }
  }
  // Solid and outline of one shape differ in the middle.
  const auto middle = [&](engine::marks::Shape shape, engine::marks::Fill fill) {
    for (std::size_t k = 0; k < engine::marks::count(); ++k)
      if (engine::marks::all()[k].shape == shape && engine::marks::all()[k].fill == fill)
        return int(masks.mask(k, 9, 9)[4 * 9 + 4]);
    // Neither 0 nor 1, so a shape lacking either fill fails the checks below.
    return -1;
  };
  using enum engine::marks::Shape;
  using enum engine::marks::Fill;
  for (const auto shape : {Circle, Square, Diamond}) {
    EXPECT_EQ(middle(shape, Solid), 1) << int(shape);
    EXPECT_EQ(middle(shape, Outline), 0) << int(shape);
  }
}

}  // namespace
}  // namespace sdl
