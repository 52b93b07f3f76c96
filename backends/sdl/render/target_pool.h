// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "backends/sdl/sdl_handles.h"

namespace sdl {

// Render-target textures kept back when plates are made again, so that they reuse the textures
// they left instead of allocating and clearing as many bytes again. A texture may be larger than
// the plate it holds (the plate is its top left corner): a plate cut by the region plates keep
// gets room for all of that region, so that however it moves, a texture one left fits it.
// Whoever takes a texture draws all of the plate's part of it.
class TargetPool {
 public:
  static constexpr std::size_t kKept = 4;

  // A texture of at least w x h and at most room_w x room_h, made room_w x room_h when no spare
  // fits.
  TexturePtr take(SDL_Renderer* renderer, int w, int h, int room_w, int room_h) {
    room_w = std::max(room_w, w);
    room_h = std::max(room_h, h);
    auto best = spares_.end();
    for (auto it = spares_.begin(); it != spares_.end(); ++it)
      if (it->w >= w && it->h >= h && it->w <= room_w && it->h <= room_h &&
          (best == spares_.end() || int64_t(it->w) * it->h < int64_t(best->w) * best->h))
        best = it;
    ++taken_;
    if (best != spares_.end()) {
      TexturePtr t = std::move(best->texture);
      spares_.erase(best);
      return t;
    }
    ++made_;
    return TexturePtr(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                        room_w, room_h));
  }
  // Keeps `t` for a later take it fits; the oldest kept one goes past a few.
  void give(TexturePtr t) {
    if (!t) return;
    Spare s;
    SDL_QueryTexture(t.get(), nullptr, nullptr, &s.w, &s.h);
    s.texture = std::move(t);
    spares_.push_back(std::move(s));
    if (spares_.size() > kKept) spares_.erase(spares_.begin());
  }
  // Makes one more spare of w x h.
  void add(SDL_Renderer* renderer, int w, int h) {
    ++made_;
    give(TexturePtr(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h)));
  }
  // Spares of exactly w x h kept.
  std::size_t holds(int w, int h) const {
    return std::size_t(std::count_if(spares_.begin(), spares_.end(),
                                     [&](const Spare& s) { return s.w == w && s.h == h; }));
  }
  // Textures handed out and textures made since the start, for tests.
  uint64_t taken() const { return taken_; }
  uint64_t made() const { return made_; }

 private:
  struct Spare {
    TexturePtr texture;
    int w = 0, h = 0;
  };
  std::vector<Spare> spares_;
  uint64_t taken_ = 0, made_ = 0;
};

}  // namespace sdl
