// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "backends/sdl/render/pixel_rect.h"
#include "backends/sdl/sdl_handles.h"

namespace sdl {

// Makes `target` the render target for the life of the scope; clipping starts off.
class RenderTargetScope {
 public:
  RenderTargetScope(SDL_Renderer* r, SDL_Texture* target)
      : r_(r), previous_(SDL_GetRenderTarget(r)) {
    SDL_SetRenderTarget(r_, target);
  }
  ~RenderTargetScope() { SDL_SetRenderTarget(r_, previous_); }
  RenderTargetScope(const RenderTargetScope&) = delete;
  RenderTargetScope& operator=(const RenderTargetScope&) = delete;

 private:
  SDL_Renderer* r_;
  SDL_Texture* previous_;
};

// Copies the pixels `from` holds for window box `from_box` into `to` (covering `to_box`) where
// the boxes overlap, replacing what was there.
inline void copy_overlap(SDL_Renderer* r, SDL_Texture* from, const PixelRect& from_box,
                         SDL_Texture* to, const PixelRect& to_box) {
  const PixelRect both = from_box.intersected(to_box);
  if (both.empty()) return;
  RenderTargetScope scope(r, to);
  const SDL_Rect src = both.moved(-from_box.x0, -from_box.y0).sdl();
  const SDL_Rect dst = both.moved(-to_box.x0, -to_box.y0).sdl();
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(from, &mode);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r, from, &src, &dst);
  SDL_SetTextureBlendMode(from, mode);
}

}  // namespace sdl
