// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/world_renderer.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/render/render_target_scope.h"
#include "backends/sdl/render/world_drawing.h"
#include "engine/gfx/grid_renderer.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/world_text.h"
#include "engine/ui/component_cast.h"

namespace sdl {
using namespace world_drawing;

namespace {

// The bytes of plain values, as a key that changes whenever one of them does.
template <typename... T>
std::string key_of(const T&... values) {
  std::string s;
  (s.append(reinterpret_cast<const char*>(&values), sizeof(values)), ...);
  return s;
}

}  // namespace

void WorldRenderer::collect(const engine::Object& o, std::vector<Item>& out,
                            std::vector<const engine::Particles*>& overlay) const {
  if (!o.active_self()) return;
  // Every component of every object, every frame: exact type comparisons, not dynamic casts.
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    const engine::Component* k = c.get();
    if (auto* p = engine::component_cast<const engine::Particles>(k)) {
      if (p->space == engine::Particles::Space::Window)
        overlay.push_back(p);
      else
        out.push_back({p->sorting_order, Kind::Particles, p});
    } else if (auto* s = engine::component_cast<const engine::SpriteRenderer>(k)) {
      out.push_back({s->sorting_order, Kind::Sprite, s});
    } else if (auto* g = engine::component_cast<const engine::GridRenderer>(k)) {
      out.push_back({g->sorting_order, Kind::Grid, g});
    } else if (auto* t = engine::component_cast<const engine::WorldText>(k)) {
      out.push_back({t->sorting_order, Kind::Text, t});
    }
  }
  for (const auto& child : o.children()) collect(*child, out, overlay);
}

PixelRect WorldRenderer::to_pixels(double x0, double y0, float w, float h) const {
  // Corners at whole pixels up to float error are taken as those pixels: a picture moved by
  // whole pixels then moves by as much, not by one more or less where the error falls below.
  const auto snapped = [](double v) {
    const double r = std::round(v);
    return truncated(std::abs(v - r) < kSnapPixels ? r : v);
  };
  const int x = snapped(x0), y = snapped(y0);
  return {x, y, x + snapped(w), y + snapped(h)};
}

SDL_FRect WorldRenderer::float_dst(const engine::SpriteRenderer& r, const Mapping& m) {
  const engine::Rect b = r.bounds();
  return {float(m.sx(b.x)), float(m.sy(b.y + b.h)), b.w * m.ax, b.h * -m.ay};
}

std::optional<WorldRenderer::QuickZoom> WorldRenderer::scaled(const SDL_FRect& was,
                                                              const SDL_FRect& now) const {
  if (was.w <= 0 || was.h <= 0) return std::nullopt;
  // The picture's rectangle then and now gives the scale and the offset of the whole view.
  const double kx = double(now.w) / was.w, ky = double(now.h) / was.h;
  if (!(kx > 0) || !(ky > 0)) return std::nullopt;
  const double tx = now.x - kx * was.x, ty = now.y - ky * was.y;
  // The kept picture's pixels that land in the window, and where they land.
  const int x0 = std::clamp(int(std::floor(-tx / kx)), 0, width_);
  const int y0 = std::clamp(int(std::floor(-ty / ky)), 0, height_);
  const int x1 = std::clamp(int(std::ceil((width_ - tx) / kx)), 0, width_);
  const int y1 = std::clamp(int(std::ceil((height_ - ty) / ky)), 0, height_);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  QuickZoom q;
  q.src = {x0, y0, x1 - x0, y1 - y0};
  q.dst = {float(tx + kx * x0), float(ty + ky * y0), float(kx * (x1 - x0)), float(ky * (y1 - y0))};
  return q;
}

std::optional<WorldRenderer::QuickZoom> WorldRenderer::quick_zoom(engine::Scene& scene,
                                                                  const Mapping& next) {
  if (!kept_) return std::nullopt;
  std::vector<Item> items;
  std::vector<const engine::Particles*> overlay;
  collect(scene.root(), items, overlay);
  collect(scene.persistent_root(), items, overlay);
  // Confetti is drawn anew every frame; it cannot be a scaled picture.
  if (!overlay.empty() || had_particles_ ||
      std::any_of(items.begin(), items.end(),
                  [](const Item& i) { return i.kind == Kind::Particles; }))
    return std::nullopt;
  const auto it = std::find_if(items.begin(), items.end(),
                               [&](const Item& i) { return i.component == kept_.get(); });
  if (it == items.end() || it->kind != Kind::Sprite) return std::nullopt;
  return scaled(kept_rect_,
                float_dst(*static_cast<const engine::SpriteRenderer*>(it->component), next));
}

