// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "backends/sdl/sdl_handles.h"
#include "engine/gfx/texture.h"

namespace sdl {

// GPU copies of engine textures. A texture is uploaded when first drawn and again only when its
// revision changed (Texture::apply), never on its own. Rows stay bottom row first, so callers
// draw with a vertical flip. A copy not asked for in a while is dropped (a screen keeps the
// thumbnails of rows long scrolled away), and made again if the texture is drawn again.
//
// Each revision of a texture the cache has seen is named by a stamp, whether or not it was
// uploaded: what is made from a texture's pixels in memory (a sized image) names its source by
// the stamp alone, so the texture takes no GPU copy (on a GL driver without a GPU, process
// memory) that nothing draws.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The SDL texture for `texture`, uploaded if needed; nullptr for an empty texture or when
  // SDL refuses one.
  SDL_Texture* get(const std::shared_ptr<engine::Texture>& texture);
  // The stamp of the texture's pixels now, without uploading them; counts as asked for. 0 for
  // an empty texture.
  uint64_t stamp(const std::shared_ptr<engine::Texture>& texture);
  // Called once a frame: frees the copies of textures nobody holds any more, and of those not
  // asked for in the last kIdleFrames calls.
  void collect_garbage();
  static constexpr uint64_t kIdleFrames = 600;

  // Textures named now, and those of them with a GPU copy, for tests.
  std::size_t held() const { return entries_.size(); }
  std::size_t uploaded() const;

  // The stamp of the texture's pixels as last asked for: different for every revision of any
  // texture, and again after the cache dropped it, so it tells apart a texture's revisions and
  // two textures that shared an address. 0 when none.
  uint64_t last_stamp(const std::shared_ptr<engine::Texture>& texture) const;

  // Whether that stamp still names a texture's pixels: what was made from them (a sized image)
  // is stale once it does not.
  bool holds(uint64_t stamp) const { return live_.contains(stamp); }

  // Uploads done so far, for tests and the benchmark.
  uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<engine::Texture> owner;
    TexturePtr gpu;         // kept over a revision of the same shape, then uploaded again
    bool uploaded = false;  // gpu holds this revision
    uint64_t revision = 0;
    uint64_t stamp = 0;
    uint64_t used = 0;          // collect_garbage calls before the last get or stamp
    int width = 0, height = 0;  // of gpu
    engine::PixelFormat format = engine::PixelFormat::RGBA32;
  };
  // The texture's entry, named for its revision now.
  Entry& entry(const std::shared_ptr<engine::Texture>& texture);

  SDL_Renderer* renderer_;
  std::unordered_map<const engine::Texture*, Entry> entries_;
  std::unordered_set<uint64_t> live_;  // the stamps of the entries held
  uint64_t uploads_ = 0, stamps_ = 0;
  uint64_t frame_ = 0;
};

// The SDL pixel format whose bytes in memory match an engine pixel format.
Uint32 sdl_format(engine::PixelFormat f);

}  // namespace sdl
