// SPDX-License-Identifier: Apache-2.0
// What the UI renderer draws of each item: images (scaled, sliced, filled), raw images and texts.

#include "backends/sdl/render/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "backends/sdl/render/plain_box.h"
#include "backends/sdl/render/render_target_scope.h"
#include "backends/sdl/render/text_runs.h"
#include "backends/sdl/render/tint.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_fit.h"

namespace sdl {
namespace {

Face face_for(const engine::Text& t) {
  std::string f = t.font;
  std::transform(f.begin(), f.end(), f.begin(), [](unsigned char c) { return std::tolower(c); });
  // Icons only exist in the icon font, so text made of them uses it whatever face was asked.
  if (f.find("awesome") != std::string::npos || Fonts::is_icon_text(t.text)) return Face::Icons;
  if (f.find("bold") != std::string::npos) return Face::Bold;
  return Face::Regular;
}

// A tint as one value of a sized image's key.
uint32_t packed(SDL_Color c) {
  return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

// A static texture holding the pixels of an RGBA32 surface made in memory; none when SDL refuses.
TexturePtr uploaded(SDL_Renderer* renderer, const SDL_Surface& pixels) {
  TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                 pixels.w, pixels.h));
  if (!t || SDL_UpdateTexture(t.get(), nullptr, pixels.pixels, pixels.pitch) != 0) return nullptr;
  return t;
}

}  // namespace

bool UiRenderer::sizable(const SDL_FRect& dst) {
  const int w = int(std::lround(dst.w)), h = int(std::lround(dst.h));
  return w > 0 && h > 0 && int64_t(w) * h <= int64_t(kLargestScaled);
}

TexturePtr UiRenderer::made_in_memory(const engine::Texture& pixels, const SDL_Rect& src, int w,
                                      int h, SDL_Color c, PlainBox& plain) const {
  if (src.x < 0 || src.y < 0 || src.x + src.w > pixels.width() || src.y + src.h > pixels.height())
    return nullptr;
  SurfacePtr upright(SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, SDL_PIXELFORMAT_RGBA32));
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!upright || !out) return nullptr;
  const std::optional<Channels> ch = channels_of(sdl_format(pixels.format()));
  if (!ch) return nullptr;
  // Turned upright on the way: memory rows are bottom first.
  tint_into(pixels.row(src.y) + std::size_t(src.x) * std::size_t(ch->bytes), pixels.stride(), *ch,
            src.w, src.h, true, c, *upright);
  const bool smooth = pixels.filter() == engine::Filter::Bilinear;
  if ((smooth ? SDL_SoftStretchLinear(upright.get(), nullptr, out.get(), nullptr)
              : SDL_SoftStretch(upright.get(), nullptr, out.get(), nullptr)) != 0)
    return nullptr;
  if (SDL_LockSurface(out.get()) == 0) {
    plain = plain_box_of(*out);
    SDL_UnlockSurface(out.get());
  }
  return uploaded(renderer_, *out);
}

