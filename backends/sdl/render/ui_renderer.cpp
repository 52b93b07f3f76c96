// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "backends/sdl/render/render_target_scope.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace sdl {
namespace {

bool is_software(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Color to_bytes(engine::Color c) {
  return {engine::to_byte(c.r), engine::to_byte(c.g), engine::to_byte(c.b), engine::to_byte(c.a)};
}

// The bytes of a plain value, for a signature of what is drawn.
template <typename T>
void append(std::string& s, const T& v) {
  s.append(reinterpret_cast<const char*>(&v), sizeof(v));
}

// A text's string and font, each with its length, for a signature of what is drawn.
void append_words(std::string& s, const engine::Text& t) {
  append(s, t.text.size());
  s += t.text;
  append(s, t.font.size());
  s += t.font;
}

// The whole pixels a rectangle touches.
PixelRect pixels_of(const SDL_FRect& f) {
  return {int(std::floor(f.x)), int(std::floor(f.y)), int(std::ceil(f.x + f.w)),
          int(std::ceil(f.y + f.h))};
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
  return !inner.empty() && outer.intersected(inner) == inner;
}

// A length in window pixels on a grid of 1/64 pixel: small float errors in a layout then round
// the same way in every frame.
float on_grid(float v) {
  return std::round(v * 64) / 64;
}

// Rows moved through the scratch texture at a time.
constexpr int kBandRows = 128;

}  // namespace

SDL_FRect UiRenderer::to_sdl(const engine::Rect& r) const {
  return {r.x, float(height_) - (r.y + r.h), r.w, r.h};
}

std::string UiRenderer::sign(const engine::DrawItem& item) const {
  std::string s;
  append(s, item.kind);
  append(s, item.graphic);
  append(s, item.rect);
  append(s, item.color);
  append(s, item.scale);
  append(s, item.clip.has_value());
  if (item.clip) append(s, *item.clip);
  // A texture is named by its upload: a new texture at a freed one's address differs.
  auto texture = [&](const std::shared_ptr<engine::Texture>& t) {
    append(s, textures_.get(t));
    append(s, textures_.last_stamp(t));
  };
  switch (item.kind) {
    case engine::DrawItem::Kind::Image: {
      const auto& i = item.as<engine::Image>();
      append(s, i.sprite.has_value());
      if (i.sprite) texture(i.sprite->texture), append(s, i.sprite->rect);
      append(s, i.type);
      append(s, i.fill_method);
      append(s, i.fill_origin);
      append(s, i.fill_clockwise);
      append(s, i.fill_amount());
      break;
    }
    case engine::DrawItem::Kind::RawImage: {
      const auto& i = item.as<engine::RawImage>();
      texture(i.texture);
      append(s, i.uv_rect);
      append(s, i.repeat_x);
      break;
    }
    case engine::DrawItem::Kind::Text: {
      const auto& t = item.as<engine::Text>();
      append(s, t.font_size);
      append(s, t.h_align);
      append(s, t.v_align);
      append_words(s, t);
      break;
    }
  }
  return s;
}

PixelRect UiRenderer::bounds(const engine::DrawItem& item) const {
  const SDL_FRect f = to_sdl(item.reach());
  PixelRect r{int(std::floor(f.x)) - 1, int(std::floor(f.y)) - 1, int(std::ceil(f.x + f.w)) + 1,
              int(std::ceil(f.y + f.h)) + 1};
  if (item.clip) r = r.intersected(pixels_of(to_sdl(*item.clip)));
  return r;
}

PixelRect UiRenderer::opaque_part(const engine::DrawItem& item) const {
  if (item.kind != engine::DrawItem::Kind::Image || to_bytes(item.color).a != 255) return {};
  const auto& image = item.as<engine::Image>();
  if (image.sprite || image.type == engine::ImageType::Filled) return {};
  // A plain fill: the pixels it is drawn to.
  PixelRect r = PixelRect::of(fill_pixels(to_sdl(image.draw_rect(item.rect))));
  if (item.clip) r = r.intersected(bounds(item));
  return r.intersected({0, 0, width_, height_});
}

UiRenderer::UiRenderer(SDL_Renderer* renderer, TextureCache& textures, Fonts& fonts)
    : renderer_(renderer), textures_(textures), fonts_(fonts), software_(is_software(renderer)) {}

std::vector<PixelRect> UiRenderer::prepare(engine::Scene& scene) {
  const int last_w = width_, last_h = height_;
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  items_ = engine::draw_list(scene);
  snap_to_content();
  std::swap(drawn_, last_drawn_);
  drawn_.clear();
  steady_.clear();
  cover_.clear();
  move_.reset();
  std::swap(text_scales_, last_text_scales_);
  text_scales_.clear();
  // Before planning: a text made where a destroyed one was must not take its rasterisation.
  std::erase_if(texts_, [](const auto& kv) { return kv.second.owner.expired(); });
  std::erase_if(fits_, [](const auto& kv) { return kv.second.owner.expired(); });
  for (const engine::DrawItem& item : items_) {
    bool steady = true;
    if (item.kind == engine::DrawItem::Kind::Text && item.scale > 0) {
      const auto* t = &item.as<engine::Text>();
      const float k = std::abs(t->object().world_scale().x) / item.scale;
      const auto last = last_text_scales_.find(t);
      steady = last != last_text_scales_.end() && last->second == k;
      text_scales_[t] = k;
    }
    steady_.push_back(steady);
    drawn_.push_back(plan(item, steady));
    if (!drawn_.back().opaque.empty()) cover_.push_back(drawn_.back().opaque);
  }
  // Sized images not drawn for a while go; those on screen are drawn on every full redraw.
  ++frame_;
  constexpr uint64_t kKeepFrames = 300;
  std::erase_if(scaled_, [&](const auto& kv) {
    // Made from an engine texture (rows bottom first, named by its upload; a text's are named
    // by its rasterisation) whose upload the cache no longer holds: its screen has gone.
    const bool stale =
        std::get<9>(kv.first) == Rows::BottomFirst && !textures_.holds(std::get<1>(kv.first));
    if (!stale && kv.second.used + kKeepFrames >= frame_) return false;
    scaled_bytes_ -= kv.second.bytes;
    return true;
  });
  if (width_ != last_w || height_ != last_h) return {PixelRect{0, 0, width_, height_}};
  return changes();
}

void UiRenderer::snap_to_content() {
  // The scroll view content each object lies in (a content is a child of its view's object).
  std::unordered_map<const engine::Object*, const engine::RectTransform*> content_of;
  const auto content = [&](auto& self, const engine::Object* o) -> const engine::RectTransform* {
    if (!o) return nullptr;
    if (const auto it = content_of.find(o); it != content_of.end()) return it->second;
    const engine::RectTransform* found = nullptr;
    if (const engine::Object* p = o->parent()) {
      const auto* view = p->get<engine::ScrollView>();
      found = view && view->content() && &view->content()->object() == o ? view->content()
                                                                         : self(self, p);
    }
    return content_of[o] = found;
  };
  std::unordered_map<const engine::RectTransform*, engine::Vec2> origins;
  for (engine::DrawItem& item : items_) {
    const engine::RectTransform* c = content(content, item.object);
    if (!c) continue;
    auto it = origins.find(c);
    if (it == origins.end()) {
      const engine::Rect r = c->window_rect();
      it = origins.emplace(c, engine::Vec2{r.x, r.y}).first;
    }
    const engine::Vec2 o = it->second;
    engine::Rect& r = item.rect;
    r = {std::round(o.x) + on_grid(r.x - o.x), std::round(o.y) + on_grid(r.y - o.y), on_grid(r.w),
         on_grid(r.h)};
  }
}

UiRenderer::Drawn UiRenderer::plan(const engine::DrawItem& item, bool steady) {
  Drawn d;
  d.graphic = item.graphic;
  d.opaque = opaque_part(item);
  d.plain = !d.opaque.empty();
  if (item.clip) {
    d.clipped = true;
    d.clip = pixels_of(to_sdl(*item.clip));
  }
  std::string& s = d.look;
  append(s, item.kind);
  append(s, item.graphic);
  append(s, to_bytes(item.color));
  append(s, d.clipped);
  append(s, d.clip);
  const auto texture = [&](const std::shared_ptr<engine::Texture>& t) {
    append(s, textures_.get(t));
    append(s, textures_.last_stamp(t));
  };
  const auto whole = [&](int x, int y, int w, int h) {
    d.whole = true;
    d.x = x;
    d.y = y;
    append(s, w);
    append(s, h);
    d.bounds = {x, y, x + w, y + h};
  };
  switch (item.kind) {
    case engine::DrawItem::Kind::Image: {
      // Drawn as a copy of the image made at its size.
      const auto& i = item.as<engine::Image>();
      SDL_Rect src;
      SDL_FRect f;
      // Named by the stamp alone: drawn from a copy made in memory, it takes no upload.
      if (i.sprite && textures_.stamp(i.sprite->texture) && image_part(i, item.rect, src, f) &&
          sizable(f)) {
        append(s, textures_.stamp(i.sprite->texture));
        append(s, src);
        whole(int(std::lround(f.x)), int(std::lround(f.y)), int(std::lround(f.w)),
              int(std::lround(f.h)));
      }
      break;
    }
    case engine::DrawItem::Kind::RawImage: {
      const auto& i = item.as<engine::RawImage>();
      Strip st;
      if (textures_.get(i.texture) && strip_of(i, item.rect, st)) {
        texture(i.texture);
        append(s, st.src);
        append(s, st.period);
        append(s, st.start);
        whole(st.x, st.y, st.width, st.height);
        // Made opaque at its size, copied without blending.
        if (i.texture->format() == engine::PixelFormat::RGB24 && to_bytes(item.color).a == 255)
          d.opaque = (d.clipped ? d.bounds.intersected(d.clip) : d.bounds)
                         .intersected({0, 0, width_, height_});
      }
      break;
    }
    case engine::DrawItem::Kind::Text: {
      // Drawn unscaled from the rasterisation kept: placed on whole pixels, of a known size.
      const auto& t = item.as<engine::Text>();
      TextLayout l;
      const TextEntry* e = nullptr;
      if (text_layout(t, item.rect, item.scale, steady, l) && l.on_pixels &&
          (e = kept_text(t, l))) {
        append(s, t.h_align);
        append(s, l.pixel_size);
        append(s, l.wrap);
        append_words(s, t);
        const SDL_FRect f = text_place(t, item.rect, l, e->w, e->h);
        whole(int(f.x), int(f.y), e->w, e->h);
      }
      break;
    }
  }
  if (!d.whole) {
    s = sign(item);
    d.bounds = bounds(item);
  }
  if (item.kind == engine::DrawItem::Kind::Text) s += steady ? 's' : 'm';  // redrawn at rest
  if (d.clipped) d.bounds = d.bounds.intersected(d.clip);
  return d;
}

std::vector<PixelRect> UiRenderer::changes() {
  const PixelRect window{0, 0, width_, height_};
  // Each item against itself last frame, found by its graphic. Items that kept their places
  // but swapped their order would show differently where they overlap: all is drawn again.
  std::unordered_map<const engine::Graphic*, std::size_t> before;
  for (std::size_t j = 0; j < last_drawn_.size(); ++j) before.emplace(last_drawn_[j].graphic, j);
  std::vector<std::ptrdiff_t> match(drawn_.size(), -1);
  std::vector<bool> kept(last_drawn_.size(), false);
  std::ptrdiff_t previous = -1;
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    const auto it = before.find(drawn_[i].graphic);
    if (it == before.end()) continue;
    const auto j = std::ptrdiff_t(it->second);
    if (j <= previous) return {window};
    previous = match[i] = j;
    kept[std::size_t(j)] = true;
  }
  const auto last = [&](std::size_t i) -> const Drawn* {
    return match[i] < 0 ? nullptr : &last_drawn_[std::size_t(match[i])];
  };
  const auto same = [&](std::size_t i) {
    const Drawn* b = last(i);
    const Drawn& a = drawn_[i];
    return b && a.look == b->look && a.whole == b->whole && a.x == b->x && a.y == b->y;
  };

