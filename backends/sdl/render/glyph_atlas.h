// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <string_view>

#include "backends/sdl/sdl_handles.h"

namespace sdl {

// The printable ASCII characters of one font rendered once into a single texture, for text
// that is laid out by the engine and drawn as batched quads; and, when asked, the marks of
// engine/gfx/marks.h under their bytes, each in a box one digit wide, centred on the digits.
class GlyphAtlas {
 public:
  struct Glyph {
    SDL_FRect uv{};               // in 0..1 of the atlas
    float width = 0, height = 0;  // pixels of the rendered glyph box
    bool present = false;
  };

  // The atlas in memory, before it is uploaded: made without a renderer, on any thread.
  struct Raster {
    std::array<Glyph, 256> glyphs{};
    SurfacePtr pixels;  // none when the font is missing
    float ascent = 0, digit_advance = 1, digit_height = 0;
    bool marks = false;
  };
  // Only the glyphs of `drawn` are rasterised (each costs a rasterisation); every printable
  // glyph has its place, so that an atlas of a few glyphs draws them exactly as a whole one does.
  // With `mark_font` (the same face, smaller, so that a mark's ink is no wider than a digit) the
  // marks are rasterised too, after every ASCII glyph.
  static Raster rasterise(TTF_Font* font, std::string_view drawn = {},
                          TTF_Font* mark_font = nullptr);

  // nullptr-texture atlas when the font is missing; draw() then draws nothing.
  GlyphAtlas(SDL_Renderer* renderer, TTF_Font* font, std::string_view drawn = {},
             TTF_Font* mark_font = nullptr)
      : GlyphAtlas(renderer, rasterise(font, drawn, mark_font)) {}
  GlyphAtlas(SDL_Renderer* renderer, Raster raster);

  SDL_Texture* texture() const { return texture_.get(); }
  const Glyph& glyph(char c) const;
  // Whether the marks were rasterised.
  bool has_marks() const { return has_marks_; }
  // Pixels from the top of a glyph box down to the baseline.
  float ascent() const { return ascent_; }
  // Advance of the digit '0', in pixels.
  float digit_advance() const { return digit_advance_; }
  // Height of the ink of the digit '0' above the baseline, in pixels.
  float digit_height() const { return digit_height_; }

 private:
  std::array<Glyph, 256> glyphs_{};
  TexturePtr texture_;
  float ascent_ = 0;
  float digit_advance_ = 1;
  float digit_height_ = 0;
  bool has_marks_ = false;
};

}  // namespace sdl
