// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "backends/sdl/render/render_target_scope.h"
#include "engine/gfx/camera_component.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"

namespace sdl {
namespace {

engine::Vec2 output_size(SDL_Renderer* r) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  return {float(w), float(h)};
}

// `area` less the boxes of `cut`, as boxes; none when that takes too many.
std::optional<std::vector<PixelRect>> less(const PixelRect& area,
                                           const std::vector<PixelRect>& cut) {
  std::vector<PixelRect> left, next;
  if (!area.empty()) left.push_back(area);
  for (const PixelRect& c : cut) {
    next.clear();
    for (const PixelRect& r : left)
      for (const PixelRect& part : r.minus(c))
        if (!part.empty()) next.push_back(part);
    std::swap(left, next);
    if (left.size() > 16) return std::nullopt;
  }
  return left;
}

// `area` less the boxes of `cover`, as boxes; `area` itself when that takes too many.
std::vector<PixelRect> uncovered(const PixelRect& area, const std::vector<PixelRect>& cover) {
  return less(area, cover).value_or(std::vector<PixelRect>{area});
}

// The source pixels of `q` that land in `area`, and where they land; none when none do.
std::optional<std::pair<SDL_Rect, SDL_FRect>> scaled_part(const WorldRenderer::QuickZoom& q,
                                                          const PixelRect& area) {
  const SDL_Rect& qs = q.src;
  const SDL_FRect& qd = q.dst;
  const double kx = double(qd.w) / qs.w, ky = double(qd.h) / qs.h;
  const double tx = qd.x - kx * qs.x, ty = qd.y - ky * qs.y;
  const int x0 = std::clamp(int(std::floor((area.x0 - tx) / kx)), qs.x, qs.x + qs.w);
  const int y0 = std::clamp(int(std::floor((area.y0 - ty) / ky)), qs.y, qs.y + qs.h);
  const int x1 = std::clamp(int(std::ceil((area.x1 - tx) / kx)), qs.x, qs.x + qs.w);
  const int y1 = std::clamp(int(std::ceil((area.y1 - ty) / ky)), qs.y, qs.y + qs.h);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return std::pair{SDL_Rect{x0, y0, x1 - x0, y1 - y0},
                   SDL_FRect{float(tx + kx * x0), float(ty + ky * y0), float(kx * (x1 - x0)),
                             float(ky * (y1 - y0))}};
}

// A window-sized target, copied without blending; none when the renderer cannot make one.
TexturePtr window_target(SDL_Renderer* renderer, int w, int h) {
  TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h));
  if (t) SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_NONE);
  return t;
}

}  // namespace

FrameRenderer::Preloaded FrameRenderer::preload(const std::filesystem::path& font_folder) {
  Preloaded out{Fonts(font_folder), {}};
  out.atlas = GlyphAtlas::rasterise(out.fonts.get(Face::Regular, kAtlasPixels));
  return out;
}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, Preloaded preloaded)
    : renderer_(renderer),
      textures_(renderer),
      fonts_(std::move(preloaded.fonts)),
      atlas_(renderer, std::move(preloaded.atlas)),
      world_(renderer, textures_, fonts_, atlas_),
      ui_(renderer, textures_, fonts_) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void FrameRenderer::fit_to_output(engine::Engine& engine) {
  const engine::Vec2 size = output_size(renderer_);
  if (size.x <= 0 || size.y <= 0) return;
  if (auto* cam = engine::main_camera(engine.scene())) cam->camera.screen_size = size;
  // The live canvases only: one that is enabled later takes the size then, and looking no
  // deeper than a canvas keeps a long list of buttons out of every frame.
  for (engine::Canvas* c : engine::canvases(engine.scene()))
    if (c->window_size() != size) c->set_window_size(size);
}

void FrameRenderer::render(engine::Engine& engine) {
  stats_ = {};
  heap_.frame(still_);
  still_ = false;
  fit_to_output(engine);
  FramePlan f = plan_frame(engine);
  if (!fit_targets(f)) {
    draw_without_targets(f);
    return;
  }
  update_world_target(f);
  FrameCanvas c = choose_canvas(f);
  draw_changes(f, c);
  present(f, c);
  finish_frame(engine, f, c);
}

