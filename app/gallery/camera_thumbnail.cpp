// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/camera_thumbnail.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessera {
namespace {

// Coverage (0..1) of the pixel centred at (x, y) by a w x h rectangle with corners of radius
// `radius`.
float inside(float x, float y, float w, float h, float radius) {
  // The distance is taken to the nearest point of the rectangle shrunk by radius, so only pixels
  // near a corner are cut on a curve. std::clamp needs radius to be at most half of w and of h,
  // which 0.11 of the shorter side keeps.
  const float cx = std::clamp(x, radius, w - radius);
  const float cy = std::clamp(y, radius, h - radius);
  return std::clamp(0.5f - (std::hypot(x - cx, y - cy) - radius), 0.0f, 1.0f);
}

std::shared_ptr<engine::Texture> enlarged(const engine::Texture& source) {
  const int w = source.width(), h = source.height();
  // The division rounds up: a longer side of 100 gives (512 + 99) / 100 = 6, so 600 pixels, and
  // one of 512 or more gives 1. It needs a side above zero; cameraThumbnail returns empty textures
  // before coming here.
  const int factor = std::max(1, (kThumbnailSide + std::max(w, h) - 1) / std::max(w, h));
  auto out = std::make_shared<engine::Texture>(w * factor, h * factor, engine::PixelFormat::RGBA32);
  out->set_filter(engine::Filter::Point);
  const float side = float(std::min(out->width(), out->height()));
  const float radius = side * kThumbnailCorner;
  const auto bpp = std::size_t(source.bytes_per_pixel());
  for (int y = 0; y < out->height(); ++y) {
    const uint8_t* in = source.row(y / factor);
    uint8_t* px = out->row(y);
    for (int x = 0; x < out->width(); ++x, px += 4) {
      const uint8_t* p = in + std::size_t(x / factor) * bpp;
      const uint8_t alpha = bpp == 4 ? p[3] : 255;
      const float cover = inside(float(x) + 0.5f, float(y) + 0.5f, float(out->width()),
                                 float(out->height()), radius);
      px[0] = p[0];
      px[1] = p[1];
      px[2] = p[2];
      px[3] = uint8_t(std::lround(float(alpha) * cover));
    }
  }
  out->apply();
  return out;
}

// Weak on both sides, so that the list keeps neither texture alive.
struct Made {
  std::weak_ptr<engine::Texture> source;
  std::weak_ptr<engine::Texture> thumbnail;
};

}  // namespace

engine::Sprite cameraThumbnail(const engine::Sprite& picture) {
  if (!picture.texture || picture.texture->empty()) return picture;
  // The thumbnails of the rows on screen; one whose picture or whose rows are gone goes.
  static std::vector<Made> made;
  // Done before the search, as a match whose thumbnail is gone would lock to null and give a
  // sprite without a texture.
  std::erase_if(made, [](const Made& m) { return m.source.expired() || m.thumbnail.expired(); });
  for (const Made& m : made)
    if (m.source.lock() == picture.texture) return engine::Sprite::whole(m.thumbnail.lock());
  std::shared_ptr<engine::Texture> t = enlarged(*picture.texture);
  made.push_back({picture.texture, t});
  return engine::Sprite::whole(std::move(t));
}

}  // namespace tessera
