// SPDX-License-Identifier: Apache-2.0
// An atlas that rasterises only some glyphs keeps every glyph's place: its glyphs are drawn
// from the same part of the atlas as a whole one's, at every size, so they look the same.
#include "backends/sdl/render/glyph_atlas.h"

#include <gtest/gtest.h>

#include "backends/sdl/render/fonts.h"
#include "tests/unit/sdl/sdl_suite.h"

namespace sdl {
namespace {

const char* const kFonts = TESSERA_SOURCE_DIR "/assets/fonts";

class GlyphAtlasTest : public sdl::testing::SdlSuite {
 protected:
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)};
  RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
  Fonts fonts{kFonts};
};

TEST_F(GlyphAtlasTest, DigitsOnlyKeepEveryGlyphsPlace) {
  for (const int size : {8, 17, 36, 64}) {
    TTF_Font* font = fonts.get(Face::Regular, size);
    ASSERT_NE(font, nullptr);
    const GlyphAtlas whole(renderer.get(), font), digits(renderer.get(), font, "0123456789");
    ASSERT_NE(digits.texture(), nullptr);
    for (char c = '0'; c <= '9'; ++c) {
      const auto &w = whole.glyph(c), &d = digits.glyph(c);
      ASSERT_TRUE(d.present) << size << " " << c;
      EXPECT_EQ(w.uv.x, d.uv.x) << size << " " << c;
      EXPECT_EQ(w.uv.y, d.uv.y) << size << " " << c;
      EXPECT_EQ(w.uv.w, d.uv.w) << size << " " << c;
      EXPECT_EQ(w.uv.h, d.uv.h) << size << " " << c;
      EXPECT_EQ(w.width, d.width) << size << " " << c;
      EXPECT_EQ(w.height, d.height) << size << " " << c;
    }
    for (const char c : {'A', 'x', '%'}) EXPECT_FALSE(digits.glyph(c).present) << size << " " << c;
    EXPECT_EQ(whole.ascent(), digits.ascent());
    EXPECT_EQ(whole.digit_advance(), digits.digit_advance());
  }
}

}  // namespace
}  // namespace sdl
