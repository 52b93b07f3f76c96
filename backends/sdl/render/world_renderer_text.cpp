// SPDX-License-Identifier: Apache-2.0
// The world renderer's number texts: glyphs from atlases at their size on screen, a whole text
// cached while it is small, or the pixel font's digits.

#include "backends/sdl/render/world_renderer.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/render/pixel_digits.h"
#include "backends/sdl/render/render_target_scope.h"
#include "backends/sdl/render/world_drawing.h"
#include "engine/gfx/marks.h"
#include "engine/gfx/world_text.h"

namespace sdl {

using namespace world_drawing;

const WorldRenderer::Extent& WorldRenderer::extent(const engine::WorldText& t) {
  Extent& e = extents_[&t];
  if (!e.owner.expired() && e.revision == t.revision()) return e;
  e.owner = t.weak_as<engine::Component>(&t);
  e.revision = t.revision();
  const float k = engine::WorldText::kDigitWidth / atlas_.digit_advance();  // cells per pixel
  float glyph_h = 0;
  for (char c = '0'; c <= '9'; ++c) glyph_h = std::max(glyph_h, atlas_.glyph(c).height);
  int widest = 0;
  for (std::size_t i = 0; i < t.line_count(); ++i) {
    int halves = 0;
    for (char c : t.line(i)) halves += engine::WorldText::advance_halves(c);
    widest = std::max(widest, halves);
  }
  e.width = widest == 0 ? 0 : float(widest) / engine::WorldText::kHalvesPerCell + 1;
  // A quarter cell to spare: atlases of other sizes round their metrics differently.
  e.top = float(t.line_count()) - 1 + atlas_.ascent() * k + 0.25f;
  e.bottom = -(glyph_h - atlas_.ascent()) * k - 0.25f;
  return e;
}

bool WorldRenderer::outline_digits(float cell_pixels) const {
  // A TrueType digit is a third of a cell wide (three of them fill one); the pixel digits are
  // larger until their stroke stops growing, and the outlines take over where they catch up.
  if (!atlas_.texture() || atlas_.digit_advance() <= 0) return false;
  const float outline =
      atlas_.digit_height() * cell_pixels * engine::WorldText::kDigitWidth / atlas_.digit_advance();
  return outline >= float(pixel_digits::size_for(1, int(cell_pixels)).height());
}

const GlyphAtlas& WorldRenderer::atlas_for(float cell_pixels, bool marks) {
  const float wanted = cell_pixels * engine::WorldText::kDigitWidth;  // a digit's advance
  // DejaVu Sans digits advance about 0.64 of the pixel size; start just above and step down.
  // Only a few sizes: every size up to 16 pixels, even ones to 32, then multiples of 4, so
  // that a zoom passes through few of them.
  const auto rounded = [](int px) { return px <= 16 ? px : px <= 32 ? px & ~1 : px & ~3; };
  int size = rounded(std::clamp(int(std::ceil(wanted / 0.6f)), 4, kLargestAtlasPixels));
  // Sizes are tried by the font's own metrics: an atlas is made only for the size taken, and
  // rasterises the digits, all a number text shows.
  for (;; size = rounded(size - 1)) {
    TTF_Font* font = fonts_.get(Face::Regular, size);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (size == 4 || !font || TTF_GlyphMetrics32(font, '0', &minx, &maxx, &miny, &maxy, &advance) ||
        advance <= 0 || float(advance) <= wanted)
      break;
  }
  Atlas& slot = atlases_[size];
  if (!slot.atlas || (marks && !slot.atlas->has_marks()))
    slot.atlas = std::make_unique<GlyphAtlas>(renderer_, fonts_.get(Face::Regular, size),
                                              "0123456789", marks ? mark_font(size) : nullptr);
  slot.used = frame_;
  return *slot.atlas;
}

void WorldRenderer::evict_atlases() {
  while (atlases_.size() > kAtlasesKept) {
    auto oldest = atlases_.begin();
    for (auto it = atlases_.begin(); it != atlases_.end(); ++it)
      if (it->second.used < oldest->second.used) oldest = it;
    atlases_.erase(oldest);
  }
}

WorldRenderer::Span WorldRenderer::drawn_span(const Mapping& m, int width, float origin_y) const {
  if (cull_.empty()) return {view_bottom_, view_top_, 0, width};
  const double a = (cull_.y0 - m.by) / m.ay + origin_y, b = (cull_.y1 - m.by) / m.ay + origin_y;
  return {std::max(view_bottom_, float(std::min(a, b))), std::min(view_top_, float(std::max(a, b))),
          cull_.x0, cull_.x1};
}

void WorldRenderer::draw_text_glyphs(const engine::WorldText& t, const Mapping& m,
                                     const GlyphAtlas& a, int width, FrameStats& stats) {
  const Span span = drawn_span(m, width, t.object().position().y);
  const auto range = t.lines_in_view(span.bottom, span.top);
  if (range.first >= range.last) return;
  const engine::Vec3 scale = t.object().world_scale();
  const float gs = glyph_scale(a, std::abs(scale.x * m.ax));
  const float half_cell = scale.x / engine::WorldText::kHalvesPerCell;
  const SDL_Color c = to_sdl(t.color);
  for (std::size_t i = range.first; i < range.last; ++i) {
    const std::string_view line = t.line(i);
    // Whole pixels, so that each glyph is copied as it was rasterised.
    const float top = float(nearest(m.sy(float(i) * scale.y) - a.ascent() * gs));
    int halves = 0;
    ++stats.text_lines;
    for (char ch : line) {
      const int adv = engine::WorldText::advance_halves(ch);
      if (ch != ' ') {
        const auto& g = a.glyph(ch);
        if (g.present) {
          const float x0 = float(nearest(m.sx(float(halves) * half_cell)));
          const float x1 = x0 + g.width * gs;
          if (x1 >= float(span.left) && x0 <= float(span.right)) {
            push_quad(vertices_, indices_, x0, top, x1, top + g.height * gs, c, g.uv);
            ++stats.text_quads;
          }
        }
      }
      halves += adv;
    }
  }
}

bool WorldRenderer::draw_text_cached(const engine::WorldText& t, const Mapping& m,
                                     const GlyphAtlas& a, FrameStats& stats) {
  const engine::Vec3 s = t.object().world_scale();
  const float ppc = std::abs(s.x * m.ax);
  TextEntry& e = text_cache_[&t];
  if (!e.texture || e.revision != t.revision() || e.owner.expired() || e.cell_pixels != ppc ||
      e.atlas != &a) {
    e = TextEntry{};
    e.owner = t.weak_as<engine::Component>(&t);
    e.revision = t.revision();
    e.cell_pixels = ppc;
    e.atlas = &a;
    const Extent& ext = extent(t);
    e.width = ext.width;
    e.top = ext.top;
    e.bottom = ext.bottom;
    const int tw = std::max(1, int(std::ceil(e.width * ppc)));
    const int th = std::max(1, int(std::ceil((e.top - e.bottom) * ppc)));
    if (tw > 4096 || th > 4096) return false;
    e.texture.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, tw, th));
    if (!e.texture) return false;
    // White glyphs on transparent white: the colour comes from the colour mod when drawn, and
    // blending onto white keeps the edges from darkening.
    {
      RenderTargetScope scope(renderer_, e.texture.get());
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
      SDL_RenderClear(renderer_);
      const SDL_Color white{255, 255, 255, 255};
      const float gs = glyph_scale(a, ppc);
      for (std::size_t i = 0; i < t.line_count(); ++i) {
        const float top = std::round((e.top - float(i)) * ppc - a.ascent() * gs);
        int halves = 0;
        for (char ch : t.line(i)) {
          const auto& g = a.glyph(ch);
          if (ch != ' ' && g.present) {
            const float x0 = std::round(float(halves) / engine::WorldText::kHalvesPerCell * ppc);
            push_quad(vertices_, indices_, x0, top, x0 + g.width * gs, top + g.height * gs, white,
                      g.uv);
          }
          halves += engine::WorldText::advance_halves(ch);
        }
      }
      flush_text(stats, a);
    }
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
  }
  if (!e.texture) return false;
  int tw = 0, th = 0;
  SDL_QueryTexture(e.texture.get(), nullptr, nullptr, &tw, &th);
  // The texture's own size at whole pixels: an unscaled copy.
  const SDL_Rect dst{int(nearest(m.sx(0))), int(nearest(m.sy(e.top * s.y))), tw, th};
  const SDL_Color c = to_sdl(t.color);
  SDL_SetTextureColorMod(e.texture.get(), c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(e.texture.get(), c.a);
  SDL_RenderCopy(renderer_, e.texture.get(), nullptr, &dst);
  stats.text_lines += int(t.line_count());
  return true;
}

