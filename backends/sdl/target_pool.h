#pragma once

#include <algorithm>
#include <vector>

#include "backends/sdl/sdl_handles.h"

namespace sdl {

// Render-target textures kept back when plates are made again (the plates of a picture move
// past their margin together, at one size), so that they reuse the textures they left instead
// of allocating and clearing as many bytes again. Whoever takes a texture draws all of it.
class TargetPool {
 public:
  static constexpr std::size_t kKept = 4;

  TexturePtr take(SDL_Renderer* renderer, int w, int h) {
    const auto it = std::find_if(spares_.begin(), spares_.end(),
                                 [&](const Spare& s) { return s.w == w && s.h == h; });
    if (it != spares_.end()) {
      TexturePtr t = std::move(it->texture);
      spares_.erase(it);
      return t;
    }
    return TexturePtr(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h));
  }
  // Keeps `t` for a later take of its size; the oldest kept one goes past a few.
  void give(TexturePtr t) {
    if (!t) return;
    Spare s;
    SDL_QueryTexture(t.get(), nullptr, nullptr, &s.w, &s.h);
    s.texture = std::move(t);
    spares_.push_back(std::move(s));
    if (spares_.size() > kKept) spares_.erase(spares_.begin());
  }

 private:
  struct Spare {
    TexturePtr texture;
    int w = 0, h = 0;
  };
  std::vector<Spare> spares_;
};

}  // namespace sdl