  // The move most whole-pixel items of one clipped container made alike.
  using Key = std::tuple<int, int, int, int, int, int>;
  std::map<Key, int> votes;
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    const Drawn* b = last(i);
    const Drawn& a = drawn_[i];
    if (b && a.whole && b->whole && a.clipped && a.look == b->look && (a.x != b->x || a.y != b->y))
      ++votes[{a.clip.x0, a.clip.y0, a.clip.x1, a.clip.y1, a.x - b->x, a.y - b->y}];
  }
  std::optional<Move> move;
  PixelRect container;
  std::size_t floor_now = 0, floor_before = 0;
  if (!votes.empty()) {
    const auto best =
        std::max_element(votes.begin(), votes.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto [x0, y0, x1, y1, dx, dy] = best->first;
    container = {x0, y0, x1, y1};
    const Move m{container.intersected(window), dx, dy};
    std::size_t first = 0;
    while (first < drawn_.size() && !(drawn_[first].clipped && drawn_[first].clip == container))
      ++first;
    // Only over an opaque plain fill that covers the container and stays as it is does what
    // shows between the items move with them unchanged.
    for (std::size_t k = first; k-- > 0;) {
      if (!drawn_[k].plain || !contains(drawn_[k].opaque, m.area) || !same(k)) continue;
      floor_now = k;
      floor_before = std::size_t(match[k]);
      if (!m.area.intersected(m.area.moved(dx, dy)).empty()) move = m;
      break;
    }
  }
  const auto moves = [&](std::size_t i) {
    const Drawn* b = last(i);
    const Drawn& a = drawn_[i];
    return move && b && a.whole && b->whole && a.clipped && a.clip == container &&
           a.look == b->look && a.x - b->x == move->dx && a.y - b->y == move->dy;
  };

  // Redraw only around the items that changed (where they were and where they are), so a
  // progress bar that grows does not cost a whole UI.
  std::vector<PixelRect> dirty;
  const auto add = [&](const PixelRect& r) {
    if (const PixelRect in = r.intersected(window); !in.empty()) dirty.push_back(in);
  };
  std::vector<bool> moved(last_drawn_.size(), false);
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    if (moves(i)) {
      moved[std::size_t(match[i])] = true;
      continue;
    }
    if (!same(i)) {
      add(drawn_[i].bounds);
      if (const Drawn* b = last(i)) add(b->bounds);
    }
    // What lies over or under the moving items without moving with them is drawn again where
    // it is, and where the move took its pixels.
    if (move && i > floor_now) add(drawn_[i].bounds.intersected(move->area));
  }
  for (std::size_t j = 0; j < last_drawn_.size(); ++j) {
    if (!kept[j]) add(last_drawn_[j].bounds);
    if (move && !moved[j] && j > floor_before)
      add(last_drawn_[j].bounds.moved(move->dx, move->dy).intersected(move->area));
  }
  if (move)  // what came into view
    for (const PixelRect& r : move->area.minus(move->area.moved(move->dx, move->dy))) add(r);
  move_ = move;

  // An area inside another (an item that changed in place gives the same box twice) is drawn
  // with it.
  std::vector<PixelRect> distinct;
  for (std::size_t i = 0; i < dirty.size(); ++i) {
    bool inside = false;
    for (std::size_t j = 0; j < dirty.size() && !inside; ++j)
      inside =
          j != i && dirty[i].intersected(dirty[j]) == dirty[i] && (dirty[i] != dirty[j] || j < i);
    if (!inside) distinct.push_back(dirty[i]);
  }
  dirty = std::move(distinct);
  constexpr std::size_t kMostAreas = 8;  // past this, one box around them all is cheaper
  if (dirty.size() > kMostAreas) {
    PixelRect all;
    for (const PixelRect& r : dirty) all = all.united(r);
    dirty = {all};
  }
  return dirty;
}

