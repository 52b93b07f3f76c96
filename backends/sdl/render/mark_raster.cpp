// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/mark_raster.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/marks.h"

namespace sdl {

namespace {

// Turns a mark's font glyph into pixels in two ways: as a surface with the ink's middle at a given
// point, or as a mask of ones and zeros that becomes fill rectangles. Both start from the same
// kind of render, cut down to its ink so that blank margins around the glyph do not shift the
// mark. For masks, coverage is cached per mark and the fitted result per mark and box size, so a
// repeated draw only walks a finished mask. Failures are cached too, as empty entries that draw
// nothing.
struct Ink {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the box of pixels with any coverage
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

uint8_t alpha_at(const SDL_Surface& s, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(s.pixels) + std::ptrdiff_t(y) * s.pitch;
  // Reads four bytes, so the surface must be 32-bit; render() refuses others.
  const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  // Rendered glyphs are 32-bit with alpha: the mask is read straight from the pixel.
  if (s.format->Amask) return uint8_t((pixel & s.format->Amask) >> s.format->Ashift);
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, s.format, &r, &g, &b, &a);
  return a;
}

Ink ink_of(const SDL_Surface& s) {
  // Starts inside out, so a surface without coverage leaves a box that empty() reports.
  Ink ink{s.w, s.h, 0, 0};
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x)
      if (alpha_at(s, x, y) > 0) {
        ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y);
        ink.x1 = std::max(ink.x1, x + 1), ink.y1 = std::max(ink.y1, y + 1);
      }
  return ink;
}

// The glyph alone, in a 32-bit surface whose pixels can be read.
SurfacePtr render(TTF_Font* font, char32_t codepoint) {
  if (!font || !TTF_GlyphIsProvided32(font, Uint32(codepoint))) return nullptr;
  SurfacePtr s(TTF_RenderGlyph32_Blended(font, Uint32(codepoint), {255, 255, 255, 255}));
  if (!s || s->format->BytesPerPixel != 4) return nullptr;
  return s;
}

}  // namespace

