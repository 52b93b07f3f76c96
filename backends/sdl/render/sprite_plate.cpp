// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/sprite_plate.h"

#include <algorithm>
#include <cstring>

#include "backends/sdl/render/render_target_scope.h"
#include "backends/sdl/render/texture_cache.h"

namespace sdl {
namespace {

// Texel of each of `out_count` pixels starting `first` pixels into a `span`-pixel run showing
// `texels` texels: the 16.16 stepping SDL's own scaled copies use, so the look matches them.
void fill_map(std::vector<int>& out, int first, int out_count, int span, int texels, bool flip,
              int texel_offset, int stride_in_texels) {
  out.resize(size_t(out_count));
  // The step is 16.16 fixed point, and max() keeps a zero span from dividing by zero. With 4
  // texels over 6 pixels, inc is 262144 / 6 = 43690, and sampling from half a step in gives texels
  // 0, 0, 1, 2, 2, 3.
  const int64_t inc = (int64_t(texels) << 16) / std::max(span, 1);
  for (int i = 0; i < out_count; ++i) {
    // `first + i` counts from the sprite's own edge, not the box's, so a pixel gets the same texel
    // however the box is cut.
    int t = int(std::min<int64_t>((inc / 2 + int64_t(first + i) * inc) >> 16, texels - 1));
    if (flip) t = texels - 1 - t;
    out[size_t(i)] = (texel_offset + t) * stride_in_texels;
  }
}

}  // namespace

PixelRect SpritePlate::update(SDL_Renderer* renderer,
                              const std::shared_ptr<engine::Texture>& texture,
                              const Placement& placement, int scroll_x, int scroll_y,
                              TargetPool* pool, int* ahead) {
  // The size check matters because changed_texels() reads drawn_ and the texture at the same
  // offsets. A plate left without a texture also fails here and is rebuilt.
  const bool same_texture =
      texture_ && owner_.lock() == texture && drawn_.size() == texture->size_bytes();
  PixelRect damage;
  if (!same_texture || !(placement == placement_ || moved_only(placement))) {
    const PixelRect old = texture_ ? box_.moved(scroll_x, scroll_y) : PixelRect{};
    return old.united(rebuild(renderer, texture, placement, pool));
  }
  if (!(placement == placement_)) {
    const int dx = placement.dst.x0 - placement_.dst.x0, dy = placement.dst.y0 - placement_.dst.y0;
    // When the sprite moved exactly as far as last frame's picture was scrolled, its pixels are
    // already in place and the move damages nothing. Otherwise both the scrolled old box and the
    // new one are damaged.
    if (dx != scroll_x || dy != scroll_y) damage = box_.moved(scroll_x, scroll_y);
    move(renderer, *texture, placement, pool, ahead);
    if (dx != scroll_x || dy != scroll_y) damage = damage.united(box_);
    // move() leaves no texture when the new box is empty or a texture could not be had; the next
    // update() then rebuilds.
    if (!texture_) return damage;
  }
  if (revision_ == texture->revision()) return damage;
  revision_ = texture->revision();
  // This has to come before the copy into drawn_ below, which wipes out the difference it looks
  // for.
  const PixelRect texels = changed_texels(*texture);
  if (texels.empty()) return damage;
  // Plate pixels whose texel lies in the changed box (the maps are monotonic either way).
  const int bpp = texture->bytes_per_pixel();
  // Starts inside out, so the first hit sets both edges. It stays empty if no plate pixel shows a
  // changed texel.
  PixelRect region{box_.width(), box_.height(), 0, 0};
  for (int x = 0; x < box_.width(); ++x) {
    // columns_ holds byte offsets, hence the division; rows_ holds plain row numbers.
    const int t = columns_[size_t(x)] / bpp;
    if (t >= texels.x0 && t < texels.x1) region.x0 = std::min(region.x0, x), region.x1 = x + 1;
  }
  for (int y = 0; y < box_.height(); ++y) {
    const int t = rows_[size_t(y)];
    if (t >= texels.y0 && t < texels.y1) region.y0 = std::min(region.y0, y), region.y1 = y + 1;
  }
  // drawn_ is brought up to date even for texels outside the plate's box, or the next comparison
  // would report them again.
  for (int y = texels.y0; y < texels.y1; ++y) {
    const size_t at = size_t(y) * size_t(texture->stride()) + size_t(texels.x0 * bpp);
    std::memcpy(drawn_.data() + at, texture->data() + at, size_t(texels.width() * bpp));
  }
  const bool was_opaque = opaque_;
  update_opacity(*texture);
  if (opaque_ != was_opaque)
    SDL_SetTextureBlendMode(texture_.get(), opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (region.empty()) return damage;
  make(*texture, region);
  return damage.united(
      {box_.x0 + region.x0, box_.y0 + region.y0, box_.x0 + region.x1, box_.y0 + region.y1});
}

bool SpritePlate::moved_only(const Placement& p) const {
  const Placement& o = placement_;
  // The size has to match because the sampling step is derived from it: a resized sprite shows
  // other texels at the same offsets.
  return p.src == o.src && p.dst.width() == o.dst.width() && p.dst.height() == o.dst.height() &&
         p.flip_x == o.flip_x && p.flip_y == o.flip_y && p.tint.r == o.tint.r &&
         p.tint.g == o.tint.g && p.tint.b == o.tint.b && p.tint.a == o.tint.a &&
         p.window == o.window && p.margin == o.margin;
}

void SpritePlate::move(SDL_Renderer* renderer, const engine::Texture& texture, const Placement& p,
                       TargetPool* pool, int* ahead) {
  // Taken before placement_ is overwritten below; `kept` is where the pixels already made lie
  // after the move.
  const int dx = p.dst.x0 - placement_.dst.x0, dy = p.dst.y0 - placement_.dst.y0;
  const PixelRect kept = box_.moved(dx, dy);
  placement_ = p;
  const PixelRect shown = p.dst.intersected(p.window);
  // With a margin of 64 the threshold is 64 * 2 / 3 = 42 pixels. It is at least 1, since two
  // thirds of a margin of 0 or 1 comes to 0.
  const bool early = ahead && *ahead > 0 &&
                     overreach(p.dst.intersected(p.kept()), kept) >= std::max(1, p.margin * 2 / 3);
  if (early) --*ahead;
  box_ = kept;
  if (texture_ && shown.intersected(kept) == shown && !early) {
    // What is in view is still on the plate: it only moves. Texels and maps are the same
    // relative to the sprite.
    fill_maps(texture);
    return;
  }
  // Its pixels are copied: all of them are made first.
  if (texture_ && !pending_.empty()) {
    // pending_ is relative to the old plate's corner, so these parts are made with box_ still at
    // `kept` and the maps filled for it. The maps are filled again once box_ changes.
    fill_maps(texture);
    for (const PixelRect& r : pending_) make(texture, r);
  }
  pending_.clear();
  box_ = p.dst.intersected(p.kept());
  TexturePtr old = std::move(texture_);
  fill_maps(texture);
  // The old texture goes back only after its pixels are copied: given earlier, the pool could hand
  // it out as the new one, to be copied onto itself. Without a pool it is destroyed on return.
  const auto give_back = [&] {
    if (pool) pool->give(std::move(old));
  };
  if (box_.empty()) return give_back();
  texture_ = take_texture(renderer, pool);
  if (!texture_) return give_back();
  SDL_SetTextureBlendMode(texture_.get(), opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (old) copy_overlap(renderer, old.get(), kept, texture_.get(), box_);
  give_back();
  // Together with the copied overlap these parts cover the whole box, which a reused texture needs
  // because it still holds old pixels.
  for (const PixelRect& r : box_.minus(kept))
    if (!r.empty()) make(texture, r.moved(-box_.x0, -box_.y0));
}

// Depends on both placement_ and box_, so it must run again after either changes and before
// make().
void SpritePlate::fill_maps(const engine::Texture& texture) {
  const Placement& p = placement_;
  const int bpp = texture.bytes_per_pixel();
  fill_map(columns_, box_.x0 - p.dst.x0, box_.width(), p.dst.width(), p.src.width(), p.flip_x,
           p.src.x0, bpp);
  // Window rows run top down; texture rows bottom up, so the unflipped map is reversed.
  fill_map(rows_, box_.y0 - p.dst.y0, box_.height(), p.dst.height(), p.src.height(), !p.flip_y,
           p.src.y0, 1);
}

TexturePtr SpritePlate::take_texture(SDL_Renderer* renderer, TargetPool* pool) const {
  const int w = box_.width(), h = box_.height();
  if (!pool)
    return TexturePtr(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h));
  // A sprite wholly inside the kept region gets a texture of its own size. One that is cut gets
  // the region's: an 800x600 window with a margin of 50 asks for room of 900x700.
  const PixelRect room = box_ == placement_.dst ? box_ : placement_.kept();
  return pool->take(renderer, w, h, room.width(), room.height());
}

PixelRect SpritePlate::rebuild(SDL_Renderer* renderer,
                               const std::shared_ptr<engine::Texture>& texture, const Placement& p,
                               TargetPool* pool) {
  // A new placement of the pixels last drawn (as while zooming) keeps their copy and opacity.
  const bool same_pixels = owner_.lock() == texture && revision_ == texture->revision() &&
                           drawn_.size() == texture->size_bytes();
  // Opacity depends only on the pixels, the source rectangle and the tint's alpha. It is compared
  // here because placement_ is replaced below.
  const bool same_opacity = same_pixels && placement_.src == p.src && placement_.tint.a == p.tint.a;
  // Given back before a new one is taken, so the pool can return the same texture at once; unlike
  // in move(), none of its pixels are needed.
  if (pool) pool->give(std::move(texture_));
  texture_.reset();
  pending_.clear();
  owner_ = texture;
  revision_ = texture->revision();
  placement_ = p;
  box_ = p.dst.intersected(p.kept());
  if (box_.empty() || p.src.empty()) {
    // Opacity was not worked out for this placement, so the copy is dropped to make the next
    // rebuild() redo both.
    drawn_.clear();
    return {};
  }
  fill_maps(*texture);
  if (!same_pixels) drawn_.assign(texture->data(), texture->data() + texture->size_bytes());
  if (!same_opacity) update_opacity(*texture);
  // A target, so that a move can copy the pixels it keeps.
  texture_ = take_texture(renderer, pool);
  if (!texture_) return box_;
  SDL_SetTextureBlendMode(texture_.get(), opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Nothing is made yet: the whole box waits, in plate coordinates, for draw(), draw_ahead() or a
  // move that copies it.
  pending_.push_back({0, 0, box_.width(), box_.height()});
  return box_;
}

bool SpritePlate::pending(const PixelRect& area) const {
  return meets(pending_, area.intersected(box_).moved(-box_.x0, -box_.y0));
}

void SpritePlate::draw(const PixelRect& area) {
  const auto texture = owner_.lock();
  if (!texture_ || !texture || !pending(area)) return;
  take(pending_, area.intersected(box_).moved(-box_.x0, -box_.y0),
       [&](const PixelRect& part) { make(*texture, part); });
  // Cut up too finely: the rest is made now.
  if (pending_.size() > 16) draw(box_);
}

int64_t SpritePlate::draw_ahead(int64_t pixels) {
  // The texture and owner checks also end the loop: without either, draw() makes nothing and
  // pending_ would never shrink.
  while (pixels > 0 && !pending_.empty() && texture_ && !owner_.expired()) {
    // Rows of the first box left, from its top.
    const PixelRect rows = top_rows(pending_.front(), pixels);
    draw(rows.moved(box_.x0, box_.y0));
    pixels -= int64_t(rows.width()) * rows.height();
  }
  return pixels;
}

PixelRect SpritePlate::changed_texels(const engine::Texture& texture) const {
  const int bpp = texture.bytes_per_pixel();
  const PixelRect& s = placement_.src;
  PixelRect box{s.x1, s.y1, s.x0, s.y0};
  for (int y = s.y0; y < s.y1; ++y) {
    const size_t row = size_t(y) * size_t(texture.stride());
    const uint8_t* now = texture.data() + row;
    const uint8_t* was = drawn_.data() + row;
    if (std::memcmp(now + s.x0 * bpp, was + s.x0 * bpp, size_t(s.width() * bpp)) == 0) continue;
    // The row is known to differ, so both searches stop inside it. If only texels 2 and 5 differ,
    // first is 2, last is 5 and the box spans 2 to 6, its end exclusive.
    int first = s.x0, last = s.x1 - 1;
    while (std::memcmp(now + first * bpp, was + first * bpp, size_t(bpp)) == 0) ++first;
    while (std::memcmp(now + last * bpp, was + last * bpp, size_t(bpp)) == 0) --last;
    box = {std::min(box.x0, first), std::min(box.y0, y), std::max(box.x1, last + 1), y + 1};
  }
  return box.empty() ? PixelRect{} : box;
}

void SpritePlate::update_opacity(const engine::Texture& texture) {
  // Formats other than RGBA32 need no scan, since make() gives their pixels alpha 255. The scan
  // covers the whole source rectangle, not just the visible part, so the result still holds after
  // a move.
  opaque_ = placement_.tint.a == 255;
  if (!opaque_ || texture.format() != engine::PixelFormat::RGBA32) return;
  const PixelRect& s = placement_.src;
  for (int y = s.y0; y < s.y1 && opaque_; ++y) {
    const uint8_t* row = texture.row(y);
    for (int x = s.x0; x < s.x1; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque_ = false;
        break;
      }
  }
}

// `region` is in plate pixels, and the maps must already be filled for the current box_. A region
// 100 wide and 70 high goes up in bands of 32, 32 and 6 rows through a scratch of 100 * 4 * 32 =
// 12800 bytes.
void SpritePlate::make(const engine::Texture& texture, const PixelRect& region) {
  // Made and uploaded in bands of rows, so that the scratch stays small however large the plate.
  constexpr int kBandRows = 32;
  const int w = region.width();
  const bool rgba = texture.format() == engine::PixelFormat::RGBA32;
  const SDL_Color t = placement_.tint;
  const bool tinted = t.r != 255 || t.g != 255 || t.b != 255 || t.a != 255;
  const size_t row_bytes = size_t(w) * 4;
  scratch_.resize(row_bytes * size_t(std::min(kBandRows, region.height())));
  for (int band = region.y0; band < region.y1; band += kBandRows) {
    const int end = std::min(region.y1, band + kBandRows);
    uint8_t* out = scratch_.data();
    for (int y = band; y < end; ++y) {
      // Rows showing the same texel row are the same: copied, not resampled again.
      if (y > band && rows_[size_t(y)] == rows_[size_t(y - 1)]) {
        std::memcpy(out, out - row_bytes, row_bytes);
        out += row_bytes;
        continue;
      }
      const uint8_t* src = texture.row(rows_[size_t(y)]);
      for (int x = region.x0; x < region.x1; ++x, out += 4) {
        const uint8_t* p = src + columns_[size_t(x)];
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
        out[3] = rgba ? p[3] : 255;
        if (tinted) {
          // The same rounding as SDL's colour and alpha modulation.
          out[0] = uint8_t(out[0] * t.r / 255);
          out[1] = uint8_t(out[1] * t.g / 255);
          out[2] = uint8_t(out[2] * t.b / 255);
          out[3] = uint8_t(out[3] * t.a / 255);
        }
      }
    }
    const SDL_Rect r{region.x0, band, w, end - band};
    SDL_UpdateTexture(texture_.get(), &r, scratch_.data(), w * 4);
  }
}

}  // namespace sdl
