#include "backends/sdl/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "backends/sdl/draw_list_diff.h"
#include "backends/sdl/render_target_scope.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace sdl {
namespace {

SDL_Color to_bytes(engine::Color c) {
  return {engine::to_byte(c.r), engine::to_byte(c.g), engine::to_byte(c.b), engine::to_byte(c.a)};
}

Face face_for(const engine::Text& t) {
  std::string f = t.font;
  std::transform(f.begin(), f.end(), f.begin(), [](unsigned char c) { return std::tolower(c); });
  // Icons only exist in the icon font, so text made of them uses it whatever face was asked.
  if (f.find("awesome") != std::string::npos || Fonts::is_icon_text(t.text)) return Face::Icons;
  if (f.find("bold") != std::string::npos) return Face::Bold;
  return Face::Regular;
}

// The bytes of a plain value, for a signature of what is drawn.
template <typename T>
void append(std::string& s, const T& v) {
  s.append(reinterpret_cast<const char*>(&v), sizeof(v));
}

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
    append(s, textures_.upload_stamp(t));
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
      append(s, t.text.size());
      s += t.text;
      append(s, t.font.size());
      s += t.font;
      break;
    }
  }
  return s;
}

PixelRect UiRenderer::bounds(const engine::DrawItem& item) const {
  SDL_FRect f = to_sdl(item.rect);
  if (item.kind == engine::DrawItem::Kind::Text) {
    // A text may run past its rectangle: allow for half its size again on every side.
    const float m = std::max(f.w, f.h) * 0.5f;
    f = {f.x - m, f.y - m, f.w + 2 * m, f.h + 2 * m};
  }
  PixelRect r{int(std::floor(f.x)) - 1, int(std::floor(f.y)) - 1, int(std::ceil(f.x + f.w)) + 1,
              int(std::ceil(f.y + f.h)) + 1};
  if (item.clip) {
    const SDL_FRect c = to_sdl(*item.clip);
    r = r.intersected({int(std::floor(c.x)), int(std::floor(c.y)), int(std::ceil(c.x + c.w)),
                       int(std::ceil(c.y + c.h))});
  }
  return r;
}

PixelRect UiRenderer::opaque_part(const engine::DrawItem& item) const {
  if (item.kind != engine::DrawItem::Kind::Image || to_bytes(item.color).a != 255) return {};
  const auto& image = item.as<engine::Image>();
  if (image.sprite || image.type == engine::ImageType::Filled) return {};
  // A plain fill: the pixels well inside its rectangle, whichever way SDL rounds the edges.
  const SDL_FRect f = to_sdl(image.draw_rect(item.rect));
  PixelRect r{int(std::ceil(f.x)) + 1, int(std::ceil(f.y)) + 1, int(std::floor(f.x + f.w)) - 1,
              int(std::floor(f.y + f.h)) - 1};
  if (item.clip) r = r.intersected(bounds(item));
  return r.intersected({0, 0, width_, height_});
}

