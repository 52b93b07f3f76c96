// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "backends/sdl/render/mark_raster.h"
#include "engine/gfx/marks.h"

namespace sdl {

GlyphAtlas::Raster GlyphAtlas::rasterise(TTF_Font* font, std::string_view drawn,
                                         TTF_Font* mark_font) {
  Raster out;
  if (!font) return out;
  out.ascent = float(TTF_FontAscent(font));
  int minx, maxx, miny, maxy, advance;
  if (TTF_GlyphMetrics32(font, '0', &minx, &maxx, &miny, &maxy, &advance) == 0 && advance > 0) {
    out.digit_advance = float(advance);
    out.digit_height = float(maxy);
  }

  // Render each glyph box (pen at its left edge, baseline `ascent` from its top) and pack the
  // boxes in rows of a 1024-pixel-wide surface, with a pixel of space against bleeding.
  constexpr int kWidth = 1024, kGap = 2;
  const SDL_Color white{255, 255, 255, 255};
  // Glyphs left out are measured, not rasterised: a glyph is rendered at the size the font
  // measures its one-character text.
  std::vector<std::pair<unsigned char, SurfacePtr>> rendered;
  std::vector<SDL_Rect> places;
  int x = kGap, y = kGap, row_h = 0;
  const auto place = [&](unsigned char c, SurfacePtr s, int w, int h) {
    if (x + w + kGap > kWidth) {
      x = kGap;
      y += row_h + kGap;
      row_h = 0;
    }
    if (s) {
      rendered.emplace_back(c, std::move(s));
      places.push_back({x, y, w, h});
    }
    x += w + kGap;
    row_h = std::max(row_h, h);
  };
  for (int c = 33; c < 127; ++c) {
    SurfacePtr s;
    int w = 0, h = 0;
    const char text[2] = {char(c), 0};
    if (drawn.empty() || drawn.find(char(c)) != std::string_view::npos) {
      s.reset(TTF_RenderGlyph32_Blended(font, Uint32(c), white));
      if (!s) continue;
      w = s->w, h = s->h;
    } else if (TTF_SizeUTF8(font, text, &w, &h) != 0 || w <= 0 || h <= 0) {
      continue;
    }
    place((unsigned char)c, std::move(s), w, h);
  }
  if (mark_font) {
    // A digit's box: as wide as its advance, as high as the font, with the mark's ink centred
    // where the digits' ink is.
    const int w = std::max(1, int(std::lround(out.digit_advance)));
    const int h = std::max(1, TTF_FontHeight(font));
    for (std::size_t k = 0; k < engine::marks::count(); ++k) {
      SurfacePtr s = mark_box(mark_font, engine::marks::all()[k].codepoint, w, h, float(w) / 2,
                              out.ascent - out.digit_height / 2);
      if (s) place((unsigned char)engine::marks::byte_of(k), std::move(s), w, h);
    }
    out.marks = true;
  }
  const int height = y + row_h + kGap;
  SurfacePtr atlas(SDL_CreateRGBSurfaceWithFormat(0, kWidth, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!atlas) return out;
  SDL_FillRect(atlas.get(), nullptr, SDL_MapRGBA(atlas->format, 255, 255, 255, 0));
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    SDL_Surface* s = rendered[i].second.get();
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect dst = places[i];
    SDL_BlitSurface(s, nullptr, atlas.get(), &dst);
    Glyph& g = out.glyphs[std::size_t(rendered[i].first)];
    g.uv = {float(places[i].x) / kWidth, float(places[i].y) / float(height),
            float(places[i].w) / kWidth, float(places[i].h) / float(height)};
    g.width = float(places[i].w);
    g.height = float(places[i].h);
    g.present = true;
  }
  out.pixels = std::move(atlas);
  return out;
}

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, Raster raster)
    : glyphs_(raster.glyphs),
      ascent_(raster.ascent),
      digit_advance_(raster.digit_advance),
      digit_height_(raster.digit_height),
      has_marks_(raster.marks) {
  if (!raster.pixels) return;
  texture_.reset(SDL_CreateTextureFromSurface(renderer, raster.pixels.get()));
  if (texture_) {
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
  }
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(char c) const {
  static const Glyph none{};
  const auto i = static_cast<unsigned char>(c);
  return i < glyphs_.size() ? glyphs_[i] : none;
}

}  // namespace sdl