PixelRect UiRenderer::scroll(SDL_Texture* target, FrameStats& stats) {
  if (!move_) return {};
  const Move m = *move_;
  move_.reset();
  const PixelRect to = m.area.intersected(m.area.moved(m.dx, m.dy));
  if (to.empty()) return {};
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (!software_ && (!scratch_ || scratch_w_ < to.width())) {
    scratch_w_ = to.width();
    scratch_h_ = kBandRows;
    scratch_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                     scratch_w_, scratch_h_));
    if (scratch_) SDL_SetTextureBlendMode(scratch_.get(), SDL_BLENDMODE_NONE);
  }
  if ((!software_ && !scratch_) || !target) {
    // Nothing to move with: the container, all opaque, drawn afresh.
    draw(&m.area, stats);
    return m.area;
  }
  ++stats.ui_scrolls;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(target, &mode);
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
  if (software_) {
    // SDL's software blit moves overlapping rows of one surface in place (memmove), several
    // times faster than its copy between two surfaces.
    const SDL_Rect src = to.moved(-m.dx, -m.dy).sdl(), dst = to.sdl();
    SDL_RenderCopy(renderer_, target, &src, &dst);
    SDL_SetTextureBlendMode(target, mode);
    return m.area;
  }
  // Elsewhere a texture cannot be drawn into itself: in bands through the scratch texture,
  // starting with the band whose pixels the others' sources do not need: the last one in the
  // direction of the move.
  const int bands = (to.height() + kBandRows - 1) / kBandRows;
  for (int b = 0; b < bands; ++b) {
    const int k = m.dy > 0 ? bands - 1 - b : b;
    const int y0 = to.y0 + k * kBandRows, y1 = std::min(to.y1, y0 + kBandRows);
    const SDL_Rect dst{to.x0, y0, to.width(), y1 - y0};
    const SDL_Rect src{to.x0 - m.dx, y0 - m.dy, to.width(), y1 - y0};
    const SDL_Rect band{0, 0, to.width(), y1 - y0};
    {
      RenderTargetScope scope(renderer_, scratch_.get());
      SDL_RenderCopy(renderer_, target, &src, &band);
    }
    SDL_RenderCopy(renderer_, scratch_.get(), &band, &dst);
  }
  SDL_SetTextureBlendMode(target, mode);
  return m.area;
}