FrameRenderer::FramePlan FrameRenderer::plan_frame(engine::Engine& engine) {
  FramePlan f;
  const auto* cam = engine::main_camera(engine.scene());
  f.bg = cam ? cam->background : engine::Color::black();
  SDL_GetRendererOutputSize(renderer_, &f.w, &f.h);
  f.window = {0, 0, f.w, f.h};
  f.world = world_.update(engine.scene(), cam ? &cam->camera : nullptr, stats_);
  f.updated = f.world;
  f.ui_changed = ui_.prepare(engine.scene());
  f.whole = f.bg != background_;
  background_ = f.bg;
  return f;
}

bool FrameRenderer::fit_targets(FramePlan& f) {
  if (f.w != target_w_ || f.h != target_h_) {
    output_kept_ = false;
    built_rows_ = -1;
    target_w_ = f.w;
    target_h_ = f.h;
    world_target_ = window_target(renderer_, f.w, f.h);
    world_back_ = window_target(renderer_, f.w, f.h);
    // A software output keeps its pixels: the frame is drawn onto it where it changed, and a
    // frame target is made only when a UI list scrolls (see choose_canvas).
    frame_target_ = software_ ? nullptr : window_target(renderer_, f.w, f.h);
    frame_kept_ = false;
    f.whole = true;
  }
  return world_target_ && world_back_ && (software_ || frame_target_);
}

void FrameRenderer::draw_without_targets(const FramePlan& f) {
  output_kept_ = false;
  world_.compose(f.window, f.bg, stats_);
  ui_.draw(nullptr, stats_);
  world_.draw_overlay(stats_);
}

void FrameRenderer::update_world_target(FramePlan& f) {
  const PixelRect& window = f.window;
  const engine::Color bg = f.bg;
  if (f.whole) f.world = window;
  // The world as the frame shows it: the kept picture scaled while the view zooms and while the
  // exact one is built; none when world_target_ holds the exact world.
  std::optional<WorldRenderer::QuickZoom> shown = world_.quick();
  f.sx = world_.scroll_x();
  f.sy = world_.scroll_y();
  const int sx = f.sx, sy = f.sy;
  const std::vector<PixelRect> shows = uncovered(window, ui_.cover());
  if (shown) {
    built_rows_ = -1;  // the view moves on: what was built is not wanted
    // The plates still draw the kept picture: what of it the scaled view shows is made now,
    // and some more of what pans left under the UI.
    for (const PixelRect& v : shows)
      if (const auto part = scaled_part(*shown, v)) unhide(PixelRect::of(part->first), bg);
    unhide_some(bg);
  } else if (built_rows_ >= 0 ||
             (world_.settled() && !f.whole && int64_t(f.w) * f.h > band_pixels_)) {
    shown = build(f.world, f.whole, bg);
    if (!shown) f.world = window;
  } else if ((sx != 0 || sy != 0) && f.world != window) {
    pan(sx, sy, parts(f, f.world), bg);
    f.world = window;
  } else if (!f.world.empty()) {
    SDL_SetRenderTarget(renderer_, world_target_.get());
    for (const PixelRect& r : parts(f, f.world)) world_.compose(r, bg, stats_);
    if (f.world == window) hidden_.clear();
  }
  if (!shown) {
    // What came out from under the UI is made before it shows; in still frames, some more.
    for (const PixelRect& v : shows) unhide(v, bg);
    // Plates not yet drawn where they do not show are drawn a band a frame while little else is,
    // so that a pan does not have to.
    if (sx == 0 && sy == 0 && f.world.empty() && hidden_.empty())
      ahead_ = world_.draw_ahead(band_pixels_);
    if (sx == 0 && sy == 0) unhide_some(bg);
    world_.keep_picture();
  }
  // A scaled picture that has not moved since the last frame is on screen already.
  if (shown) f.world = shown == shown_ ? PixelRect{} : window;
  shown_ = shown;
  f.shown = std::move(shown);
}