void WorldRenderer::keep_picture() {
  kept_ = {};
  if (!reference_) return;
  kept_ = reference_->weak_as(reference_);
  kept_rect_ = reference_rect_;
}

std::optional<WorldRenderer::QuickZoom> WorldRenderer::kept_on_view() const {
  if (!kept_ || kept_.get() != reference_ || had_particles_) return std::nullopt;
  return scaled(kept_rect_, reference_rect_);
}

PixelRect WorldRenderer::sprite_dst(const engine::SpriteRenderer& r) const {
  const engine::Rect b = r.bounds();
  return to_pixels(mapping_.sx(b.x), mapping_.sy(b.y + b.h), b.w * mapping_.ax, b.h * -mapping_.ay);
}

PixelRect WorldRenderer::grid_dst(const engine::GridRenderer& g) const {
  const engine::Rect b = g.bounds();
  return to_pixels(mapping_.sx(b.x), mapping_.sy(b.y + b.h), b.w * mapping_.ax, b.h * -mapping_.ay);
}

bool WorldRenderer::grid_as_lines(const engine::GridRenderer& g) {
  return g.tile && !g.tile->empty() && g.tile->filter() == engine::Filter::Point;
}

bool WorldRenderer::resampled(const engine::SpriteRenderer& r) {
  return r.sprite && r.sprite->texture && r.sprite->texture->filter() == engine::Filter::Point;
}

WorldRenderer::Origin WorldRenderer::text_anchor(const engine::WorldText& t) const {
  const engine::Vec3 o = t.object().position();
  return {truncated(nearest(mapping_.sx(o.x))), truncated(nearest(mapping_.sy(o.y)))};
}

bool WorldRenderer::drawn_in_view(const Item& it) {
  switch (it.kind) {
    case Kind::Sprite:
      return !resampled(*static_cast<const engine::SpriteRenderer*>(it.component));
    case Kind::Grid:
      return !grid_as_lines(*static_cast<const engine::GridRenderer*>(it.component));
    default:
      return false;
  }
}

std::optional<WorldRenderer::Origin> WorldRenderer::origin_of(const Item& it) const {
  const Origin view{int(mapping_.bx), int(mapping_.by)};
  switch (it.kind) {
    case Kind::Sprite: {
      const auto& r = *static_cast<const engine::SpriteRenderer*>(it.component);
      if (!resampled(r)) return view;
      const PixelRect d = sprite_dst(r);
      return Origin{d.x0, d.y0};
    }
    case Kind::Grid: {
      const auto& g = *static_cast<const engine::GridRenderer*>(it.component);
      if (!grid_as_lines(g)) return view;
      const PixelRect d = grid_dst(g);
      return Origin{d.x0, d.y0};
    }
    case Kind::Text:
      return text_anchor(*static_cast<const engine::WorldText*>(it.component));
    default:
      return std::nullopt;
  }
}

void WorldRenderer::find_scroll() {
  std::optional<Origin> shift;
  for (const Item& it : items_) {
    // Drawn through the view's mapping, a plate that stays in place in the window (a filtered
    // sprite or grid that did not move) has no say: it is drawn again where a scroll moved it.
    if (drawn_in_view(it)) continue;
    const auto found = plates_.find(it.component);
    if (found == plates_.end() || !found->second.origin) continue;  // nothing drawn to move
    const std::optional<Origin> now = origin_of(it);
    if (!now) continue;
    const Origin d{now->x - found->second.origin->x, now->y - found->second.origin->y};
    if (shift && !(d == *shift)) return;
    shift = d;
  }
  if (shift && std::abs(shift->x) < width_ && std::abs(shift->y) < height_)
    scroll_x_ = shift->x, scroll_y_ = shift->y;
}