bool UiRenderer::covers(const PixelRect& area) const {
  return std::any_of(drawn_.begin(), drawn_.end(),
                     [&](const Drawn& d) { return contains(d.opaque, area); });
}

void UiRenderer::draw(const PixelRect* limit, FrameStats& stats) {
  const PixelRect everything{0, 0, 1 << 30, 1 << 30};
  const PixelRect bound = limit ? *limit : everything;
  // What lies under an item that paints the whole area opaque does not show.
  std::size_t first = 0;
  for (std::size_t i = items_.size(); limit && i-- > 0;)
    if (contains(drawn_[i].opaque, *limit)) {
      first = i;
      break;
    }
  for (std::size_t i = first; i < items_.size(); ++i) {
    const engine::DrawItem& item = items_[i];
    // SDL's software copies scale a whole image before clipping: skip what is out of bounds.
    if (limit && drawn_[i].bounds.intersected(*limit).empty()) continue;
    PixelRect clip = bound;
    if (item.clip) {
      clip = clip.intersected(drawn_[i].clip);
      if (clip.empty()) continue;
    } else if (limit && clip.empty()) {
      continue;
    }
    if (item.clip || limit) {
      const SDL_Rect c = clip.sdl();
      SDL_RenderSetClipRect(renderer_, &c);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    const SDL_Color c = to_bytes(item.color);
    switch (item.kind) {
      case engine::DrawItem::Kind::Image:
        draw_image(item.as<engine::Image>(), item.rect, c);
        break;
      case engine::DrawItem::Kind::RawImage:
        draw_raw_image(item.as<engine::RawImage>(), item.rect, c);
        break;
      case engine::DrawItem::Kind::Text:
        draw_text(item.as<engine::Text>(), item.rect, item.scale, steady_[i], c, stats);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace sdl