void WorldRenderer::draw_text_pixels(const engine::WorldText& t, const Mapping& m, int width,
                                     FrameStats& stats) {
  const Span span = drawn_span(m, width, t.object().position().y);
  const auto range = t.lines_in_view(span.bottom, span.top);
  if (range.first >= range.last) return;
  const engine::Vec3 scale = t.object().world_scale();
  const int cell_pixels = int(std::abs(scale.x * m.ax));
  // Centred where the text's own digits are: half their ink height above the baseline.
  const float centre_up =
      atlas_.digit_height() / 2 * engine::WorldText::kDigitWidth / atlas_.digit_advance();
  constexpr int kCell = engine::WorldText::kHalvesPerCell;
  rects_.clear();
  for (std::size_t i = range.first; i < range.last; ++i) {
    const std::string_view line = t.line(i);
    // The line's cell: a unit high around where the text's digits are centred, at whole
    // pixels; digits are centred in it, so that they sit alike in every row.
    const int row_top = int(nearest(m.sy((float(i) + centre_up + 0.5f) * scale.y)));
    const int row_bottom = int(nearest(m.sy((float(i) + centre_up - 0.5f) * scale.y)));
    ++stats.text_lines;
    // Entry k is the characters that start in cell k; its digits are drawn as one number.
    std::size_t at = 0;
    for (int halves = 0, cell = 0; at < line.size(); ++cell) {
      std::size_t first = std::string_view::npos, last = 0;
      int count = 0;
      for (; at < line.size() && halves < (cell + 1) * kCell; ++at) {
        const char ch = line[at];
        halves += engine::WorldText::advance_halves(ch);
        if ((ch < '0' || ch > '9') && !engine::marks::is_mark(ch)) continue;
        if (first == std::string_view::npos) first = at;
        last = at;
        ++count;
      }
      if (count == 0) continue;
      const PixelRun run = pixel_run(line.substr(first, last + 1 - first), count, cell_pixels);
      if (!run.size.drawn()) continue;
      const int w = run.width, h = run.size.height();
      // The cell's edges at whole pixels, and the digits in the middle of what lies between.
      const int x0 = int(nearest(m.sx(float(cell) * scale.x)));
      const int x1 = int(nearest(m.sx(float(cell + 1) * scale.x)));
      const int left = std::min(x0, x1) + (std::abs(x1 - x0) - w + 1) / 2;
      const int top = std::min(row_top, row_bottom) + (std::abs(row_bottom - row_top) - h) / 2;
      if (left + w < span.left || left > span.right) continue;
      append_pixel_glyphs(run, left, top);
      stats.text_quads += count;
    }
  }
  if (rects_.empty()) return;
  // Into the cleared plate: replace, so that the ink is exactly the text's colour.
  const SDL_Color c = to_sdl(t.color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRects(renderer_, rects_.data(), int(rects_.size()));
  ++stats.geometry_calls;
}

void WorldRenderer::draw_text_unclipped(const engine::WorldText& t, const Mapping& m,
                                        const GlyphAtlas& a, int width, int height,
                                        FrameStats& stats) {
  const PixelRect area = cull_.empty() ? PixelRect{0, 0, width, height} : cull_;
  if (area.empty()) return;
  // Room around the part for any glyph that reaches into it.
  const float gs = glyph_scale(a, std::abs(t.object().world_scale().x * m.ax));
  float largest = 0;
  for (char ch = '0'; ch <= '9'; ++ch)
    largest = std::max({largest, a.glyph(ch).width * gs, a.glyph(ch).height * gs});
  const int pad = int(std::ceil(largest)) + 2;
  const int band = std::min(area.height(), kScratchBandPixels);
  const int sw = area.width() + 2 * pad, sh = band + 2 * pad;
  if (!scratch_ || scratch_w_ < sw || scratch_h_ < sh) {
    scratch_w_ = std::max(scratch_w_, sw);
    scratch_h_ = std::max(scratch_h_, sh);
    scratch_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                     scratch_w_, scratch_h_));
    if (!scratch_) {
      scratch_w_ = scratch_h_ = 0;
      return;
    }
    SDL_SetTextureBlendMode(scratch_.get(), SDL_BLENDMODE_NONE);
  }
  // The target's clip, which drawing into the scratch texture turns off.
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  const SDL_Color c = to_sdl(t.color);
  const PixelRect whole = cull_;
  for (int y = area.y0; y < area.y1; y += band) {
    const PixelRect part{area.x0, y, area.x1, std::min(area.y1, y + band)};
    const int ox = part.x0 - pad, oy = part.y0 - pad;
    {
      RenderTargetScope scope(renderer_, scratch_.get());
      // Cleared as the plate is, so that blending gives the plate's own bytes.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 0);
      const SDL_Rect all{0, 0, part.width() + 2 * pad, part.height() + 2 * pad};
      SDL_RenderFillRect(renderer_, &all);
      // The glyphs that meet the part, as the target's mapping places them, by whole pixels.
      cull_ = part.moved(-ox, -oy);
      draw_text_glyphs(t, {m.ax, m.ay, m.bx - ox, m.by - oy}, a, width, stats);
      flush_text(stats, a);
    }
    const SDL_Rect src = part.moved(-ox, -oy).sdl(), dst = part.sdl();
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_RenderCopy(renderer_, scratch_.get(), &src, &dst);
  }
  cull_ = whole;
}

void WorldRenderer::flush_text(FrameStats& stats, const GlyphAtlas& a) {
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, a.texture(), vertices_.data(), int(vertices_.size()),
                     indices_.data(), int(indices_.size()));
  ++stats.geometry_calls;
  vertices_.clear();
  indices_.clear();
}

}  // namespace sdl