PixelRect WorldRenderer::update(engine::Scene& scene, const engine::Camera* camera,
                                FrameStats& stats) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const PixelRect window{0, 0, w, h};
  PixelRect damage;
  if (w != width_ || h != height_) damage = window;
  width_ = w;
  height_ = h;
  scroll_x_ = scroll_y_ = 0;
  const bool after_quick = quick_.has_value();
  quick_.reset();
  const float half_w = camera ? camera->half_width() : 0;
  const float half_h = camera ? camera->orthographic_size : 0;
  const bool viewed = width_ > 0 && height_ > 0 && half_w > 0 && half_h > 0;
  Mapping next{};
  // The camera's viewport in window pixels (y from the top); a board laid out beside a side
  // column puts it around its picture's card, partly outside the window.
  const engine::Rect vp = camera ? camera->viewport : engine::Rect{0, 0, 1, 1};
  const float view_w = vp.w * width_, view_h = vp.h * height_;
  const float mid_x = vp.x * width_ + view_w / 2.0f;
  const float mid_y = height_ - (vp.y * height_ + view_h / 2.0f);
  if (viewed) {
    const engine::Vec3 at = camera->position;
    // The offset at whole pixels: a pan then moves every plate by whole pixels.
    next = {view_w / (2 * half_w), -view_h / (2 * half_h),
            nearest(mid_x - at.x * view_w / (2 * half_w)),
            nearest(mid_y + at.y * view_h / (2 * half_h))};
  }
  // The zoom changes right now: the last exact picture is shown scaled, and the plates are
  // left as they are until the zoom holds still.
  const bool zoom_moving = seen_.ax != 0 && (seen_.ax != next.ax || seen_.ay != next.ay);
  const bool zoom_kept = mapping_.ax != 0 && (mapping_.ax != next.ax || mapping_.ay != next.ay);
  seen_ = next;
  settled_ = restructured_ = false;
  if (damage.empty() && viewed && zoom_moving && zoom_kept && (quick_ = quick_zoom(scene, next))) {
    parts_ = {window};
    return window;
  }
  ++frame_;
  std::swap(items_, last_items_);
  items_.clear();
  overlay_.clear();
  bool same_scale = false;
  if (viewed) {
    const engine::Vec3 at = camera->position;
    const Mapping last = mapping_;
    mapping_ = next;
    zooming_ = zoom_moving;
    same_scale = last.ax == mapping_.ax && last.ay == mapping_.ay;
    // The view and the margin plates keep around it.
    const float spare = float(margin()) / std::abs(mapping_.ay);
    // The window's edges, which lie beyond the viewport's where it does not fill the window.
    const float per_unit = std::abs(mapping_.ay);
    view_bottom_ = at.y - std::max(half_h, (height_ - mid_y) / per_unit) - spare;
    view_top_ = at.y + std::max(half_h, mid_y / per_unit) + spare;
    collect(scene.root(), items_, overlay_);
    collect(scene.persistent_root(), items_, overlay_);
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });
  }
  const auto same_item = [](const Item& a, const Item& b) {
    return a.component == b.component && a.kind == b.kind;
  };
  // Items that are gone (a ring of a painted cell) leave only where they were drawn; any other
  // change of the list may change what covers what.
  std::vector<PixelRect> gone;
  if (!std::equal(items_.begin(), items_.end(), last_items_.begin(), last_items_.end(),
                  same_item)) {
    std::size_t i = 0;
    for (const Item& old : last_items_) {
      if (i < items_.size() && same_item(items_[i], old)) {
        ++i;
        continue;
      }
      const auto found = plates_.find(old.component);
      if (old.kind == Kind::Particles || found == plates_.end()) {
        i = items_.size() + 1;
        break;
      }
      if (found->second.texture()) gone.push_back(found->second.box());
    }
    if (i != items_.size()) {
      gone.clear();
      damage = window;
    }
    for (const PixelRect& r : gone) damage = damage.united(r);
  }
  // Plates of destroyed components go now: a new component may have taken the address, and
  // would otherwise be taken for the old one, moved from where that one was drawn.
  if (std::erase_if(plates_, [](const auto& kv) { return kv.second.owner.expired(); }) > 0)
    damage = window;
  // Whatever moves the drawn world (the camera, or the objects under it) moves it by whole
  // pixels when every plate moves alike: then last frame's pixels are moved, not redrawn.
  if (damage.empty() && same_scale) find_scroll();
  restructured_ = !damage.empty();

  bool particles = false;
  reference_ = nullptr;
  ahead_ = 1;
  const uint64_t taken = pool_.taken();
  evict_atlases();
  parts_.clear();
  const auto changed = [&](const PixelRect& r) {
    if (r.empty()) return;
    damage = damage.united(r);
    parts_.push_back(r);
  };
  for (const PixelRect& r : gone) changed(r);
  for (const Item& it : items_) {
    Plate& p = plates_[it.component];
    switch (it.kind) {
      case Kind::Sprite:
        changed(update_sprite(p, *static_cast<const engine::SpriteRenderer*>(it.component)));
        break;
      case Kind::Grid:
        changed(update_grid(p, *static_cast<const engine::GridRenderer*>(it.component)));
        break;
      case Kind::Text:
        changed(update_text(p, *static_cast<const engine::WorldText*>(it.component), stats));
        break;
      case Kind::Particles:
        particles =
            particles || !static_cast<const engine::Particles*>(it.component)->pieces().empty();
        break;
    }
    // After the update, which may have started the plate afresh: a plate with no owner would be
    // taken next frame for one whose component was destroyed, and the window drawn again.
    p.frame = frame_;
    if (p.owner.expired()) {
      p.owner = it.component->weak_as(it.component);
    }
    p.origin = p.texture() ? origin_of(it) : std::nullopt;
    if (!reference_ && it.kind == Kind::Sprite && p.cpu && p.texture()) {
      reference_ = it.component;
      reference_rect_ =
          float_dst(*static_cast<const engine::SpriteRenderer*>(it.component), mapping_);
    }
  }
  // Confetti moves every frame it is there, and once more to clear the last pieces away.
  if (particles || had_particles_) damage = window, restructured_ = true;
  had_particles_ = particles;
  settled_ = after_quick && !restructured_;
  if (after_quick) damage = window;

  std::erase_if(plates_, [&](const auto& kv) { return kv.second.frame != frame_; });
  // Only in a still frame: making one costs as much as a frame of a pan.
  if (damage.empty() && scroll_x_ == 0 && scroll_y_ == 0 && pool_.taken() == taken) keep_spare();
  std::erase_if(text_cache_, [](const auto& kv) { return kv.second.owner.expired(); });
  std::erase_if(extents_, [](const auto& kv) { return kv.second.owner.expired(); });
  textures_.collect_garbage();
  damage = damage.intersected(window);
  // The parts stand for the damage only when it is nothing more than them, and are worth
  // composing one by one when few and together much smaller than it; else the damage is one
  // part.
  PixelRect all;
  int64_t area = 0;
  for (PixelRect& r : parts_) {
    all = all.united(r);
    r = r.intersected(window);
    area += int64_t(r.width()) * r.height();
  }
  std::erase_if(parts_, [](const PixelRect& r) { return r.empty(); });
  if (all.intersected(window) != damage || parts_.size() > kMaxParts ||
      2 * area > int64_t(damage.width()) * damage.height())
    parts_ = {damage};
  if (damage.empty()) parts_.clear();
  return damage;
}