SDL_Texture* UiRenderer::scaled(SDL_Texture* tex, uint64_t stamp, const SDL_Rect& src,
                                const SDL_FRect& dst, SDL_Color c, bool opaque, Rows rows,
                                const std::shared_ptr<engine::Texture>* source, PlainBox* plain) {
  if (!sizable(dst)) return nullptr;
  const int w = int(std::lround(dst.w)), h = int(std::lround(dst.h));
  const ScaledKey key{tex, stamp, src.x, src.y, src.w, src.h, w, h, packed(c), rows};
  if (SDL_Texture* kept = kept_scaled(key, plain)) return kept;
  PlainBox made;
  TexturePtr t = source ? made_in_memory(**source, src, w, h, c, made) : nullptr;
  const bool in_memory = t != nullptr;
  SDL_Texture* from = tex;
  if (!in_memory) {
    if (!from && source) from = textures_.get(*source);
    if (!from) return nullptr;
    t.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h));
  }
  if (!t) return nullptr;
  // Changing the target drops the clip: kept for the draw that follows.
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  if (!in_memory) {
    RenderTargetScope scope(renderer_, t.get());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    // The tint is part of the made image: SDL's blends without a colour or alpha modulation
    // are several times faster.
    SDL_SetTextureColorMod(from, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(from, c.a);
    // Memory rows bottom first are flipped once here.
    SDL_RenderCopyEx(renderer_, from, &src, nullptr, 0, nullptr,
                     rows == Rows::BottomFirst ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(t.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (opaque) made = {};  // copied whole without blending already
  if (plain) *plain = made;
  return keep_scaled(key, std::move(t), w, h, &made);
}

SDL_Texture* UiRenderer::kept_scaled(const ScaledKey& key, PlainBox* plain) {
  const auto it = scaled_.find(key);
  if (it == scaled_.end()) return nullptr;
  it->second.used = frame_;
  if (plain) *plain = it->second.plain;
  return it->second.texture.get();
}

SDL_Texture* UiRenderer::keep_scaled(const ScaledKey& key, TexturePtr t, int w, int h,
                                     const PlainBox* plain) {
  SDL_Texture* out = t.get();
  const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
  scaled_[key] = {std::move(t), frame_, bytes, plain ? *plain : PlainBox{}};
  scaled_bytes_ += bytes;
  // A tint that changes every frame (a fade) makes an image a frame, and a list scrolled through
  // one for every row: past one and a half windows' worth, the least recently drawn go, never
  // one drawn in this frame. What a screen shows at once fits; more would only hold rows long
  // scrolled away (on a GL driver without a GPU, in this process's memory).
  const std::size_t window = std::size_t(width_) * height_ * 4;
  const std::size_t budget = std::max<std::size_t>(window + window / 2, 4 << 20);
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

bool UiRenderer::image_part(const engine::Image& image, const engine::Rect& element, SDL_Rect& s,
                            SDL_FRect& d) const {
  engine::Rect src = image.sprite ? image.sprite->rect : engine::Rect{0, 0, 1, 1};
  const bool filled = image.type == engine::ImageType::Filled;
  const float amount = filled ? image.fill_amount() : 1;
  if (amount <= 0 || (filled && image.fill_method == engine::FillMethod::Radial)) return false;
  engine::Rect dst = element;  // the list fitted it to the sprite already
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
  d = to_sdl(dst);
  s = {int(std::lround(src.x)), int(std::lround(src.y)), std::max(1, int(std::lround(src.w))),
       std::max(1, int(std::lround(src.h)))};
  return true;
}

void UiRenderer::draw_image(const engine::Image& image, const engine::Rect& element, SDL_Color c) {
  if (c.a == 0) return;
  const std::shared_ptr<engine::Texture>* source = image.sprite ? &image.sprite->texture : nullptr;
  SDL_Rect s;
  SDL_FRect d;
  if (image_part(image, element, s, d)) {
    // A sized image is made from the texture's pixels in memory: the texture itself is uploaded
    // only to be drawn scaled by SDL.
    const uint64_t stamp = source ? textures_.stamp(*source) : 0;
    const bool opaque = stamp && (*source)->format() == engine::PixelFormat::RGB24 && c.a == 255;
    PlainBox plain;
    if (SDL_Texture* sized =
            stamp ? scaled(nullptr, stamp, s, d, c, opaque, Rows::BottomFirst, source, &plain)
                  : nullptr) {
      // Made at its size and tint on screen once: drawn as an unscaled, unmodulated copy.
      const SDL_Rect at{int(std::lround(d.x)), int(std::lround(d.y)), int(std::lround(d.w)),
                        int(std::lround(d.h))};
      copy_around_plain(renderer_, sized, plain, at);
      return;
    }
    SDL_Texture* tex = stamp ? textures_.get(*source) : nullptr;
    if (!tex) {
      // An opaque fill blends to its own colour: the plain fill is the same and much faster.
      SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      const SDL_Rect f = fill_pixels(d);
      SDL_RenderFillRect(renderer_, &f);
      return;
    }
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyExF(renderer_, tex, &s, &d, 0, nullptr, SDL_FLIP_VERTICAL);
    return;
  }
  SDL_Texture* tex = source ? textures_.get(*source) : nullptr;
  const engine::Rect r = image.draw_rect(element);
  const engine::Rect src = image.sprite ? image.sprite->rect : engine::Rect{0, 0, 1, 1};
  const bool filled = image.type == engine::ImageType::Filled;
  const float amount = filled ? image.fill_amount() : 1;
  if (amount <= 0) return;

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

bool UiRenderer::strip_of(const engine::RawImage& image, const engine::Rect& r, Strip& out) const {
  const int w = image.texture ? image.texture->width() : 0;
  const int h = image.texture ? image.texture->height() : 0;
  const engine::Rect& uv = image.uv_rect;
  if (!image.repeat_x || w <= 0 || h <= 0 || uv.w <= 0) return false;
  const SDL_FRect d = to_sdl(r);
  out.src = {0, int(std::lround(uv.y * float(h))), w,
             std::max(1, int(std::lround(uv.h * float(h))))};
  out.period = int(std::lround(d.w / uv.w));
  out.width = int(std::lround(d.w));
  out.height = int(std::lround(d.h));
  if (out.period <= 0 || out.width <= 0 || out.height <= 0 ||
      int64_t(out.period) * out.height > int64_t(kLargestScaled))
    return false;
  out.x = int(std::lround(d.x));
  out.y = int(std::lround(d.y));
  // The drift in whole pixels: while it is under half a pixel from the last, nothing changes.
  const double start = double(uv.x) - std::floor(double(uv.x));
  out.start = int(std::lround(start * out.period)) % out.period;
  return true;
}

void UiRenderer::draw_raw_image(const engine::RawImage& image, const engine::Rect& r, SDL_Color c) {
  SDL_Texture* tex = textures_.get(image.texture);
  const int w = image.texture ? image.texture->width() : 0;
  const int h = image.texture ? image.texture->height() : 0;
  if (!tex || c.a == 0 || w <= 0 || h <= 0) return;
  Strip st;
  if (strip_of(image, r, st)) {
    // One period made at its size on screen, then copied to whole pixels from its start
    // column, wrapping at its right edge.
    const bool opaque = image.texture->format() == engine::PixelFormat::RGB24 && c.a == 255;
    const SDL_FRect size{0, 0, float(st.period), float(st.height)};
    if (SDL_Texture* sized = scaled(tex, textures_.last_stamp(image.texture), st.src, size, c,
                                    opaque, Rows::BottomFirst, &image.texture)) {
      int column = st.start;
      for (int done = 0; done < st.width;) {
        const int n = std::min(st.period - column, st.width - done);
        const SDL_Rect from{column, 0, n, st.height}, to{st.x + done, st.y, n, st.height};
        SDL_RenderCopy(renderer_, sized, &from, &to);
        done += n;
        column = 0;
      }
      return;
    }
  }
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
  // Too large to keep at its size: walk the texels from the start column, wrapping at the
  // right edge, and give each piece its share of the element, so the pieces meet without a gap.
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

bool UiRenderer::text_layout(const engine::Text& text, const engine::Rect& r, float ppu,
                             bool steady, TextLayout& out) const {
  if (text.text.empty() || ppu <= 0) return false;
  // Laid out at the size it has unscaled, then drawn scaled with its object (a panel growing
  // or shrinking, a rising label): scaling never re-wraps the lines.
  const engine::Vec3 world = text.object().world_scale();
  const float kx = std::abs(world.x) / ppu, ky = std::abs(world.y) / ppu;
  if (kx <= 0 || ky <= 0) return false;
  const bool unscaled = std::abs(kx - 1) < 1e-3f && std::abs(ky - 1) < 1e-3f;
  // The width unscaled, rounded so that it holds still while the scale changes.
  const int own_wrap = std::max(0, unscaled ? int(std::floor(r.w)) : int(std::lround(r.w / kx)));
  const int own_height = std::max(0, unscaled ? int(std::floor(r.h)) : int(std::lround(r.h / ky)));
  // The size that fits the box unscaled, as a share of the text's own size.
  const int own = std::max(1, int(std::lround(text.font_size * ppu)));
  // The floor holds on screen: a text its object draws larger (the list's cells) may go
  // smaller before it is drawn at it. A panel growing into view keeps its texts' floor.
  const float floor_size = engine::kTextFloor / std::max(1.0f, kx);
  const int floor = std::max(1, int(std::lround(std::min(text.font_size, floor_size) * ppu)));
  const int fitted = fitted_size(text, own, floor, own_wrap, own_height);
  const float size = text.font_size * float(fitted) / float(own);
  // At rest at another scale (and the same across and up): rasterised at the size it is drawn,
  // with the unscaled lines' width scaled and a little to spare, so the lines stay as they are.
  const bool sharp = !unscaled && steady && std::abs(kx - ky) < 1e-3f;
  const float k = sharp ? kx : 1;
  out.pixel_size = sharp ? std::max(1, int(std::lround(size * ppu * k))) : fitted;
  text.drawn_size = size;
  out.wrap = sharp ? int(std::ceil(float(own_wrap) * k * 1.02f)) + 2 : own_wrap;
  out.dx = sharp ? 1 : kx;  // drawn scale of the rasterisation
  out.dy = sharp ? 1 : ky;
  out.on_pixels = unscaled || sharp;
  return true;
}

int UiRenderer::fitted_size(const engine::Text& text, int own, int floor, int width,
                            int height) const {
  FitEntry& e = fits_[&text];
  if (e.owner.get() == &text && e.text == text.text && e.font == text.font && e.own == own &&
      e.floor == floor && e.width == width && e.height == height)
    return e.fitted;
  const Face face = face_for(text);
  e = FitEntry{
      text.weak_as<engine::Component>(&text), text.text, text.font, own, floor, width, height, own};
  e.fitted = engine::fit_text_size(own, floor, width, height, [&](int size, int wrap) {
    return measure_runs(fonts_.runs(face, size, text.text), wrap);
  });
  return e.fitted;
}

SDL_FRect UiRenderer::text_place(const engine::Text& text, const engine::Rect& r,
                                 const TextLayout& l, int ew, int eh) const {
  const SDL_FRect box = to_sdl(r);
  const float w = float(ew) * l.dx, h = float(eh) * l.dy;
  float x = box.x, y = box.y;
  if (text.h_align == engine::HAlign::Center) x += (box.w - w) / 2;
  if (text.h_align == engine::HAlign::Right) x += box.w - w;
  if (text.v_align == engine::VAlign::Middle) y += (box.h - h) / 2;
  if (text.v_align == engine::VAlign::Bottom) y += box.h - h;
  // Text drawn at the size it was rasterised at lies on whole pixels, copied as it is.
  return l.on_pixels ? SDL_FRect{std::round(x), std::round(y), float(ew), float(eh)}
                     : SDL_FRect{x, y, w, h};
}

const UiRenderer::TextEntry* UiRenderer::kept_text(const engine::Text& text,
                                                   const TextLayout& l) const {
  const auto it = texts_.find(&text);
  if (it == texts_.end()) return nullptr;
  const TextEntry& e = it->second;
  const bool same = e.pixels && e.text == text.text && e.font == text.font &&
                    e.pixel_size == l.pixel_size && e.wrap == l.wrap;
  return same ? &e : nullptr;
}

void UiRenderer::draw_text(const engine::Text& text, const engine::Rect& r, float ppu, bool steady,
                           SDL_Color c, FrameStats& stats) {
  TextLayout l;
  if (c.a == 0 || !text_layout(text, r, ppu, steady, l)) return;
  TextEntry& e = texts_[&text];
  if (!kept_text(text, l)) {
    e = TextEntry{};
    e.owner = text.weak_as<engine::Component>(&text);
    e.text = text.text;
    e.font = text.font;
    e.pixel_size = l.pixel_size;
    e.wrap = l.wrap;
    const std::vector<TextRun> runs = fonts_.runs(face_for(text), l.pixel_size, text.text);
    if (!runs.front().font) return;
    RunsRaster raster = render_runs(runs, l.wrap, text.h_align);
    e.pixels = std::move(raster.pixels);
    ++stats.ui_text_rasterised;
    if (!e.pixels) return;
    e.w = e.pixels->w;
    e.h = e.pixels->h;
    e.glyphs_w = raster.glyphs_w;
    e.serial = ++rasterisations_;
  }
  if (!e.pixels) return;
  const SDL_FRect d = text_place(text, r, l, e.w, e.h);
  e.drawn_w = float(e.glyphs_w) * d.w / float(std::max(1, e.w));
  e.drawn_h = d.h;
  if (l.on_pixels) {
    if (SDL_Texture* sized = tinted_text(e, c)) {
      const SDL_Rect at{int(d.x), int(d.y), e.w, e.h};
      SDL_RenderCopy(renderer_, sized, nullptr, &at);
      return;
    }
  }
  // Drawn scaled (a panel growing): the rasterisation itself, tinted as it is drawn.
  if (!e.texture) {
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, e.pixels.get()));
    if (!e.texture) return;
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);  // smooth while scaled
  }
  SDL_SetTextureColorMod(e.texture.get(), c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(e.texture.get(), c.a);
  SDL_RenderCopyF(renderer_, e.texture.get(), nullptr, &d);
}

std::optional<std::pair<float, float>> UiRenderer::drawn_size(const engine::Text& text) const {
  const auto it = texts_.find(&text);
  if (it == texts_.end() || !it->second.pixels) return std::nullopt;
  return std::pair{it->second.drawn_w, it->second.drawn_h};
}

SDL_Texture* UiRenderer::tinted_text(TextEntry& e, SDL_Color c) {
  const SDL_FRect size{0, 0, float(e.w), float(e.h)};
  if (!sizable(size)) return nullptr;
  const ScaledKey key{nullptr, e.serial, 0, 0, e.w, e.h, e.w, e.h, packed(c), Rows::TopFirst};
  if (SDL_Texture* kept = kept_scaled(key)) return kept;
  // Tinted in memory, as a copy without blending onto a target would: no render target to
  // switch to, which on an OpenGL renderer costs a framebuffer and a flush for each text.
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, e.w, e.h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out) return nullptr;
  SDL_Surface& text = *e.pixels;
  if (const std::optional<Channels> ch = channels_of(text.format->format)) {
    tint_into(static_cast<const uint8_t*>(text.pixels), text.pitch, *ch, e.w, e.h, false, c, *out);
  } else {
    SDL_SetSurfaceBlendMode(&text, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(&text, c.r, c.g, c.b);
    SDL_SetSurfaceAlphaMod(&text, c.a);
    if (SDL_BlitSurface(&text, nullptr, out.get(), nullptr) != 0) return nullptr;
  }
  TexturePtr t = uploaded(renderer_, *out);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  return keep_scaled(key, std::move(t), e.w, e.h);
}

}  // namespace sdl
