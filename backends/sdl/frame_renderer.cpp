#include "backends/sdl/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "backends/sdl/render_target_scope.h"
#include "engine/gfx/camera_component.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"

namespace sdl {
namespace {

engine::Vec2 output_size(SDL_Renderer* r) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  return {float(w), float(h)};
}

// `area` less the boxes of `cover`, as boxes; `area` itself when that takes too many.
std::vector<PixelRect> uncovered(const PixelRect& area, const std::vector<PixelRect>& cover) {
  std::vector<PixelRect> left{area}, next;
  for (const PixelRect& c : cover) {
    next.clear();
    for (const PixelRect& r : left)
      for (const PixelRect& part : r.minus(c))
        if (!part.empty()) next.push_back(part);
    std::swap(left, next);
    if (left.size() > 16) return {area};
  }
  return left;
}

void fit_canvases(const engine::Object& o, engine::Vec2 size) {
  if (!o.active_self()) return;
  if (auto* c = o.get<engine::Canvas>(); c && c->window_size() != size) c->set_window_size(size);
  for (const auto& child : o.children()) fit_canvases(*child, size);
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::filesystem::path& font_folder)
    : renderer_(renderer),
      textures_(renderer),
      fonts_(font_folder),
      atlas_(renderer, fonts_.get(Face::Regular, kAtlasPixels)),
      world_(renderer, textures_, fonts_, atlas_),
      ui_(renderer, textures_, fonts_) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void FrameRenderer::fit_to_output(engine::Engine& engine) {
  const engine::Vec2 size = output_size(renderer_);
  if (size.x <= 0 || size.y <= 0) return;
  if (auto* cam = engine::main_camera(engine.scene())) cam->camera.screen_size = size;
  fit_canvases(engine.scene().root(), size);
  fit_canvases(engine.scene().persistent_root(), size);
}

void FrameRenderer::render(engine::Engine& engine) {
  stats_ = {};
  fit_to_output(engine);
  const auto* cam = engine::main_camera(engine.scene());
  const engine::Color bg = cam ? cam->background : engine::Color::black();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const PixelRect window{0, 0, w, h};
  PixelRect world = world_.update(engine.scene(), cam ? &cam->camera : nullptr, stats_);
  const std::vector<PixelRect> ui_changed = ui_.prepare(engine.scene());
  if (bg != background_) world = window;
  background_ = bg;

  if (w != target_w_ || h != target_h_) {
    output_kept_ = false;
    target_w_ = w;
    target_h_ = h;
    world_target_.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h));
    world_back_.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h));
    frame_target_.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h));
    world = window;
    for (SDL_Texture* t : {world_target_.get(), world_back_.get(), frame_target_.get()})
      if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  }
  if (!world_target_ || !world_back_ || !frame_target_) {
    output_kept_ = false;
    world_.compose(window, bg, stats_);
    ui_.draw(nullptr, stats_);
    world_.draw_overlay(stats_);
    return;
  }
  const int sx = world_.scroll_x(), sy = world_.scroll_y();
  const auto& quick = world_.quick();
  if (quick) {
    world = window;  // drawn into the frame below, scaled
  } else if ((sx != 0 || sy != 0) && world != window) {
    // The view panned: the world drawn last frame moves, and only what came into view is drawn.
    const PixelRect kept = window.moved(sx, sy);
    copy_overlap(renderer_, world_target_.get(), kept, world_back_.get(), window);
    ++stats_.copies;
    std::swap(world_target_, world_back_);
    SDL_SetRenderTarget(renderer_, world_target_.get());
    for (const PixelRect& r : window.minus(kept)) world_.compose(r, bg, stats_);
    world_.compose(world, bg, stats_);
    world = window;
  } else if (!world.empty()) {
    SDL_SetRenderTarget(renderer_, world_target_.get());
    world_.compose(world, bg, stats_);
  }
  // The frame is redrawn where the world changed and where the UI did: the world's pixels
  // there, then the UI over them. Where opaque UI covers the world, a change of the world
  // does not show.
  std::vector<PixelRect> frame = ui_changed;
  if (!world.empty())
    for (const PixelRect& r : uncovered(world, ui_.cover())) frame.push_back(r);
  SDL_SetRenderTarget(renderer_, frame_target_.get());
  // A UI container that scrolled moves what it drew; the areas drawn below fill in the rest.
  const PixelRect scrolled = ui_.scroll(frame_target_.get(), stats_);
  for (const PixelRect& area : frame) {
    if (area.empty()) continue;
    const SDL_Rect c = area.sdl();
    SDL_RenderSetClipRect(renderer_, &c);
    if (quick) {
      // The last exact world scaled (only inside the area), over the background where it
      // does not reach.
      const PixelRect inner{int(std::ceil(quick->dst.x)), int(std::ceil(quick->dst.y)),
                            int(std::floor(quick->dst.x + quick->dst.w)),
                            int(std::floor(quick->dst.y + quick->dst.h))};
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, engine::to_byte(bg.r), engine::to_byte(bg.g),
                             engine::to_byte(bg.b), 255);
      for (const PixelRect& r : area.minus(inner)) {
        const SDL_Rect f = r.sdl();
        if (!r.empty()) SDL_RenderFillRect(renderer_, &f);
      }
      // Only the source pixels that land in the area: SDL's software renderer scales the
      // whole source of a copy before it clips.
      const SDL_Rect& qs = quick->src;
      const SDL_FRect& qd = quick->dst;
      const double kx = double(qd.w) / qs.w, ky = double(qd.h) / qs.h;
      const double tx = qd.x - kx * qs.x, ty = qd.y - ky * qs.y;
      const int x0 = std::clamp(int(std::floor((area.x0 - tx) / kx)), qs.x, qs.x + qs.w);
      const int y0 = std::clamp(int(std::floor((area.y0 - ty) / ky)), qs.y, qs.y + qs.h);
      const int x1 = std::clamp(int(std::ceil((area.x1 - tx) / kx)), qs.x, qs.x + qs.w);
      const int y1 = std::clamp(int(std::ceil((area.y1 - ty) / ky)), qs.y, qs.y + qs.h);
      if (x1 > x0 && y1 > y0) {
        const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
        const SDL_FRect dst{float(tx + kx * x0), float(ty + ky * y0), float(kx * (x1 - x0)),
                            float(ky * (y1 - y0))};
        SDL_SetTextureScaleMode(world_target_.get(), SDL_ScaleModeNearest);
        SDL_RenderCopyF(renderer_, world_target_.get(), &src, &dst);
      }
    } else if (!ui_.covers(area)) {
      SDL_RenderCopy(renderer_, world_target_.get(), &c, &c);
    }
    ui_.draw(&area, stats_);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  if (!scrolled.empty()) {  // copied out with the areas inside it
    std::erase_if(frame, [&](const PixelRect& a) { return a.intersected(scrolled) == a; });
    frame.push_back(scrolled);
  }
  // A software output keeps its pixels from one present to the next (other renderers' back
  // buffers are undefined after a present): it already shows the frame but where it changed.
  const bool on_top = world_.has_overlay() || touch_marks_;
  if (on_top || !output_kept_ || !software_) {
    SDL_RenderCopy(renderer_, frame_target_.get(), nullptr, nullptr);
    ++stats_.copies;
  } else {
    for (const PixelRect& area : frame) {
      const PixelRect a = area.intersected(window);
      if (a.empty()) continue;
      const SDL_Rect c = a.sdl();
      SDL_RenderCopy(renderer_, frame_target_.get(), &c, &c);
      ++stats_.copies;
    }
  }
  // What goes over the kept frame is drawn on the output only: it moves every frame it is
  // there, and the next frame copies the frame over it again.
  output_kept_ = !on_top;
  world_.draw_overlay(stats_);
  if (touch_marks_) draw_touch_mark(engine);
}

void FrameRenderer::draw_touch_mark(const engine::Engine& engine) {
  constexpr double kFade = 0.35;  // seconds the mark takes to go after the release
  const engine::Input& in = const_cast<engine::Engine&>(engine).input();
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
  if (fade <= 0) return;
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