SurfacePtr mark_box(TTF_Font* font, char32_t codepoint, int box_w, int box_h, float centre_x,
                    float centre_y) {
  SurfacePtr glyph = render(font, codepoint);
  if (!glyph || box_w <= 0 || box_h <= 0) return nullptr;
  const Ink ink = ink_of(*glyph);
  if (ink.empty()) return nullptr;
  SurfacePtr box(SDL_CreateRGBSurfaceWithFormat(0, box_w, box_h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!box) return nullptr;
  SDL_FillRect(box.get(), nullptr, SDL_MapRGBA(box->format, 255, 255, 255, 0));
  // Copies the glyph's colour and alpha as they are instead of blending them into the box.
  SDL_SetSurfaceBlendMode(glyph.get(), SDL_BLENDMODE_NONE);
  SDL_Rect src{ink.x0, ink.y0, ink.x1 - ink.x0, ink.y1 - ink.y0};
  // Ink 7 wide centred at 8 starts at 4.5, rounded to 5. Ink larger than the box is clipped, not
  // scaled.
  SDL_Rect dst{int(std::lround(centre_x - float(src.w) / 2)),
               int(std::lround(centre_y - float(src.h) / 2)), src.w, src.h};
  SDL_BlitSurface(glyph.get(), &src, box.get(), &dst);
  return box;
}

const MarkMasks::Coverage& MarkMasks::coverage(std::size_t k) {
  // The entry is added before rendering, so a missing glyph or a `k` out of range stays empty and
  // is not tried again. Map nodes do not move, so returned references survive later insertions.
  auto [it, added] = renders_.try_emplace(k);
  if (!added || k >= engine::marks::count()) return it->second;
  SurfacePtr glyph = render(font_, engine::marks::all()[k].codepoint);
  if (!glyph) return it->second;
  const Ink ink = ink_of(*glyph);
  if (ink.empty()) return it->second;
  Coverage& c = it->second;
  c.w = ink.x1 - ink.x0, c.h = ink.y1 - ink.y0;
  c.alpha.resize(std::size_t(c.w) * std::size_t(c.h));
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      c.alpha[std::size_t(y) * std::size_t(c.w) + std::size_t(x)] =
          alpha_at(*glyph, ink.x0 + x, ink.y0 + y);
  return c;
}

const std::vector<uint8_t>& MarkMasks::mask(std::size_t k, int w, int h) {
  auto [it, added] = masks_.try_emplace({k, w, h});
  if (!added || w <= 0 || h <= 0) return it->second;
  const Coverage& c = coverage(k);
  if (c.alpha.empty()) return it->second;
  // The ink keeps its proportions, as large as the box allows, in the box's middle.
  const double scale = std::min(double(w) / c.w, double(h) / c.h);
  // Ink 40 x 20 in a 10 x 10 box scales by 0.25 to 10 x 5, two rows down. The lower clamp keeps a
  // very thin shape at least one pixel thick.
  const int tw = std::clamp(int(std::lround(c.w * scale)), 1, w);
  const int th = std::clamp(int(std::lround(c.h * scale)), 1, h);
  const int ox = (w - tw) / 2, oy = (h - th) / 2;
  std::vector<uint8_t>& m = it->second;
  m.assign(std::size_t(w) * std::size_t(h), 0);
  const double sx = double(c.w) / tw, sy = double(c.h) / th;
  std::vector<float> cover(std::size_t(tw) * std::size_t(th));
  float total = 0;
  for (int ty = 0; ty < th; ++ty) {
    // When the ink is enlarged, a target row can span less than one source row; taking at least
    // one keeps the average below from dividing by zero.
    const int y0 = int(ty * sy), y1 = std::max(y0 + 1, int((ty + 1) * sy));
    for (int tx = 0; tx < tw; ++tx) {
      const int x0 = int(tx * sx), x1 = std::max(x0 + 1, int((tx + 1) * sx));
      uint64_t sum = 0;
      for (int y = y0; y < y1 && y < c.h; ++y)
        for (int x = x0; x < x1 && x < c.w; ++x)
          sum += c.alpha[std::size_t(y) * std::size_t(c.w) + std::size_t(x)];
      const float f = float(sum) / (float(x1 - x0) * float(y1 - y0) * 255);
      cover[std::size_t(ty) * std::size_t(tw) + std::size_t(tx)] = f;
      total += f;
    }
  }
  // Cut a little under half; where that keeps much less ink than the shape covers (the thin
  // strokes of an outline at a few pixels fall between pixels), cut lower so that they stay.
  const auto cut = [&](float at) {
    // Each cut rewrites the whole fitted area, so a second one leaves nothing of the first.
    int kept = 0;
    for (int ty = 0; ty < th; ++ty)
      for (int tx = 0; tx < tw; ++tx) {
        const bool ink = cover[std::size_t(ty) * std::size_t(tw) + std::size_t(tx)] >= at;
        m[std::size_t(oy + ty) * std::size_t(w) + std::size_t(ox + tx)] = ink ? 1 : 0;
        kept += ink;
      }
    return kept;
  };
  // Ten pixels at 0.3 coverage total 3: the first cut keeps none, less than 1.8, so the second
  // keeps all ten.
  if (float(cut(0.4f)) < 0.6f * total) cut(0.2f);
  return m;
}

void MarkMasks::append_rects(std::size_t k, int x, int y, int w, int h,
                             std::vector<SDL_Rect>& out) {
  const std::vector<uint8_t>& m = mask(k, w, h);
  if (m.empty()) return;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w;) {
      if (!m[std::size_t(row) * std::size_t(w) + std::size_t(col)]) {
        ++col;
        continue;
      }
      // One rectangle per run of ink: a row 1 1 0 1 at x = 5 gives widths 2 at 5 and 1 at 8.
      const int start = col;
      while (col < w && m[std::size_t(row) * std::size_t(w) + std::size_t(col)]) ++col;
      out.push_back({x + start, y + row, col - start, 1});
    }
}

}  // namespace sdl
