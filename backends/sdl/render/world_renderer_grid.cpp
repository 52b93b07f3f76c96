// SPDX-License-Identifier: Apache-2.0
// The world renderer's grids: a tile repeated over its quad, or cell borders drawn as lines.

#include "backends/sdl/render/world_renderer.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/render/world_drawing.h"
#include "engine/gfx/grid_renderer.h"

namespace sdl {

using namespace world_drawing;

WorldRenderer::GridLines WorldRenderer::grid_lines(const engine::GridRenderer& g,
                                                   const PixelRect& dst) const {
  GridLines l;
  l.columns = std::clamp(int(std::ceil(g.tiling.x - 1e-3f)), 1, 4096);
  l.rows = std::clamp(int(std::ceil(g.tiling.y - 1e-3f)), 1, 4096);
  const float cell =
      std::min(float(dst.width()) / float(l.columns), float(dst.height()) / float(l.rows));
  l.width = cell < 32 ? 1 : cell < 64 ? 2 : 3;
  // The lines give way as cells get too small for them to leave the cell readable.
  const float fade = std::clamp(
      (cell - kGridFadeEndPixels) / (kGridFadeStartPixels - kGridFadeEndPixels), 0.0f, 1.0f);
  // The tile's border colour, tinted.
  const engine::Color border = g.tile->get_pixel(0, g.tile->height() / 2);
  l.color = to_sdl({border.r * g.color.r, border.g * g.color.g, border.b * g.color.b,
                    border.a * g.color.a * fade});
  return l;
}

namespace {

// Window pixel (from the start of a `span`-pixel run showing `cells` cells) where cell k starts,
// as point-filtered sprites are resampled (sprite_plate.cpp): the first pixel whose centre maps
// into cell k. Lines drawn there fall exactly on the picture's cell edges.
int cell_edge(int k, int span, int cells) {
  if (k <= 0) return 0;
  if (k >= cells) return span;
  const int64_t inc = (int64_t(cells) << 16) / std::max(span, 1);
  const int64_t want = (int64_t(k) << 16) - inc / 2;
  return int((want + inc - 1) / inc);
}

}  // namespace

void WorldRenderer::draw_grid_lines(const GridLines& l, const PixelRect& dst) {
  rects_.clear();
  auto line = [&](int at, bool vertical, int span) {
    // Centred on the edge, inside the grid.
    const int from = std::clamp(at - l.width / 2, 0, std::max(0, span - l.width));
    const PixelRect r = vertical
                            ? PixelRect{dst.x0 + from, dst.y0, dst.x0 + from + l.width, dst.y1}
                            : PixelRect{dst.x0, dst.y0 + from, dst.x1, dst.y0 + from + l.width};
    if (!r.empty()) rects_.push_back(r.sdl());
  };
  for (int k = 0; k <= l.columns; ++k)
    line(cell_edge(k, dst.width(), l.columns), true, dst.width());
  for (int k = 0; k <= l.rows; ++k) line(cell_edge(k, dst.height(), l.rows), false, dst.height());
  if (rects_.empty()) return;
  // Into the cleared plate: replace, so the lines are exactly their colour where they cross.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, l.color.r, l.color.g, l.color.b, l.color.a);
  SDL_RenderFillRects(renderer_, rects_.data(), int(rects_.size()));
}

const WorldRenderer::GridEntry* WorldRenderer::grid_texture(const engine::GridRenderer& g) {
  const auto& tile = g.tile;
  if (!tile || tile->empty()) return nullptr;
  const int tx = std::clamp(int(std::ceil(g.tiling.x - 1e-3f)), 1, 4096);
  const int ty = std::clamp(int(std::ceil(g.tiling.y - 1e-3f)), 1, 4096);
  GridEntry& e = grids_[tile.get()];
  if (e.texture && e.tile.lock() == tile && e.revision == tile->revision() && e.tx == tx &&
      e.ty == ty)
    return &e;

  // Each repeat gets as many pixels as fit a 4096-pixel side.
  constexpr int kMaxSide = 4096;
  const int tw = std::max(1, std::min(tile->width(), kMaxSide / tx));
  const int th = std::max(1, std::min(tile->height(), kMaxSide / ty));
  SurfacePtr src(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(tile->data()), tile->width(), tile->height(),
      tile->bytes_per_pixel() * 8, tile->stride(), sdl_format(tile->format())));
  SurfacePtr dst(SDL_CreateRGBSurfaceWithFormat(0, tw * tx, th * ty, 32, SDL_PIXELFORMAT_RGBA32));
  if (!src || !dst) return nullptr;
  SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_NONE);
  for (int j = 0; j < ty; ++j)
    for (int i = 0; i < tx; ++i) {
      SDL_Rect r{i * tw, j * th, tw, th};
      SDL_BlitScaled(src.get(), nullptr, dst.get(), &r);
    }
  e = GridEntry{tile, tile->revision(), tx, ty, nullptr};
  e.texture.reset(SDL_CreateTextureFromSurface(renderer_, dst.get()));
  if (!e.texture) return nullptr;
  SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
  std::erase_if(grids_, [](const auto& kv) { return kv.second.tile.expired(); });
  return &grids_[tile.get()];
}

void WorldRenderer::draw_grid(const engine::GridRenderer& g, const Mapping& m) {
  const GridEntry* e = grid_texture(g);
  SDL_Texture* tex = e ? e->texture.get() : nullptr;
  if (!tex) return;
  const engine::Rect b = g.bounds();
  const SDL_FRect dst{float(m.sx(b.x)), float(m.sy(b.y + b.h)), b.w * m.ax, b.h * -m.ay};
  const SDL_Color c = to_sdl(g.color);
  // Into a cleared plate: replace, with the tint applied to colour and alpha.
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, 0, nullptr, SDL_FLIP_VERTICAL);
}

}  // namespace sdl
