#include "backends/sdl/world_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backends/sdl/pixel_digits.h"
#include "backends/sdl/render_target_scope.h"
#include "engine/gfx/grid_renderer.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/world_text.h"
#include "engine/ui/component_cast.h"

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

// The bytes of plain values, as a key that changes whenever one of them does.
template <typename... T>
std::string key_of(const T&... values) {
  std::string s;
  (s.append(reinterpret_cast<const char*>(&values), sizeof(values)), ...);
  return s;
}

// A float window coordinate as an int the way SDL's software renderer takes it (truncated),
// kept in a range where the conversion is defined.
int truncated(double v) {
  return int(std::clamp(v, -1.0e8, 1.0e8));
}

// Nearest whole pixel, halves up: moving a value by whole pixels moves the result as much.
double nearest(double v) {
  return std::floor(v + 0.5);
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
        out.push_back({p->sorting_order, 3, p});
    } else if (auto* s = engine::component_cast<const engine::SpriteRenderer>(k)) {
      out.push_back({s->sorting_order, 0, s});
    } else if (auto* g = engine::component_cast<const engine::GridRenderer>(k)) {
      out.push_back({g->sorting_order, 1, g});
    } else if (auto* t = engine::component_cast<const engine::WorldText>(k)) {
      out.push_back({t->sorting_order, 2, t});
    }
  }
  for (const auto& child : o.children()) collect(*child, out, overlay);
}

PixelRect WorldRenderer::to_pixels(double x0, double y0, float w, float h) const {
  const int x = truncated(x0), y = truncated(y0);
  return {x, y, x + truncated(w), y + truncated(h)};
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
      std::any_of(items.begin(), items.end(), [](const Item& i) { return i.kind == 3; }))
    return std::nullopt;
  const auto it = std::find_if(items.begin(), items.end(),
                               [&](const Item& i) { return i.component == kept_.get(); });
  if (it == items.end() || it->kind != 0) return std::nullopt;
  return scaled(kept_rect_,
                float_dst(*static_cast<const engine::SpriteRenderer*>(it->component), next));
}