void WorldRenderer::compose(const PixelRect& clip, engine::Color background, FrameStats& stats) {
  if (clip.empty()) return;
  // Before the clip is set: drawing into a plate leaves the current target unclipped.
  for (const Item& it : items_) {
    if (it.kind == Kind::Particles) continue;
    Plate& p = plates_.at(it.component);
    if (p.cpu)
      p.sprite.draw(clip);
    else
      draw_pending(p.target, clip);
  }
  const SDL_Rect c = clip.sdl();
  SDL_RenderSetClipRect(renderer_, &c);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, engine::to_byte(background.r), engine::to_byte(background.g),
                         engine::to_byte(background.b), 255);
  SDL_RenderFillRect(renderer_, &c);
  for (const Item& it : items_) {
    if (it.kind == Kind::Particles) {
      draw_particles(*static_cast<const engine::Particles*>(it.component), stats);
      continue;
    }
    const Plate& p = plates_.at(it.component);
    SDL_Texture* t = p.texture();
    // A plate that could not draw what it shows here is left out rather than shown half made.
    if (!t || p.box().intersected(clip).empty() ||
        (p.cpu ? p.sprite.pending(clip) : pending_in(p.target, clip)))
      continue;
    // The plate is the texture's top left corner: a texture may have room for more.
    const SDL_Rect dst = p.box().sdl(), src{0, 0, dst.w, dst.h};
    SDL_RenderCopy(renderer_, t, &src, &dst);
    ++stats.copies;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

bool WorldRenderer::pending_in(const TargetPlate& p, const PixelRect& area) {
  return meets(p.pending, area.intersected(p.box).moved(-p.box.x0, -p.box.y0));
}

void WorldRenderer::draw_pending(TargetPlate& p, const PixelRect& area) {
  if (!p.texture || !p.draw || p.owner.expired() || !pending_in(p, area)) return;
  {
    RenderTargetScope scope(renderer_, p.texture.get());
    const Mapping m = plate_mapping(p);
    take(p.pending, area.intersected(p.box).moved(-p.box.x0, -p.box.y0),
         [&](const PixelRect& part) {
           // As a fresh plate draws it, clipped to the part.
           const SDL_Rect c = part.sdl();
           SDL_RenderSetClipRect(renderer_, &c);
           SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
           SDL_SetRenderDrawColor(renderer_, p.clear.r, p.clear.g, p.clear.b, p.clear.a);
           SDL_RenderFillRect(renderer_, &c);
           cull_ = part;
           p.draw(m);
         });
    cull_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  // Cut up too finely (paints here and there): the rest is drawn now.
  if (p.pending.size() > 16) draw_pending(p, p.box);
}

bool WorldRenderer::draw_ahead(int64_t pixels) {
  bool left = false;
  for (const Item& it : items_) {
    if (it.kind == Kind::Particles) continue;
    Plate& plate = plates_.at(it.component);
    if (plate.cpu) {
      pixels = plate.sprite.draw_ahead(pixels);
      left = left || plate.sprite.pending();
      continue;
    }
    TargetPlate& p = plate.target;
    while (pixels > 0 && !p.pending.empty() && p.draw && !p.owner.expired()) {
      // Rows of the first box left, from its top.
      const PixelRect rows = top_rows(p.pending.front(), pixels);
      draw_pending(p, rows.moved(p.box.x0, p.box.y0));
      pixels -= int64_t(rows.width()) * rows.height();
    }
    left = left || (!p.pending.empty() && p.draw && !p.owner.expired());
  }
  return left;
}

bool WorldRenderer::drawing_ahead() const {
  return std::any_of(plates_.begin(), plates_.end(), [](const auto& kv) {
    return kv.second.sprite.pending() || !kv.second.target.pending.empty();
  });
}

TexturePtr WorldRenderer::take_texture(const PixelRect& box, const PixelRect& whole) {
  const PixelRect room = box == whole ? box : kept_region();
  return pool_.take(renderer_, box.width(), box.height(), room.width(), room.height());
}

void WorldRenderer::keep_spare() {
  const PixelRect kept = kept_region();
  if (pool_.holds(kept.width(), kept.height()) >= kSpares) return;
  // Only plates cut by the kept region are made again as the view moves.
  const bool cut = std::any_of(plates_.begin(), plates_.end(), [&](const auto& kv) {
    const PixelRect& b = kv.second.box();
    return kv.second.texture() &&
           (b.x0 == kept.x0 || b.y0 == kept.y0 || b.x1 == kept.x1 || b.y1 == kept.y1);
  });
  if (cut) pool_.add(renderer_, kept.width(), kept.height());
}

WorldRenderer::Mapping WorldRenderer::plate_mapping(const TargetPlate& p) const {
  return {mapping_.ax, mapping_.ay, double(p.ox - p.box.x0), double(p.oy - p.box.y0)};
}

template <typename Draw>
PixelRect WorldRenderer::refresh(TargetPlate& p, std::string key, const engine::Component& owner,
                                 const std::shared_ptr<engine::Texture>* source, PixelRect box,
                                 Origin origin, SDL_Color clear, bool in_pieces, Draw&& draw) {
  const bool same_source = !source || (!p.source.expired() && p.source.lock() == *source);
  const int ox = origin.x, oy = origin.y;
  if (p.texture && p.key == key && !p.owner.expired() && same_source) {
    // What is left to draw is drawn with this frame's drawing: last frame's may refer to what
    // is gone.
    if (!p.pending.empty()) p.draw = draw;
    // Where the frame's pixels were scrolled, it stays: drawn again at both places.
    if (ox == p.ox && oy == p.oy)
      return scroll_x_ == 0 && scroll_y_ == 0 ? PixelRect{}
                                              : p.box.moved(scroll_x_, scroll_y_).united(p.box);
    return move(p, ox, oy, box, clear, draw);
  }
  p.pending.clear();
  p.draw = {};
  const PixelRect old = p.texture ? p.box.moved(scroll_x_, scroll_y_) : PixelRect{};
  p.ox = ox;
  p.oy = oy;
  p.owner = owner.weak_as(&owner);
  p.source = source ? std::weak_ptr<engine::Texture>(*source) : std::weak_ptr<engine::Texture>();
  p.key = std::move(key);
  pool_.give(std::move(p.texture));
  p.box = box.intersected(kept_region());
  if (p.box.empty()) return old;
  p.texture = take_texture(p.box, box);
  if (!p.texture) return old;
  if (in_pieces) {
    p.pending.push_back({0, 0, p.box.width(), p.box.height()});
    p.clear = clear;
    p.draw = draw;
  } else {
    RenderTargetScope scope(renderer_, p.texture.get());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    const SDL_Rect all{0, 0, p.box.width(), p.box.height()};
    SDL_RenderFillRect(renderer_, &all);
    draw(plate_mapping(p));
  }
  SDL_SetTextureBlendMode(p.texture.get(), SDL_BLENDMODE_BLEND);
  return old.united(p.box);
}

template <typename Draw>
PixelRect WorldRenderer::move(TargetPlate& p, int ox, int oy, PixelRect box, SDL_Color clear,
                              Draw&& draw) {
  const int dx = ox - p.ox, dy = oy - p.oy;
  const bool with_view = dx == scroll_x_ && dy == scroll_y_;
  PixelRect damage = with_view ? PixelRect{} : p.box.moved(scroll_x_, scroll_y_);
  const PixelRect kept = p.box.moved(dx, dy);
  p.ox = ox;
  p.oy = oy;
  p.box = kept;
  const PixelRect shown = box.intersected({0, 0, width_, height_});
  // Two thirds of the margin used up on a side (a third left for the others to follow): made again
  // now if no other plate was this frame.
  const bool early = ahead_ > 0 && overreach(box.intersected(kept_region()), kept) >=
                                       std::max(1, margin() * 2 / 3);
  if (early) --ahead_;
  if (shown.intersected(kept) == shown && !early) {
    // What is in view is still on the plate: it only moves.
    return with_view ? damage : damage.united(p.box);
  }
  // Its pixels are copied: all of them are drawn first.
  draw_pending(p, p.box);
  p.pending.clear();
  p.box = box.intersected(kept_region());
  TexturePtr old = std::move(p.texture);
  if (p.box.empty()) {
    pool_.give(std::move(old));
    return damage;
  }
  p.texture = take_texture(p.box, box);
  if (!p.texture) return damage;
  if (old) copy_overlap(renderer_, old.get(), kept, p.texture.get(), p.box);
  pool_.give(std::move(old));
  {
    RenderTargetScope scope(renderer_, p.texture.get());
    const Mapping m = plate_mapping(p);
    // What came into view is drawn as a fresh plate would draw it, clipped to itself.
    for (const PixelRect& r : p.box.minus(kept)) {
      if (r.empty()) continue;
      const SDL_Rect c = r.moved(-p.box.x0, -p.box.y0).sdl();
      SDL_RenderSetClipRect(renderer_, &c);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
      SDL_RenderFillRect(renderer_, &c);
      cull_ = r.moved(-p.box.x0, -p.box.y0);
      draw(m);
    }
    cull_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  SDL_SetTextureBlendMode(p.texture.get(), SDL_BLENDMODE_BLEND);
  return with_view ? damage : damage.united(p.box);
}

PixelRect WorldRenderer::update_sprite(Plate& p, const engine::SpriteRenderer& r) {
  const auto* tex = r.sprite ? &r.sprite->texture : nullptr;
  const engine::Rect b = r.bounds();
  const engine::Vec3 scale = r.object().world_scale();
  const SDL_Color c = to_sdl(r.color);
  if (!tex || !*tex || (*tex)->empty() || c.a == 0) {
    const PixelRect old = p.texture() ? p.box() : PixelRect{};
    p = Plate{};
    return old;
  }
  const engine::Rect& s = r.sprite->rect;
  const PixelRect dst = sprite_dst(r);
  if (resampled(r)) {
    const int tw = (*tex)->width(), th = (*tex)->height();
    const int sx = std::clamp(int(std::lround(s.x)), 0, tw);
    const int sy = std::clamp(int(std::lround(s.y)), 0, th);
    SpritePlate::Placement place;
    place.src = {sx, sy, std::clamp(sx + int(std::lround(s.w)), sx, tw),
                 std::clamp(sy + int(std::lround(s.h)), sy, th)};
    place.dst = dst;
    place.flip_x = scale.x < 0;
    place.flip_y = scale.y < 0;
    place.tint = c;
    place.window = {0, 0, width_, height_};
    place.margin = margin();
    PixelRect old;
    if (!p.cpu) old = p.target.texture ? p.target.box : PixelRect{}, p.target = {};
    p.cpu = true;
    return old.united(
        p.sprite.update(renderer_, *tex, place, scroll_x_, scroll_y_, &pool_, &ahead_));
  }
  // Filtered sprites keep SDL's own scaling, from a corner at whole pixels: a sprite that moves
  // (with the picture, or with the view) keeps its plate and only the plate moves.
  PixelRect old;
  if (p.cpu) old = p.sprite.texture() ? p.sprite.box() : PixelRect{}, p.sprite = {};
  p.cpu = false;
  const uint64_t revision = (*tex)->revision();
  const engine::Texture* raw = tex->get();
  const double x0 = nearest(mapping_.sx(b.x)), y0 = nearest(mapping_.sy(b.y + b.h));
  const PixelRect at = to_pixels(x0, y0, b.w * mapping_.ax, b.h * -mapping_.ay);
  std::string key = key_of(raw, revision, s, b.w, b.h, scale, c, mapping_.ax, mapping_.ay);
  // Sprites drawn alike (rings round several cells, or one ring at each step of its pulse) draw
  // the same pixels from their corner: they are scaled once and copied after that.
  const auto kept = sprite_looks_.find(key);
  SDL_Texture* like = kept != sprite_looks_.end() && kept->second.source.lock() == *tex
                          ? kept->second.look.get()
                          : nullptr;
  bool scaled = false;
  const PixelRect changed =
      refresh(p.target, key, r, tex, at, {truncated(x0), truncated(y0)}, {0, 0, 0, 0}, false,
              [&](const Mapping& m) {
                if (!like) {
                  scaled = true;
                  return draw_sprite(r, m);
                }
                const SDL_Rect src{0, 0, at.width(), at.height()};
                const SDL_Rect dst{int(m.bx), int(m.by), at.width(), at.height()};
                SDL_SetTextureBlendMode(like, SDL_BLENDMODE_NONE);
                SDL_RenderCopy(renderer_, like, &src, &dst);
                SDL_SetTextureBlendMode(like, SDL_BLENDMODE_BLEND);
              });
  if (scaled && p.target.texture && p.target.box == at)
    keep_look(key, *tex, p.target.texture.get());
  return old.united(changed);
}

void WorldRenderer::keep_look(const std::string& key,
                              const std::shared_ptr<engine::Texture>& source, SDL_Texture* plate) {
  // A few looks are enough for a pulse; a zoom makes new ones, and the old ones go.
  if (sprite_looks_.size() >= kSpriteLooks) sprite_looks_.clear();
  int w = 0, h = 0;
  SDL_QueryTexture(plate, nullptr, nullptr, &w, &h);
  TexturePtr look(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!look) return;
  {
    RenderTargetScope scope(renderer_, look.get());
    SDL_SetTextureBlendMode(plate, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, plate, nullptr, nullptr);
    SDL_SetTextureBlendMode(plate, SDL_BLENDMODE_BLEND);
  }
  sprite_looks_[key] = {source, std::move(look)};
}

PixelRect WorldRenderer::update_grid(Plate& p, const engine::GridRenderer& g) {
  const SDL_Color c = to_sdl(g.color);
  const bool lines = grid_as_lines(g);
  const GridEntry* e = c.a == 0 || lines ? nullptr : grid_texture(g);
  const engine::Rect b = g.bounds();
  const PixelRect dst = grid_dst(g);
  PixelRect old;
  if (p.cpu) old = p.sprite.texture() ? p.sprite.box() : PixelRect{}, p.sprite = {};
  p.cpu = false;
  if (lines) {
    const GridLines l = grid_lines(g, dst);
    if (l.color.a == 0) {
      old = old.united(p.target.texture ? p.target.box : PixelRect{});
      p = Plate{};
      return old;
    }
    // Placed by the grid's corner: a move of the grid is a move of the plate.
    const int w = dst.width(), h = dst.height();
    return old.united(
        refresh(p.target, key_of(l, w, h), g, &g.tile, dst, {dst.x0, dst.y0}, {0, 0, 0, 0}, true,
                [this, l, w, h](const Mapping& m) {
                  draw_grid_lines(l, PixelRect{0, 0, w, h}.moved(int(m.bx), int(m.by)));
                }));
  }
  if (!e) {
    old = old.united(p.target.texture ? p.target.box : PixelRect{});
    p = Plate{};
    return old;
  }
  const uint64_t revision = g.tile->revision();
  const engine::Texture* raw = g.tile.get();
  return old.united(refresh(p.target, key_of(raw, revision, g.tiling, b, c, mapping_), g, &g.tile,
                            dst, {int(mapping_.bx), int(mapping_.by)}, {0, 0, 0, 0}, false,
                            [&](const Mapping& m) { draw_grid(g, m); }));
}

PixelRect WorldRenderer::update_text(Plate& p, const engine::WorldText& t, FrameStats& stats) {
  const SDL_Color c = to_sdl(t.color);
  const Extent& e = extent(t);
  if (!atlas_.texture() || c.a == 0 || e.width <= 0 || t.line_count() == 0) {
    const PixelRect old = p.target.texture ? p.target.box : PixelRect{};
    p = Plate{};
    return old;
  }
  const engine::Vec3 s = t.object().world_scale();
  // Laid out from the text's origin at a whole pixel, so that however the text moves, it moves
  // as a whole by whole pixels: the plate is moved, not drawn again.
  const Origin anchor = text_anchor(t);
  const Mapping local{mapping_.ax, mapping_.ay, double(anchor.x), double(anchor.y)};
  const double x0 = local.sx(0), x1 = local.sx(e.width * s.x);
  const double y0 = local.sy(e.top * s.y), y1 = local.sy(e.bottom * s.y);
  const PixelRect box{
      truncated(std::floor(std::min(x0, x1))) - 1, truncated(std::floor(std::min(y0, y1))) - 1,
      truncated(std::ceil(std::max(x0, x1))) + 1, truncated(std::ceil(std::max(y0, y1))) + 1};
  const uint64_t revision = t.revision();
  const float cell_pixels = std::abs(s.x * mapping_.ax);
  const bool legible = cell_pixels >= kLegibleCellPixels;
  const bool outlines = outline_digits(cell_pixels);
  // Numbers too small to read draw nothing (a large picture at its first view): no atlas is
  // made for them.
  const GlyphAtlas& a = outlines && legible ? atlas_for(cell_pixels, t.has_marks()) : atlas_;
  // While the zoom changes, glyphs for the lines in view instead of the whole text at each new
  // size; the first still frame makes the plate again with the whole text.
  const bool cached = outlines && cell_pixels <= kCachedCellPixels && !zooming_;
  // Cleared to the text's colour, fully transparent, so that blending glyphs into the plate
  // leaves their colour as it is and only their coverage in alpha.
  // Without the position: a move is a plate move that draws only what came into view. Scaled
  // glyphs are drawn whole wherever the plate or its part ends (see draw_text_unclipped), so
  // that they too give the same pixels however the plate is cut.
  const bool scaled = outlines && glyph_scale(a, cell_pixels) > 1;
  const int width = box.width();
  const PixelRect plate = box.intersected(kept_region());
  const int plate_w = plate.width(), plate_h = plate.height();
  // The atlas lives until the next update, which gives the plate its drawing again.
  return refresh(
      p.target, key_of(revision, s, c, mapping_.ax, mapping_.ay, cached, scaled), t, nullptr,
      legible ? box : PixelRect{}, anchor, {c.r, c.g, c.b, 0}, true,
      [this, &t, &stats, &a, width, plate_w, plate_h, outlines, cached, scaled](const Mapping& m) {
        if (!outlines)
          draw_text_pixels(t, m, width, stats);
        else if (scaled)
          draw_text_unclipped(t, m, a, plate_w, plate_h, stats);
        else if (!cached || !draw_text_cached(t, m, a, stats))
          draw_text_glyphs(t, m, a, width, stats);
        flush_text(stats, a);
      });
}

void WorldRenderer::draw_sprite(const engine::SpriteRenderer& r, const Mapping& m) {
  SDL_Texture* tex = textures_.get(r.sprite->texture);
  if (!tex) return;
  const engine::Rect b = r.bounds();
  const engine::Rect& s = r.sprite->rect;
  // Texture rows are bottom row first, so a rectangle measured from the bottom is also one
  // measured from the start of memory; the vertical flip puts the bottom row at the bottom.
  const SDL_Rect src{int(std::lround(s.x)), int(std::lround(s.y)), int(std::lround(s.w)),
                     int(std::lround(s.h))};
  // The plate's mapping puts the sprite's corner at (bx, by).
  const SDL_FRect dst{float(m.bx), float(m.by), b.w * m.ax, b.h * -m.ay};
  const engine::Vec3 scale = r.object().world_scale();
  int flip = SDL_FLIP_VERTICAL;
  if (scale.x < 0) flip ^= SDL_FLIP_HORIZONTAL;
  if (scale.y < 0) flip ^= SDL_FLIP_VERTICAL;
  const SDL_Color c = to_sdl(r.color);
  // Into a cleared plate: replace, with the tint applied to colour and alpha.
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void WorldRenderer::draw_overlay(FrameStats& stats) {
  if (overlay_.empty() || height_ <= 0) return;
  // Hundredths of the window's height from its middle, y up.
  const float unit = float(height_) / 100;
  const Mapping window{unit, -unit, width_ / 2.0, height_ / 2.0};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // pieces fade out
  for (const engine::Particles* p : overlay_) draw_particles(*p, stats, window);
}

void WorldRenderer::draw_particles(const engine::Particles& p, FrameStats& stats) {
  draw_particles(p, stats, mapping_);
}

void WorldRenderer::draw_particles(const engine::Particles& p, FrameStats& stats,
                                   const Mapping& m) {
  if (p.pieces().empty()) return;
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  for (const auto& piece : p.pieces()) {
    const float hw = engine::Particles::flutter_width(piece) / 2, hh = piece.size.y / 2;
    push_quad(v, idx, float(m.sx(piece.position.x - hw)), float(m.sy(piece.position.y + hh)),
              float(m.sx(piece.position.x + hw)), float(m.sy(piece.position.y - hh)),
              to_sdl(p.color_of(piece)), {0, 0, 0, 0});
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
  ++stats.geometry_calls;
}

}  // namespace sdl