FrameRenderer::FrameCanvas FrameRenderer::choose_canvas(const FramePlan& f) {
  FrameCanvas c;
  // The frame is redrawn where the world changed and where the UI did: the world's pixels
  // there, then the UI over them. Where opaque UI covers the world, a change of the world
  // does not show.
  c.areas = f.ui_changed;
  if (!f.world.empty())
    for (const PixelRect& part : parts(f, f.world))
      for (const PixelRect& r : uncovered(part, ui_.cover())) c.areas.push_back(r);
  // Drawn onto a software output, which keeps its pixels from one present to the next (other
  // renderers' back buffers are undefined after a present, so theirs is drawn in a texture and
  // copied out whole): all of it when it holds more than the frame, as when something was drawn
  // over the frame. A UI list that scrolls moves the pixels it drew last frame, which an output
  // cannot do: while one scrolls, and after it until the world pans or zooms, a software output
  // is drawn through the frame target too.
  if (software_ && !frame_target_ && ui_.moves())
    frame_target_ = window_target(renderer_, f.w, f.h);
  const bool through_frame = frame_target_ && (!software_ || ui_.moves() ||
                                               (frame_kept_ && f.sx == 0 && f.sy == 0 && !f.shown));
  c.canvas = through_frame ? frame_target_.get() : nullptr;
  c.kept = c.canvas ? frame_kept_ || !software_ : output_kept_;
  if (!c.kept) c.areas = {f.window};
  still_ = c.areas.empty() && f.world.empty() && !f.shown && !world_.has_overlay();
  return c;
}