void WorldRenderer::keep_picture() {
  kept_ = {};
  if (!reference_) return;
  auto* self = const_cast<engine::Component*>(reference_);
  kept_ = self->weak_as<engine::Component>(self);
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

std::optional<WorldRenderer::Origin> WorldRenderer::origin_of(const Item& it) const {
  const Origin view{int(mapping_.bx), int(mapping_.by)};
  switch (it.kind) {
    case 0: {
      const auto& r = *static_cast<const engine::SpriteRenderer*>(it.component);
      if (!resampled(r)) return view;
      const PixelRect d = sprite_dst(r);
      return Origin{d.x0, d.y0};
    }
    case 1: {
      const auto& g = *static_cast<const engine::GridRenderer*>(it.component);
      if (!grid_as_lines(g)) return view;
      const PixelRect d = grid_dst(g);
      return Origin{d.x0, d.y0};
    }
    case 2:
      return text_anchor(*static_cast<const engine::WorldText*>(it.component));
    default:
      return std::nullopt;
  }
}

void WorldRenderer::find_scroll() {
  std::optional<Origin> shift;
  for (const Item& it : items_) {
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
  if (viewed) {
    const engine::Vec3 at = camera->position;
    // The offset at whole pixels: a pan then moves every plate by whole pixels.
    next = {width_ / (2 * half_w), -height_ / (2 * half_h),
            nearest(width_ / 2.0f - at.x * width_ / (2 * half_w)),
            nearest(height_ / 2.0f + at.y * height_ / (2 * half_h))};
  }
  // The zoom changes right now: the last exact picture is shown scaled, and the plates are
  // left as they are until the zoom holds still.
  const bool zoom_moving = seen_.ax != 0 && (seen_.ax != next.ax || seen_.ay != next.ay);
  const bool zoom_kept = mapping_.ax != 0 && (mapping_.ax != next.ax || mapping_.ay != next.ay);
  seen_ = next;
  settled_ = restructured_ = false;
  if (damage.empty() && viewed && zoom_moving && zoom_kept && (quick_ = quick_zoom(scene, next)))
    return window;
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
    view_bottom_ = at.y - half_h - spare;
    view_top_ = at.y + half_h + spare;
    collect(scene.root(), items_, overlay_);
    collect(scene.persistent_root(), items_, overlay_);
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });
  }
  const auto same_item = [](const Item& a, const Item& b) {
    return a.component == b.component && a.kind == b.kind;
  };
  if (!std::equal(items_.begin(), items_.end(), last_items_.begin(), last_items_.end(), same_item))
    damage = window;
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
  for (const Item& it : items_) {
    Plate& p = plates_[it.component];
    switch (it.kind) {
      case 0:
        damage = damage.united(
            update_sprite(p, *static_cast<const engine::SpriteRenderer*>(it.component)));
        break;
      case 1:
        damage =
            damage.united(update_grid(p, *static_cast<const engine::GridRenderer*>(it.component)));
        break;
      case 2:
        damage = damage.united(
            update_text(p, *static_cast<const engine::WorldText*>(it.component), stats));
        break;
      case 3:
        particles =
            particles || !static_cast<const engine::Particles*>(it.component)->pieces().empty();
        break;
    }
    // After the update, which may have started the plate afresh: a plate with no owner would be
    // taken next frame for one whose component was destroyed, and the window drawn again.
    p.frame = frame_;
    if (p.owner.expired()) {
      auto* self = const_cast<engine::Component*>(it.component);
      p.owner = self->weak_as<engine::Component>(self);
    }
    p.origin = p.texture() ? origin_of(it) : std::nullopt;
    if (!reference_ && it.kind == 0 && p.cpu && p.texture()) {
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
  return damage.intersected(window);
}

void WorldRenderer::compose(const PixelRect& clip, engine::Color background, FrameStats& stats) {
  if (clip.empty()) return;
  // Before the clip is set: drawing into a plate leaves the current target unclipped.
  for (const Item& it : items_) {
    if (it.kind == 3) continue;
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
    if (it.kind == 3) {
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
    if (it.kind == 3) continue;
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
    left = left || !p.pending.empty();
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
    if (ox == p.ox && oy == p.oy) return {};
    return move(p, ox, oy, box, clear, draw);
  }
  p.pending.clear();
  p.draw = {};
  const PixelRect old = p.texture ? p.box.moved(scroll_x_, scroll_y_) : PixelRect{};
  p.ox = ox;
  p.oy = oy;
  auto* self = const_cast<engine::Component*>(&owner);
  p.owner = self->weak_as<engine::Component>(self);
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
  // Filtered sprites keep SDL's own scaling.
  PixelRect old;
  if (p.cpu) old = p.sprite.texture() ? p.sprite.box() : PixelRect{}, p.sprite = {};
  p.cpu = false;
  const uint64_t revision = (*tex)->revision();
  const engine::Texture* raw = tex->get();
  return old.united(refresh(p.target, key_of(raw, revision, s, b, scale, c, mapping_), r, tex, dst,
                            {int(mapping_.bx), int(mapping_.by)}, {0, 0, 0, 0}, false,
                            [&](const Mapping& m) { draw_sprite(r, m); }));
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

const WorldRenderer::Extent& WorldRenderer::extent(const engine::WorldText& t) {
  Extent& e = extents_[&t];
  if (!e.owner.expired() && e.revision == t.revision()) return e;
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

namespace {

// Window pixels per atlas pixel: 1 (glyphs copied as rasterised) unless the atlas is smaller
// than the cell wants, as it is beyond the largest atlas size.
float glyph_scale(const GlyphAtlas& a, float cell_pixels) {
  const float s = cell_pixels * engine::WorldText::kDigitWidth / a.digit_advance();
  return s > 1.05f ? s : 1.0f;
}

}  // namespace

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
  const GlyphAtlas& a = outlines && legible ? atlas_for(cell_pixels) : atlas_;
  // While the zoom changes, glyphs for the lines in view instead of the whole text at each new
  // size; the first still frame makes the plate again with the whole text.
  const bool cached = outlines && cell_pixels <= kCachedCellPixels && !zooming_;
  // Cleared to the text's colour, fully transparent, so that blending glyphs into the plate
  // leaves their colour as it is and only their coverage in alpha.
  // Without the position: a move is a plate move that draws only what came into view. Scaled
  // glyphs are the exception: SDL resamples a clipped scaled quad from other texels than the
  // whole one, so what came into view would not match; the plate is made again, and drawn
  // whole.
  const bool scaled = outlines && glyph_scale(a, cell_pixels) > 1;
  const Origin placed = scaled ? anchor : Origin{};
  const int width = box.width();
  // The atlas lives until the next update, which gives the plate its drawing again.
  return refresh(p.target, key_of(revision, s, c, mapping_.ax, mapping_.ay, cached, placed), t,
                 nullptr, legible ? box : PixelRect{}, anchor, {c.r, c.g, c.b, 0}, !scaled,
                 [this, &t, &stats, &a, width, outlines, cached](const Mapping& m) {
                   if (!outlines)
                     draw_text_pixels(t, m, width, stats);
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
  const SDL_FRect dst{float(m.sx(b.x)), float(m.sy(b.y + b.h)), b.w * m.ax, b.h * -m.ay};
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

const GlyphAtlas& WorldRenderer::atlas_for(float cell_pixels) {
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
  if (!slot.atlas)
    slot.atlas =
        std::make_unique<GlyphAtlas>(renderer_, fonts_.get(Face::Regular, size), "0123456789");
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
    auto* self = const_cast<engine::WorldText*>(&t);
    e.owner = self->weak_as<engine::Component>(self);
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
        if (ch < '0' || ch > '9') continue;
        if (first == std::string_view::npos) first = at;
        last = at;
        ++count;
      }
      const pixel_digits::Size size = pixel_digits::size_for(count, cell_pixels);
      if (!size.drawn()) continue;
      const int w = pixel_digits::run_width(count, size), h = size.height();
      // The cell's edges at whole pixels, and the digits in the middle of what lies between.
      const int x0 = int(nearest(m.sx(float(cell) * scale.x)));
      const int x1 = int(nearest(m.sx(float(cell + 1) * scale.x)));
      const int left = std::min(x0, x1) + (std::abs(x1 - x0) - w + 1) / 2;
      const int top = std::min(row_top, row_bottom) + (std::abs(row_bottom - row_top) - h) / 2;
      if (left + w < span.left || left > span.right) continue;
      pixel_digits::append_rects(line.substr(first, last + 1 - first), left, top, size, rects_);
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

void WorldRenderer::flush_text(FrameStats& stats, const GlyphAtlas& a) {
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, a.texture(), vertices_.data(), int(vertices_.size()),
                     indices_.data(), int(indices_.size()));
  ++stats.geometry_calls;
  vertices_.clear();
  indices_.clear();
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
