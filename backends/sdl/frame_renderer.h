#pragma once

#include <filesystem>
#include <memory>

#include "backends/sdl/fonts.h"
#include "backends/sdl/frame_stats.h"
#include "backends/sdl/glyph_atlas.h"
#include "backends/sdl/texture_cache.h"
#include "backends/sdl/ui_renderer.h"
#include "backends/sdl/world_renderer.h"
#include "engine/core/result.h"
#include "engine/gfx/texture.h"

namespace engine {
class Engine;
}

namespace sdl {

// Draws one frame of the engine: the background and the world through the main camera, then
// the UI canvases on top.
//
// Both are kept in window-sized textures: the world, and the frame (the world with the UI
// over it). Each is drawn again only where something changed, so a frame in which nothing
// moved is one unscaled copy (none on a software output, which keeps its pixels), and a paint
// redraws a few pixels of each.
class FrameRenderer {
 public:
  // Number texts are drawn from an atlas rendered at this size, scaled to the cell.
  static constexpr int kAtlasPixels = 64;

  FrameRenderer(SDL_Renderer* renderer, const std::filesystem::path& font_folder);

  // Keeps cameras and canvases sized to the output; the main loop calls this before a frame.
  void fit_to_output(engine::Engine& engine);
  void render(engine::Engine& engine);
  // Draws a round mark where the pointer presses, fading out after the release, over
  // everything: recordings of the app (the tutorial video) show what the hand does.
  void set_touch_marks(bool on) { touch_marks_ = on; }
  // The output as a texture (bottom row first), for screenshots.
  engine::Result<engine::Texture> read_pixels() const;

  const FrameStats& stats() const { return stats_; }
  TextureCache& textures() { return textures_; }
  const WorldRenderer& world() const { return world_; }
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  SDL_Renderer* renderer_;
  TextureCache textures_;
  Fonts fonts_;
  GlyphAtlas atlas_;
  WorldRenderer world_;
  UiRenderer ui_;
  FrameStats stats_;
  // The drawn world and the drawn frame; none when the renderer cannot draw into textures,
  // and then each frame is drawn straight to the output.
  TexturePtr world_target_, frame_target_;
  TexturePtr world_back_;  // the world target's pair, for moving the drawn world when panning
  int target_w_ = 0, target_h_ = 0;
  bool software_ = false;     // the output keeps its pixels between presents
  bool output_kept_ = false;  // the output holds the frame target's pixels
  engine::Color background_{-1, -1, -1, -1};

  void draw_touch_mark(const engine::Engine& engine);
  bool touch_marks_ = false;
  engine::Vec2 mark_at_{};     // window pixels, from the top-left
  double released_at_ = -1e9;  // engine time of the last release
  bool mark_held_ = false;
};

}  // namespace sdl
