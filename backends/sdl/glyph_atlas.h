#pragma once

#include <array>
#include <string_view>

#include "backends/sdl/sdl_handles.h"

namespace sdl {

// The printable ASCII characters of one font rendered once into a single texture, for text
// that is laid out by the engine and drawn as batched quads.
class GlyphAtlas {
 public:
  struct Glyph {
    SDL_FRect uv{};               // in 0..1 of the atlas
    float width = 0, height = 0;  // pixels of the rendered glyph box
    bool present = false;
  };

  static constexpr std::string_view kPrintable =
      "!\"#$%&'()*+,-./"
      "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
  static_assert(kPrintable.size() == 94);
  static constexpr std::string_view kDigits = "0123456789";

  // The glyphs of `characters`; nullptr-texture atlas when the font is missing, and then
  // draw() draws nothing. Each glyph costs a rasterisation: an atlas for numbers holds digits.
  GlyphAtlas(SDL_Renderer* renderer, TTF_Font* font, std::string_view characters = kPrintable);

  SDL_Texture* texture() const { return texture_.get(); }
  const Glyph& glyph(char c) const;
  // Pixels from the top of a glyph box down to the baseline.
  float ascent() const { return ascent_; }
  // Advance of the digit '0', in pixels.
  float digit_advance() const { return digit_advance_; }
  // Height of the ink of the digit '0' above the baseline, in pixels.
  float digit_height() const { return digit_height_; }

 private:
  std::array<Glyph, 128> glyphs_{};
  TexturePtr texture_;
  float ascent_ = 0;
  float digit_advance_ = 1;
  float digit_height_ = 0;
};

}  // namespace sdl