void FrameRenderer::draw_changes(const FramePlan& f, FrameCanvas& c) {
  SDL_SetRenderTarget(renderer_, c.canvas);
  // What the UI list that scrolled drew moves; the areas drawn below fill in the rest.
  c.scrolled = c.canvas && c.kept ? ui_.scroll(c.canvas, stats_) : PixelRect{};
  for (const PixelRect& area : c.areas) {
    const PixelRect a = area.intersected(f.window);
    if (a.empty()) continue;
    const SDL_Rect r = a.sdl();
    SDL_RenderSetClipRect(renderer_, &r);
    if (f.shown) {
      draw_scaled(*f.shown, a, f.bg);
    } else if (!ui_.covers(a)) {
      SDL_RenderCopy(renderer_, world_target_.get(), &r, &r);
      ++stats_.copies;
    }
    ui_.draw(&a, stats_);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void FrameRenderer::present(const FramePlan& f, FrameCanvas& c) {
  if (!c.canvas) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (!software_ || !output_kept_) {
    SDL_RenderCopy(renderer_, c.canvas, nullptr, nullptr);
    ++stats_.copies;
    return;
  }
  // The output holds the last frame: only what changed goes out, the moved list at once.
  if (!c.scrolled.empty()) {
    std::erase_if(c.areas, [&](const PixelRect& r) { return r.intersected(c.scrolled) == r; });
    c.areas.push_back(c.scrolled);
  }
  for (const PixelRect& area : c.areas) {
    const PixelRect a = area.intersected(f.window);
    if (a.empty()) continue;
    const SDL_Rect r = a.sdl();
    SDL_RenderCopy(renderer_, c.canvas, &r, &r);
    ++stats_.copies;
  }
}

void FrameRenderer::finish_frame(const engine::Engine& engine, const FramePlan& f,
                                 const FrameCanvas& c) {
  frame_kept_ = c.canvas != nullptr;
  // What goes over the frame is drawn on the output only: it moves every frame it is there, and
  // the next frame draws all of the frame again.
  const bool overlay = world_.has_overlay();
  world_.draw_overlay(stats_);
  const bool mark = touch_marks_ && draw_touch_mark(engine);
  output_kept_ = !overlay && !mark;
  // Making a window-sized texture takes milliseconds at high DPI: a software output's frame
  // target is made in a frame that drew nothing, before a UI list first scrolls.
  if (software_ && !frame_target_ && still_) frame_target_ = window_target(renderer_, f.w, f.h);
}

std::optional<WorldRenderer::QuickZoom> FrameRenderer::build(const PixelRect& damage, bool whole,
                                                             engine::Color bg) {
  const PixelRect window{0, 0, target_w_, target_h_};
  // More than the view changed: the picture shown does not stand for the world any more, which
  // is drawn at once.
  const bool at_once = whole || world_.restructured();
  if (built_rows_ < 0 || at_once || damage == window || world_.scroll_x() != 0 ||
      world_.scroll_y() != 0) {
    // Started again: after a pan the plates moved, and what was built would have to move too.
    built_rows_ = 0;
  } else if (!damage.empty()) {
    // What changed in rows already built (a paint) is built again there.
    SDL_SetRenderTarget(renderer_, world_back_.get());
    world_.compose(damage.intersected({0, 0, target_w_, built_rows_}), bg, stats_);
  }
  std::optional<WorldRenderer::QuickZoom> shown = at_once ? std::nullopt : world_.kept_on_view();
  // The plates have moved on: what the kept picture left under the UI cannot be made any more,
  // and where the scaled view would show it, the exact world is drawn at once.
  if (shown)
    for (const PixelRect& v : uncovered(window, ui_.cover()))
      if (const auto part = scaled_part(*shown, v); part && hides(PixelRect::of(part->first)))
        shown.reset();
  const int rows = int(std::max<int64_t>(1, band_pixels_ / std::max(1, target_w_)));
  const int end = shown ? std::min(target_h_, built_rows_ + rows) : target_h_;
  SDL_SetRenderTarget(renderer_, world_back_.get());
  world_.compose({0, built_rows_, target_w_, end}, bg, stats_);
  built_rows_ = end;
  if (end < target_h_) return shown;
  std::swap(world_target_, world_back_);
  built_rows_ = -1;
  hidden_.clear();
  return std::nullopt;
}

std::vector<PixelRect> FrameRenderer::parts(const FramePlan& f, const PixelRect& area) const {
  return area == f.updated ? world_.damage_parts() : std::vector<PixelRect>{area};
}

void FrameRenderer::pan(int sx, int sy, const std::vector<PixelRect>& damage, engine::Color bg) {
  const PixelRect window{0, 0, target_w_, target_h_};
  // Only what shows moves: the world under opaque UI is left to be made when it is needed.
  const std::vector<PixelRect> shows = uncovered(window, ui_.cover());
  std::vector<PixelRect> fresh, moved;
  {
    RenderTargetScope scope(renderer_, world_back_.get());
    SDL_SetTextureBlendMode(world_target_.get(), SDL_BLENDMODE_NONE);
    for (const PixelRect& r : shows) {
      // The last frame's pixels that land in `r`, where they held the world.
      moved.clear();
      for (const PixelRect& from : less(r.moved(-sx, -sy).intersected(window), hidden_)
                                       .value_or(std::vector<PixelRect>{})) {
        const SDL_Rect src = from.sdl(), dst = from.moved(sx, sy).sdl();
        SDL_RenderCopy(renderer_, world_target_.get(), &src, &dst);
        ++stats_.copies;
        moved.push_back(from.moved(sx, sy));
      }
      for (const PixelRect& left : uncovered(r, moved)) fresh.push_back(left);
    }
  }
  std::swap(world_target_, world_back_);
  SDL_SetRenderTarget(renderer_, world_target_.get());
  for (const PixelRect& r : fresh) world_.compose(r, bg, stats_);
  for (const PixelRect& r : damage) world_.compose(r, bg, stats_);
  hidden_.clear();
  if (shows.size() != 1 || shows.front() != window)
    for (const PixelRect& c : ui_.cover())
      if (const PixelRect r = c.intersected(window); !r.empty()) hidden_.push_back(r);
}

bool FrameRenderer::hides(const PixelRect& area) const {
  return meets(hidden_, area);
}

void FrameRenderer::unhide(const PixelRect& area, engine::Color bg) {
  if (!hides(area)) return;
  SDL_SetRenderTarget(renderer_, world_target_.get());
  take(hidden_, area, [&](const PixelRect& part) { world_.compose(part, bg, stats_); });
  // Cut up too finely: the rest is made now rather than kept track of.
  if (hidden_.size() > 32) {
    for (const PixelRect& h : hidden_) world_.compose(h, bg, stats_);
    hidden_.clear();
  }
}

void FrameRenderer::unhide_some(engine::Color bg) {
  int64_t budget = band_pixels_;
  while (!hidden_.empty() && budget > 0) {
    const PixelRect rows = top_rows(hidden_.back(), budget);
    unhide(rows, bg);
    budget -= int64_t(rows.width()) * rows.height();
  }
}

void FrameRenderer::draw_scaled(const WorldRenderer::QuickZoom& q, const PixelRect& area,
                                engine::Color bg) {
  // The picture scaled (only inside the area), over the background where it does not reach.
  const PixelRect inner{int(std::ceil(q.dst.x)), int(std::ceil(q.dst.y)),
                        int(std::floor(q.dst.x + q.dst.w)), int(std::floor(q.dst.y + q.dst.h))};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, engine::to_byte(bg.r), engine::to_byte(bg.g),
                         engine::to_byte(bg.b), 255);
  for (const PixelRect& r : area.minus(inner)) {
    const SDL_Rect f = r.sdl();
    if (!r.empty()) SDL_RenderFillRect(renderer_, &f);
  }
  // Only the source pixels that land in the area: SDL's software renderer scales the whole
  // source of a copy before it clips.
  const auto part = scaled_part(q, area);
  if (!part) return;
  // Onto whole pixels reaching out to every one the part touches: SDL's software renderer cuts
  // a float rectangle's position and size each to an integer, which can leave the last row or
  // column of the area with what it held before.
  const SDL_FRect& d = part->second;
  const int x0 = int(std::floor(d.x)), y0 = int(std::floor(d.y));
  const SDL_Rect dst{x0, y0, int(std::ceil(d.x + d.w)) - x0, int(std::ceil(d.y + d.h)) - y0};
  SDL_SetTextureScaleMode(world_target_.get(), SDL_ScaleModeNearest);
  SDL_RenderCopy(renderer_, world_target_.get(), &part->first, &dst);
  ++stats_.copies;
}

bool FrameRenderer::draw_touch_mark(const engine::Engine& engine) {
  constexpr double kFade = 0.35;  // seconds the mark takes to go after the release
  const engine::Input& in = engine.input();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const double now = engine.clock().time();
  // Drawn after the frame, whose input edges are gone: a release is the button no longer held.
  const bool held = in.mouse_held(0);
  if (held) {
    const engine::Vec2 p = in.mouse_position();
    mark_at_ = {p.x, float(h) - p.y};
  } else if (mark_held_) {
    released_at_ = now;
  }
  mark_held_ = held;
  const float fade = held ? 1.0f : float(1 - std::clamp((now - released_at_) / kFade, 0.0, 1.0));
  if (fade <= 0) return false;
  // A fingertip: a dark translucent disc in a white ring, a little larger as it lifts.
  const float r = float(std::min(w, h)) * 0.045f * (2 - fade);
  // A band between two radii (a disc when the inner one is 0), as triangles around the mark.
  const auto ring = [&](float inner, float outer, SDL_Color c) {
    constexpr int kSteps = 40;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    const auto at = [&](float radius, int i) {
      const float a = 2 * 3.14159265f * float(i % kSteps) / kSteps;
      return SDL_Vertex{
          {mark_at_.x + std::cos(a) * radius, mark_at_.y + std::sin(a) * radius}, c, {0, 0}};
    };
    if (inner <= 0) v.push_back({{mark_at_.x, mark_at_.y}, c, {0, 0}});
    for (int i = 0; i < kSteps; ++i) {
      v.push_back(at(outer, i));
      if (inner > 0) v.push_back(at(inner, i));
    }
    for (int i = 0; i < kSteps; ++i) {
      const int j = (i + 1) % kSteps;
      if (inner <= 0) {
        idx.insert(idx.end(), {0, 1 + i, 1 + j});
      } else {
        idx.insert(idx.end(), {2 * i, 2 * j, 2 * i + 1});
        idx.insert(idx.end(), {2 * i + 1, 2 * j, 2 * j + 1});
      }
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
  };
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ring(0, r, {30, 34, 44, Uint8(110 * fade)});
  ring(r, r + std::max(2.0f, r * 0.14f), {255, 255, 255, Uint8(230 * fade)});
  return true;
}

engine::Result<engine::Texture> FrameRenderer::read_pixels() const {
  const engine::Vec2 size = output_size(renderer_);
  const int w = int(size.x), h = int(size.y);
  if (w <= 0 || h <= 0) return engine::fail("the window has no size");
  std::vector<uint8_t> top_first(size_t(w) * size_t(h) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, top_first.data(), w * 4) !=
      0)
    return engine::fail(std::string("cannot read the frame: ") + SDL_GetError());
  engine::Texture t(w, h, engine::PixelFormat::RGBA32);
  for (int y = 0; y < h; ++y)
    std::memcpy(t.row(h - 1 - y), top_first.data() + size_t(y) * size_t(w) * 4, size_t(w) * 4);
  // The frame is opaque; what the clear left in alpha is not part of the picture.
  for (size_t i = 3; i < t.size_bytes(); i += 4) t.data()[i] = 255;
  return t;
}

}  // namespace sdl
