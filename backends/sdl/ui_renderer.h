#pragma once

#include "backends/sdl/fonts.h"
#include "backends/sdl/frame_stats.h"
#include "backends/sdl/texture_cache.h"
#include "engine/scene/scene.h"

namespace sdl {

// Draws the UI canvases over the world, in canvas sort order.
class UiRenderer {
 public:
  UiRenderer(SDL_Renderer* renderer, TextureCache& textures, Fonts& fonts)
      : renderer_(renderer), textures_(textures), fonts_(fonts) {}

  void draw(engine::Scene& scene, FrameStats& stats);

 private:
  SDL_Renderer* renderer_;
  TextureCache& textures_;
  Fonts& fonts_;
};

}  // namespace sdl
