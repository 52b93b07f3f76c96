#include "backends/sdl/world_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/grid_renderer.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/world_text.h"

namespace sdl {
namespace {

SDL_Color to_sdl(engine::Color c) {
  return {engine::to_byte(c.r), engine::to_byte(c.g), engine::to_byte(c.b), engine::to_byte(c.a)};
}

// Appends a quad (two triangles) to a vertex batch.
void push_quad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, float x0, float y0, float x1,
               float y1, SDL_Color c, SDL_FRect uv) {
  const int base = int(v.size());
  v.push_back({{x0, y0}, c, {uv.x, uv.y}});
  v.push_back({{x1, y0}, c, {uv.x + uv.w, uv.y}});
  v.push_back({{x1, y1}, c, {uv.x + uv.w, uv.y + uv.h}});
  v.push_back({{x0, y1}, c, {uv.x, uv.y + uv.h}});
  for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
}

}  // namespace

void WorldRenderer::collect(const engine::Object& o, std::vector<Item>& out) const {
  if (!o.active_self()) return;
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(c.get()))
      out.push_back({s->sorting_order, 0, s});
    else if (auto* g = dynamic_cast<const engine::GridRenderer*>(c.get()))
      out.push_back({g->sorting_order, 1, g});
    else if (auto* t = dynamic_cast<const engine::WorldText*>(c.get()))
      out.push_back({t->sorting_order, 2, t});
    else if (auto* p = dynamic_cast<const engine::Particles*>(c.get()))
      out.push_back({p->sorting_order, 3, p});
  }
  for (const auto& child : o.children()) collect(*child, out);
}

void WorldRenderer::draw(engine::Scene& scene, const engine::Camera& camera, FrameStats& stats) {
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  if (width_ <= 0 || height_ <= 0) return;
  const float half_w = camera.half_width(), half_h = camera.orthographic_size;
  if (!(half_w > 0) || !(half_h > 0)) return;
  const Mapping m{width_ / (2 * half_w), width_ / 2.0f - camera.position.x * width_ / (2 * half_w),
                  -height_ / (2 * half_h),
                  height_ / 2.0f + camera.position.y * height_ / (2 * half_h)};
  const float view_bottom = camera.position.y - half_h, view_top = camera.position.y + half_h;

  std::vector<Item> items;
  collect(scene.root(), items);
  collect(scene.persistent_root(), items);
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.order < b.order; });

  for (const Item& it : items) {
    if (it.kind != 2) flush_text(stats);
    switch (it.kind) {
      case 0:
        draw_sprite(*static_cast<const engine::SpriteRenderer*>(it.component), m, stats);
        break;
      case 1:
        draw_grid(*static_cast<const engine::GridRenderer*>(it.component), m, stats);
        break;
      case 2:
        add_text(*static_cast<const engine::WorldText*>(it.component), m, view_bottom, view_top,
                 stats);
        break;
      case 3:
        draw_particles(*static_cast<const engine::Particles*>(it.component), m, stats);
        break;
    }
  }
  flush_text(stats);
  textures_.collect_garbage();
  std::erase_if(text_cache_, [](const auto& kv) { return kv.second.owner.expired(); });
}

void WorldRenderer::draw_sprite(const engine::SpriteRenderer& r, const Mapping& m,
                                FrameStats& stats) {
  if (!r.sprite || r.color.a <= 0) return;
  SDL_Texture* tex = textures_.get(r.sprite->texture);
  if (!tex) return;
  const engine::Rect b = r.bounds();
  const engine::Rect& s = r.sprite->rect;
  // Texture rows are bottom row first, so a rectangle measured from the bottom is also one
  // measured from the start of memory; the vertical flip puts the bottom row at the bottom.
  const SDL_Rect src{int(std::lround(s.x)), int(std::lround(s.y)), int(std::lround(s.w)),
                     int(std::lround(s.h))};
  const SDL_FRect dst{m.sx(b.x), m.sy(b.y + b.h), b.w * m.ax, b.h * -m.ay};
  const engine::Vec3 scale = r.object().world_scale();
  int flip = SDL_FLIP_VERTICAL;
  if (scale.x < 0) flip ^= SDL_FLIP_HORIZONTAL;
  if (scale.y < 0) flip ^= SDL_FLIP_VERTICAL;
  const SDL_Color c = to_sdl(r.color);
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
  ++stats.copies;
}

SDL_Texture* WorldRenderer::grid_texture(const engine::GridRenderer& g) {
  const auto& tile = g.tile;
  if (!tile || tile->empty()) return nullptr;
  const int tx = std::clamp(int(std::ceil(g.tiling.x - 1e-3f)), 1, 4096);
  const int ty = std::clamp(int(std::ceil(g.tiling.y - 1e-3f)), 1, 4096);
  GridEntry& e = grids_[tile.get()];
  if (e.texture && e.tile.lock() == tile && e.revision == tile->revision() && e.tx == tx &&
      e.ty == ty)
    return e.texture.get();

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
  e = GridEntry{tile, tile->revision(), tx, ty,
                TexturePtr(SDL_CreateTextureFromSurface(renderer_, dst.get()))};
  if (!e.texture) return nullptr;
  SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture.get(), tile->filter() == engine::Filter::Point
                                               ? SDL_ScaleModeNearest
                                               : SDL_ScaleModeLinear);
  return e.texture.get();
}

void WorldRenderer::draw_grid(const engine::GridRenderer& g, const Mapping& m, FrameStats& stats) {
  if (g.color.a <= 0) return;
  SDL_Texture* tex = grid_texture(g);
  if (!tex) return;
  const engine::Rect b = g.bounds();
  const SDL_FRect dst{m.sx(b.x), m.sy(b.y + b.h), b.w * m.ax, b.h * -m.ay};
  const SDL_Color c = to_sdl(g.color);
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, 0, nullptr, SDL_FLIP_VERTICAL);
  ++stats.copies;
}

