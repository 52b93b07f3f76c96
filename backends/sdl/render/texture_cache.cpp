// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/texture_cache.h"

#include <algorithm>

namespace sdl {

// Hands out SDL textures and stamps for engine textures, with one entry per texture address. Both
// get() and stamp() go through entry(), which renews the stamp when the revision changes and marks
// the pixels as not uploaded; only get() then creates or refills the GPU copy. live_ has to change
// together with the entries' stamps, because holds() answers from it alone.
Uint32 sdl_format(engine::PixelFormat f) {
  // RGBA32 and RGB24 name byte orders, independent of the machine's endianness.
  return f == engine::PixelFormat::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
}

TextureCache::Entry& TextureCache::entry(const std::shared_ptr<engine::Texture>& texture) {
  Entry& e = entries_[texture.get()];
  // Same address but another texture: the old one died and its memory was reused.
  if (e.stamp && e.owner.lock() != texture) {
    live_.erase(e.stamp);
    e = Entry{};
  }
  e.used = frame_;
  // A fresh entry has stamp 0, which ++stamps_ never hands out first, so it is named here too. The
  // GPU texture stays, for get() to refill if the shape still matches.
  if (!e.stamp || e.revision != texture->revision()) {
    live_.erase(e.stamp);
    e.owner = texture;
    e.revision = texture->revision();
    e.stamp = ++stamps_;
    e.uploaded = false;
    live_.insert(e.stamp);
  }
  return e;
}

uint64_t TextureCache::stamp(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture || texture->empty()) return 0;
  return entry(texture).stamp;
}

SDL_Texture* TextureCache::get(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture || texture->empty()) return nullptr;
  Entry& e = entry(texture);
  if (e.uploaded) return e.gpu.get();
  const bool same_shape = e.gpu && e.width == texture->width() && e.height == texture->height() &&
                          e.format == texture->format();
  if (!same_shape) {
    e.gpu.reset(SDL_CreateTexture(renderer_, sdl_format(texture->format()),
                                  SDL_TEXTUREACCESS_STATIC, texture->width(), texture->height()));
    if (!e.gpu) return nullptr;  // refused: asked again at the next get, under the same stamp
    SDL_SetTextureBlendMode(e.gpu.get(), SDL_BLENDMODE_BLEND);
    e.width = texture->width();
    e.height = texture->height();
    e.format = texture->format();
  }
  SDL_SetTextureScaleMode(e.gpu.get(), texture->filter() == engine::Filter::Point
                                           ? SDL_ScaleModeNearest
                                           : SDL_ScaleModeLinear);
  SDL_UpdateTexture(e.gpu.get(), nullptr, texture->data(), texture->stride());
  e.uploaded = true;
  ++uploads_;
  return e.gpu.get();
}

uint64_t TextureCache::last_stamp(const std::shared_ptr<engine::Texture>& texture) const {
  if (!texture) return 0;
  const auto it = entries_.find(texture.get());
  // Reads without renewing: neither the revision nor the idle count is touched, so after a change
  // this gives the old stamp until get() or stamp() runs.
  return it == entries_.end() || it->second.owner.lock() != texture ? 0 : it->second.stamp;
}

std::size_t TextureCache::uploaded() const {
  return std::size_t(std::count_if(entries_.begin(), entries_.end(),
                                   [](const auto& kv) { return kv.second.uploaded; }));
}

void TextureCache::collect_garbage() {
  ++frame_;
  std::erase_if(entries_, [&](const auto& kv) {
    // An entry last used at frame 10 survives while frame_ is at most 610 and goes at 611.
    const bool drop = kv.second.owner.expired() || kv.second.used + kIdleFrames < frame_;
    if (drop) live_.erase(kv.second.stamp);
    return drop;
  });
}

}  // namespace sdl