std::vector<PixelRect> UiRenderer::prepare(engine::Scene& scene) {
  const int last_w = width_, last_h = height_;
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  items_ = engine::draw_list(scene);
  std::swap(signatures_, last_signatures_);
  std::swap(bounds_, last_bounds_);
  std::swap(drawers_, last_drawers_);
  signatures_.clear();
  bounds_.clear();
  drawers_.clear();
  steady_.clear();
  cover_.clear();
  std::swap(text_scales_, last_text_scales_);
  text_scales_.clear();
  for (const engine::DrawItem& item : items_) {
    signatures_.push_back(sign(item));
    bounds_.push_back(bounds(item));
    drawers_.push_back(item.graphic);
    if (const PixelRect o = opaque_part(item); !o.empty()) cover_.push_back(o);
    bool steady = true;
    if (item.kind == engine::DrawItem::Kind::Text && item.scale > 0) {
      const auto* t = &item.as<engine::Text>();
      const float k = std::abs(t->object().world_scale().x) / item.scale;
      const auto last = last_text_scales_.find(t);
      steady = last != last_text_scales_.end() && last->second == k;
      text_scales_[t] = k;
      signatures_.back() += steady ? 's' : 'm';  // redrawn when it comes to rest
    }
    steady_.push_back(steady);
  }
  std::erase_if(texts_, [](const auto& kv) { return kv.second.owner.expired(); });
  // Sized images not drawn for a while go; those on screen are drawn on every full redraw.
  ++frame_;
  constexpr uint64_t kKeepFrames = 300;
  std::erase_if(scaled_, [&](const auto& kv) {
    // Made from an upload no longer held: the screen that showed it has gone.
    const bool stale = !textures_.holds(std::get<1>(kv.first));
    if (!stale && kv.second.used + kKeepFrames >= frame_) return false;
    scaled_bytes_ -= kv.second.bytes;
    return true;
  });

  const PixelRect window{0, 0, width_, height_};
  // Redraw only around the items that changed, came or went (where they were and where they
  // are), so a progress bar that grows or a label that appears does not cost a whole UI.
  const auto changed = changed_boxes({drawers_, signatures_, bounds_},
                                     {last_drawers_, last_signatures_, last_bounds_});
  if (width_ != last_w || height_ != last_h || !changed) return {window};
  std::vector<PixelRect> dirty;
  for (const PixelRect& r : *changed)
    if (!r.intersected(window).empty()) dirty.push_back(r.intersected(window));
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

void UiRenderer::draw(const PixelRect* limit, FrameStats& stats) {
  const PixelRect everything{0, 0, 1 << 30, 1 << 30};
  const PixelRect bound = limit ? *limit : everything;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const engine::DrawItem& item = items_[i];
    // SDL's software copies scale a whole image before clipping: skip what is out of bounds.
    if (limit && bounds_[i].intersected(*limit).empty()) continue;
    PixelRect clip = bound;
    if (item.clip) {
      const SDL_FRect f = to_sdl(*item.clip);
      clip = clip.intersected({int(std::floor(f.x)), int(std::floor(f.y)),
                               int(std::ceil(f.x + f.w)), int(std::ceil(f.y + f.h))});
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

SDL_Texture* UiRenderer::scaled(SDL_Texture* tex, uint64_t stamp, const SDL_Rect& src,
                                const SDL_FRect& dst, SDL_Color c) {
  const int w = int(std::lround(dst.w)), h = int(std::lround(dst.h));
  if (w <= 0 || h <= 0 || int64_t(w) * h > int64_t(kLargestScaled)) return nullptr;
  const uint32_t tint = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
  const ScaledKey key{tex, stamp, src.x, src.y, src.w, src.h, w, h, tint};
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.used = frame_;
    return it->second.texture.get();
  }
  TexturePtr t(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!t) return nullptr;
  // Changing the target drops the clip: kept for the draw that follows.
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  {
    RenderTargetScope scope(renderer_, t.get());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    // The tint is part of the made image: SDL's blends without a colour or alpha modulation
    // are several times faster.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // Memory rows are bottom first: flipped once here.
    SDL_RenderCopyEx(renderer_, tex, &src, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  SDL_Texture* out = t.get();
  const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
  scaled_[key] = {std::move(t), frame_, bytes};
  scaled_bytes_ += bytes;
  // A tint that changes every frame (a fade) makes an image a frame: past a few windows' worth,
  // the least recently drawn go, never one drawn in this frame.
  const std::size_t budget = std::max<std::size_t>(std::size_t(width_) * height_ * 4 * 4, 16 << 20);
  while (scaled_bytes_ > budget) {
    auto oldest = scaled_.end();
    for (auto it = scaled_.begin(); it != scaled_.end(); ++it)
      if (it->second.used != frame_ &&
          (oldest == scaled_.end() || it->second.used < oldest->second.used))
        oldest = it;
    if (oldest == scaled_.end()) break;
    scaled_bytes_ -= oldest->second.bytes;
    scaled_.erase(oldest);
  }
  return out;
}

void UiRenderer::draw_image(const engine::Image& image, const engine::Rect& element, SDL_Color c) {
  if (c.a == 0) return;
  const engine::Rect r = image.draw_rect(element);
  SDL_Texture* tex = image.sprite ? textures_.get(image.sprite->texture) : nullptr;
  engine::Rect src = image.sprite ? image.sprite->rect : engine::Rect{0, 0, 1, 1};
  const bool filled = image.type == engine::ImageType::Filled;
  const float amount = filled ? image.fill_amount() : 1;
  if (amount <= 0) return;

  if (!filled || image.fill_method != engine::FillMethod::Radial) {
    engine::Rect dst = r;
    if (filled && amount < 1) {
      // Keep the part of the rectangle (and of the sprite) on the fill's origin side.
      if (image.fill_method == engine::FillMethod::Horizontal) {
        const bool from_right = image.fill_origin == engine::FillOrigin::Right;
        if (from_right) dst.x += dst.w * (1 - amount), src.x += src.w * (1 - amount);
        dst.w *= amount;
        src.w *= amount;
      } else {
        const bool from_top = image.fill_origin == engine::FillOrigin::Top;
        if (from_top) dst.y += dst.h * (1 - amount), src.y += src.h * (1 - amount);
        dst.h *= amount;
        src.h *= amount;
      }
    }
    const SDL_FRect d = to_sdl(dst);
    if (!tex) {
      // An opaque fill blends to its own colour: the plain fill is the same and much faster.
      SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &d);
      return;
    }
    const SDL_Rect s{int(std::lround(src.x)), int(std::lround(src.y)),
                     std::max(1, int(std::lround(src.w))), std::max(1, int(std::lround(src.h)))};
    if (SDL_Texture* sized = scaled(tex, textures_.upload_stamp(image.sprite->texture), s, d, c)) {
      // Made at its size and tint on screen once: drawn as an unscaled, unmodulated copy.
      const SDL_Rect at{int(std::lround(d.x)), int(std::lround(d.y)), int(std::lround(d.w)),
                        int(std::lround(d.h))};
      SDL_RenderCopy(renderer_, sized, nullptr, &at);
      return;
    }
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyExF(renderer_, tex, &s, &d, 0, nullptr, SDL_FLIP_VERTICAL);
    return;
  }

  // Radial fill: a fan from the centre, starting at the middle of the origin edge, sweeping
  // amount x 360 degrees; each ray ends where it meets the rectangle.
  float start = std::numbers::pi_v<float> / 2;
  switch (image.fill_origin) {
    case engine::FillOrigin::Right:
      start = 0;
      break;
    case engine::FillOrigin::Bottom:
      start = -std::numbers::pi_v<float> / 2;
      break;
    case engine::FillOrigin::Left:
      start = std::numbers::pi_v<float>;
      break;
    default:
      break;
  }
  const float sweep = amount * 2 * std::numbers::pi_v<float> * (image.fill_clockwise ? -1 : 1);
  const int steps = std::max(2, int(std::ceil(amount * 72)));
  int tw = 1, th = 1;
  if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  auto vertex = [&](float u, float v) {  // u, v in 0..1 of the element, from the bottom-left
    const SDL_FRect d = to_sdl(r);
    SDL_Vertex out;
    out.position = {d.x + u * d.w, d.y + (1 - v) * d.h};
    out.color = c;
    // Memory rows are bottom first, so the sprite's v grows with the row number.
    out.tex_coord = {(src.x + u * src.w) / float(tw), (src.y + v * src.h) / float(th)};
    return out;
  };
  std::vector<SDL_Vertex> verts{vertex(0.5f, 0.5f)};
  for (int i = 0; i <= steps; ++i) {
    const float a = start + sweep * float(i) / float(steps);
    const float dx = std::cos(a), dy = std::sin(a);
    const float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
    verts.push_back(vertex(0.5f + dx * t, 0.5f + dy * t));
  }
  std::vector<int> idx;
  for (int i = 1; i <= steps; ++i) idx.insert(idx.end(), {0, i, i + 1});
  SDL_RenderGeometry(renderer_, tex, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
}

void UiRenderer::draw_raw_image(const engine::RawImage& image, const engine::Rect& r, SDL_Color c) {
  SDL_Texture* tex = textures_.get(image.texture);
  const int w = image.texture ? image.texture->width() : 0;
  const int h = image.texture ? image.texture->height() : 0;
  if (!tex || c.a == 0 || w <= 0 || h <= 0) return;
  const engine::Rect& uv = image.uv_rect;
  const int sy = int(std::lround(uv.y * float(h)));
  const int sh = std::max(1, int(std::lround(uv.h * float(h))));
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  const auto copy = [&](SDL_Rect s, SDL_FRect d) {
    SDL_RenderCopyExF(renderer_, tex, &s, &d, 0, nullptr, SDL_FLIP_VERTICAL);
  };
  const SDL_FRect d = to_sdl(r);
  if (!image.repeat_x) {
    copy(
        {int(std::lround(uv.x * float(w))), sy, std::max(1, int(std::lround(uv.w * float(w)))), sh},
        d);
    return;
  }
  // Repeating: walk the texels from the start column, wrapping at the right edge, and give
  // each piece its share of the element, so the pieces meet without a gap.
  const int total = std::max(1, int(std::lround(uv.w * float(w))));
  const double start = uv.x - std::floor(uv.x);
  int column = int(std::lround(start * w)) % w;
  int done = 0;
  while (done < total) {
    const int n = std::min(w - column, total - done);
    const float x0 = d.x + d.w * float(done) / float(total);
    const float x1 = d.x + d.w * float(done + n) / float(total);
    copy({column, sy, n, sh}, {x0, d.y, x1 - x0, d.h});
    done += n;
    column = 0;
  }
}

void UiRenderer::draw_text(const engine::Text& text, const engine::Rect& r, float ppu, bool steady,
                           SDL_Color c, FrameStats& stats) {
  if (text.text.empty() || c.a == 0 || ppu <= 0) return;
  // Laid out at the size it has unscaled, then drawn scaled with its object (a panel growing
  // or shrinking, a rising label): scaling never re-wraps the lines.
  const engine::Vec3 world = text.object().world_scale();
  const float kx = std::abs(world.x) / ppu, ky = std::abs(world.y) / ppu;
  if (kx <= 0 || ky <= 0) return;
  const bool unscaled = std::abs(kx - 1) < 1e-3f && std::abs(ky - 1) < 1e-3f;
  // The width unscaled, rounded so that it holds still while the scale changes.
  const int own_wrap = std::max(0, unscaled ? int(std::floor(r.w)) : int(std::lround(r.w / kx)));
  // At rest at another scale (and the same across and up): rasterised at the size it is drawn,
  // with the unscaled lines' width scaled and a little to spare, so the lines stay as they are.
  const bool sharp = !unscaled && steady && std::abs(kx - ky) < 1e-3f;
  const float k = sharp ? kx : 1;
  const int px = std::max(1, int(std::lround(text.font_size * ppu * k)));
  const int wrap = sharp ? int(std::ceil(float(own_wrap) * k * 1.02f)) + 2 : own_wrap;
  const float dx = sharp ? 1 : kx, dy = sharp ? 1 : ky;  // drawn scale of the rasterisation
  TextEntry& e = texts_[&text];
  if (!e.texture || e.text != text.text || e.font != text.font || e.pixel_size != px ||
      e.wrap != wrap) {
    e = TextEntry{};
    auto* self = const_cast<engine::Text*>(&text);
    e.owner = self->weak_as<engine::Component>(self);
    e.text = text.text;
    e.font = text.font;
    e.pixel_size = px;
    e.wrap = wrap;
    TTF_Font* font = fonts_.get(face_for(text), px);
    if (!font) return;
    TTF_SetFontWrappedAlign(font, text.h_align == engine::HAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
                                  : text.h_align == engine::HAlign::Right
                                      ? TTF_WRAPPED_ALIGN_RIGHT
                                      : TTF_WRAPPED_ALIGN_CENTER);
    SurfacePtr s(TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), {255, 255, 255, 255},
                                                Uint32(wrap)));
    ++stats.ui_text_rasterised;
    if (!s) return;
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    e.w = s->w;
    e.h = s->h;
    if (e.texture) {
      SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);  // smooth while scaled
    }
  }
  if (!e.texture) return;
  const SDL_FRect box = to_sdl(r);
  const float w = float(e.w) * dx, h = float(e.h) * dy;
  float x = box.x, y = box.y;
  if (text.h_align == engine::HAlign::Center) x += (box.w - w) / 2;
  if (text.h_align == engine::HAlign::Right) x += box.w - w;
  if (text.v_align == engine::VAlign::Middle) y += (box.h - h) / 2;
  if (text.v_align == engine::VAlign::Bottom) y += box.h - h;
  // Text drawn at the size it was rasterised at lies on whole pixels, copied as it is.
  const SDL_FRect d = unscaled || sharp
                          ? SDL_FRect{std::round(x), std::round(y), float(e.w), float(e.h)}
                          : SDL_FRect{x, y, w, h};
  SDL_SetTextureColorMod(e.texture.get(), c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(e.texture.get(), c.a);
  SDL_RenderCopyF(renderer_, e.texture.get(), nullptr, &d);
}

}  // namespace sdl
