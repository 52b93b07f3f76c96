/*
 * Keeps one SDL texture for each engine texture, keyed by address and checked against a weak
 * owner. get() creates or refills it only when the shape or revision differs, and marks it used in
 * the current frame. Each upload takes a new stamp, held in live_ until the entry is refilled or
 * dropped. collect_garbage() advances the frame count that idle time is measured by.
 */
#include "backends/sdl/texture_cache.h"

namespace sdl {

Uint32 sdl_format(engine::PixelFormat f) {
  // RGBA32 and RGB24 name byte orders, independent of the machine's endianness.
  return f == engine::PixelFormat::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
}

SDL_Texture* TextureCache::get(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture || texture->empty()) return nullptr;
  Entry& e = entries_[texture.get()];
  // Same address but another texture: the old one died and its memory was reused.
  if (e.gpu && e.owner.lock() != texture) {
    live_.erase(e.stamp);
    e = Entry{};
  }
  e.used = frame_;
  const bool same_shape = e.gpu && e.width == texture->width() && e.height == texture->height() &&
                          e.format == texture->format();
  if (same_shape && e.revision == texture->revision()) return e.gpu.get();
  if (!same_shape) {
    e.gpu.reset(SDL_CreateTexture(renderer_, sdl_format(texture->format()),
                                  SDL_TEXTUREACCESS_STATIC, texture->width(), texture->height()));
    // The entry goes too, so that the next get() tries again; `e` dangles after the erase.
    if (!e.gpu) {
      live_.erase(e.stamp);
      entries_.erase(texture.get());
      return nullptr;
    }
    SDL_SetTextureBlendMode(e.gpu.get(), SDL_BLENDMODE_BLEND);
    e.owner = texture;
    e.width = texture->width();
    e.height = texture->height();
    e.format = texture->format();
  }
  SDL_SetTextureScaleMode(e.gpu.get(), texture->filter() == engine::Filter::Point
                                           ? SDL_ScaleModeNearest
                                           : SDL_ScaleModeLinear);
  SDL_UpdateTexture(e.gpu.get(), nullptr, texture->data(), texture->stride());
  e.revision = texture->revision();
  // With uploads_ at 7, refilling an entry stamped 5 takes 5 out of live_ and puts 8 in.
  live_.erase(e.stamp);
  e.stamp = ++uploads_;
  live_.insert(e.stamp);
  return e.gpu.get();
}

uint64_t TextureCache::upload_stamp(const std::shared_ptr<engine::Texture>& texture) const {
  if (!texture) return 0;
  const auto it = entries_.find(texture.get());
  return it == entries_.end() || it->second.owner.lock() != texture ? 0 : it->second.stamp;
}

void TextureCache::collect_garbage() {
  ++frame_;
  std::erase_if(entries_, [&](const auto& kv) {
    // An entry last used in frame 10 is dropped once frame_ reaches 11 + kIdleFrames, even if its
    // owner lives.
    const bool drop = kv.second.owner.expired() || kv.second.used + kIdleFrames < frame_;
    if (drop) live_.erase(kv.second.stamp);
    return drop;
  });
}

}  // namespace sdl