void WorldRenderer::add_text(const engine::WorldText& t, const Mapping& m, float view_bottom,
                             float view_top, FrameStats& stats) {
  if (!atlas_.texture() || t.color.a <= 0) return;
  if (std::abs(t.object().world_scale().x * m.ax) <= kCachedCellPixels) {
    flush_text(stats);  // keeps the draw order
    if (draw_text_cached(t, m, stats)) return;
  }
  const auto range = t.lines_in_view(view_bottom, view_top);
  if (range.first >= range.last) return;
  const engine::Vec3 origin = t.object().position();
  const engine::Vec3 scale = t.object().world_scale();
  // Atlas pixels to world units: a digit's advance is a third of a cell.
  const float k = engine::WorldText::kDigitWidth / atlas_.digit_advance();
  const float kx = k * scale.x, ky = k * scale.y;
  const float half_cell = scale.x / engine::WorldText::kHalvesPerCell;
  const SDL_Color c = to_sdl(t.color);
  const float left_edge = 0, right_edge = float(width_);
  for (std::size_t i = range.first; i < range.last; ++i) {
    const std::string_view line = t.line(i);
    const float baseline = origin.y + float(i) * scale.y;
    const float top = m.sy(baseline + atlas_.ascent() * ky);
    int halves = 0;
    ++stats.text_lines;
    for (char ch : line) {
      const int adv = engine::WorldText::advance_halves(ch);
      if (ch != ' ') {
        const auto& g = atlas_.glyph(ch);
        if (g.present) {
          const float x0 = m.sx(origin.x + float(halves) * half_cell);
          const float x1 = x0 + g.width * kx * m.ax;
          if (x1 >= left_edge && x0 <= right_edge) {
            push_quad(vertices_, indices_, x0, top, x1, top - g.height * ky * m.ay, c, g.uv);
            ++stats.text_quads;
          }
        }
      }
      halves += adv;
    }
  }
}

bool WorldRenderer::draw_text_cached(const engine::WorldText& t, const Mapping& m,
                                     FrameStats& stats) {
  TextEntry& e = text_cache_[&t];
  if (!e.texture || e.revision != t.revision() || e.owner.expired()) {
    e = TextEntry{};
    auto* self = const_cast<engine::WorldText*>(&t);
    e.owner = self->weak_as<engine::Component>(self);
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
    if (widest == 0 || t.line_count() == 0) return true;  // nothing to draw
    e.width = float(widest) / engine::WorldText::kHalvesPerCell + 1;
    e.top = float(t.line_count() - 1) + atlas_.ascent() * k;
    e.bottom = -(glyph_h - atlas_.ascent()) * k;
    const float ppc = std::min(kCachedCellPixels, 4096 / std::max(e.width, e.top - e.bottom));
    const int tw = std::max(1, int(std::ceil(e.width * ppc)));
    const int th = std::max(1, int(std::ceil((e.top - e.bottom) * ppc)));
    e.texture.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, tw, th));
    if (!e.texture) return false;
    // White glyphs on transparent white: the colour comes from the colour mod when drawn, and
    // blending onto white keeps the edges from darkening.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, e.texture.get());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
    SDL_RenderClear(renderer_);
    const SDL_Color white{255, 255, 255, 255};
    const float px = k * ppc;  // target pixels per atlas pixel
    for (std::size_t i = 0; i < t.line_count(); ++i) {
      const float top = (e.top - float(i)) * ppc - atlas_.ascent() * px;
      int halves = 0;
      for (char ch : t.line(i)) {
        const auto& g = atlas_.glyph(ch);
        if (ch != ' ' && g.present) {
          const float x0 = float(halves) / engine::WorldText::kHalvesPerCell * ppc;
          push_quad(vertices_, indices_, x0, top, x0 + g.width * px, top + g.height * px, white,
                    g.uv);
        }
        halves += engine::WorldText::advance_halves(ch);
      }
    }
    flush_text(stats);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeNearest);
  }
  if (!e.texture) return false;
  const engine::Vec3 o = t.object().position();
  const engine::Vec3 s = t.object().world_scale();
  const float x0 = m.sx(o.x), x1 = m.sx(o.x + e.width * s.x);
  const float y0 = m.sy(o.y + e.top * s.y), y1 = m.sy(o.y + e.bottom * s.y);
  const SDL_FRect dst{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
  const SDL_Color c = to_sdl(t.color);
  SDL_SetTextureColorMod(e.texture.get(), c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(e.texture.get(), c.a);
  SDL_RenderCopyF(renderer_, e.texture.get(), nullptr, &dst);
  ++stats.copies;
  stats.text_lines += int(t.line_count());
  return true;
}

void WorldRenderer::flush_text(FrameStats& stats) {
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, atlas_.texture(), vertices_.data(), int(vertices_.size()),
                     indices_.data(), int(indices_.size()));
  ++stats.geometry_calls;
  vertices_.clear();
  indices_.clear();
}

void WorldRenderer::draw_particles(const engine::Particles& p, const Mapping& m,
                                   FrameStats& stats) {
  if (p.pieces().empty()) return;
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  for (const auto& piece : p.pieces()) {
    const float hw = engine::Particles::flutter_width(piece) / 2, hh = piece.size.y / 2;
    push_quad(v, idx, m.sx(piece.position.x - hw), m.sy(piece.position.y + hh),
              m.sx(piece.position.x + hw), m.sy(piece.position.y - hh), to_sdl(p.color_of(piece)),
              {0, 0, 0, 0});
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
  ++stats.geometry_calls;
}

}  // namespace sdl
