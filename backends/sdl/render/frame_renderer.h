// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "backends/sdl/render/fonts.h"
#include "backends/sdl/render/frame_stats.h"
#include "backends/sdl/render/glyph_atlas.h"
#include "backends/sdl/render/heap_trim.h"
#include "backends/sdl/render/texture_cache.h"
#include "backends/sdl/render/ui_renderer.h"
#include "backends/sdl/render/world_renderer.h"
#include "engine/core/result.h"
#include "engine/gfx/texture.h"

namespace engine {
class Engine;
}

namespace sdl {

// Draws one frame of the engine: the background and the world through the main camera, then
// the UI canvases on top.
//
// The world is kept in a window-sized texture, and so is the frame (the world with the UI over
// it) where the output does not keep its pixels between presents. Each is drawn again only where
// something changed, so a frame in which nothing moved is one unscaled copy (none on a software
// output), and a paint redraws a few pixels of each.
//
// While the view zooms, the kept world is shown scaled. Once it is still, the exact world is
// composed in bands of rows over a few frames into a second texture while the scaled one stays
// on screen, then shown at once: no frame composes more than a band.
class FrameRenderer {
 public:
  // Number texts are drawn from an atlas rendered at this size, scaled to the cell.
  static constexpr int kAtlasPixels = 64;
  // Window pixels of the exact world composed in one frame after a zoom, with the plates' own
  // drawing of those rows (on the software renderer about 1.5 to 2.5 ms for the board's layers
  // and numbers): a window of at most this many is composed whole in the first still frame.
  static constexpr int64_t kBandPixels = 300'000;

  // What a frame renderer is made with that needs no renderer: the fonts, opened, and the base
  // atlas rasterised. Made on any thread (while the renderer is being created, say) as long as
  // nothing else uses SDL_ttf meanwhile.
  struct Preloaded {
    Fonts fonts;
    GlyphAtlas::Raster atlas;
  };
  static Preloaded preload(const std::filesystem::path& font_folder);

  FrameRenderer(SDL_Renderer* renderer, const std::filesystem::path& font_folder)
      : FrameRenderer(renderer, preload(font_folder)) {}
  FrameRenderer(SDL_Renderer* renderer, Preloaded preloaded);

  // Keeps cameras and canvases sized to the output; the main loop calls this before a frame.
  void fit_to_output(engine::Engine& engine);
  void render(engine::Engine& engine);
  // Draws a round mark where the pointer presses, fading out after the release, over
  // everything: recordings of the app (the tutorial video) show what the hand does.
  void set_touch_marks(bool on) { touch_marks_ = on; }
  // The output as a texture (bottom row first), for screenshots.
  engine::Result<engine::Texture> read_pixels() const;

  // Whether the last frame showed the world exactly: not scaled while zooming or while the exact
  // world is built.
  bool exact() const { return !shown_; }
  void set_band_pixels(int64_t pixels) { band_pixels_ = std::max<int64_t>(1, pixels); }

  // Whether the last frame drew nothing: the output shows what it showed before, and presenting
  // it again would change nothing.
  bool still() const { return still_; }
  // Whether work is left that later frames do a part of each (the exact world after a zoom, the
  // world under the UI, plates drawn ahead): frames should go on until it is done.
  bool busy() const { return built_rows_ >= 0 || !hidden_.empty() || ahead_; }
  // No frame follows for a while: memory freed meanwhile is given back now.
  void rest() { heap_.rest(); }

  const FrameStats& stats() const { return stats_; }
  TextureCache& textures() { return textures_; }
  const WorldRenderer& world() const { return world_; }
  const UiRenderer& ui() const { return ui_; }
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  SDL_Renderer* renderer_;
  TextureCache textures_;
  Fonts fonts_;
  GlyphAtlas atlas_;
  WorldRenderer world_;
  UiRenderer ui_;
  FrameStats stats_;
  HeapTrim heap_;
  bool still_ = false;  // the last frame drew nothing
  bool ahead_ = false;  // plates are left to draw ahead
  // The drawn world and the drawn frame; none when the renderer cannot draw into textures,
  // and then each frame is drawn straight to the output. A software output draws through its
  // frame target only while a UI list scrolls and after (see render()), and makes it in its
  // first still frame, or when a list scrolls before one.
  TexturePtr world_target_, frame_target_;
  // The world target's pair: where the moved world is drawn when panning, and the exact world
  // is built after a zoom.
  TexturePtr world_back_;
  int target_w_ = 0, target_h_ = 0;
  bool software_ = false;     // the output keeps its pixels between presents
  bool output_kept_ = false;  // a software output holds the last frame and nothing over it
  bool frame_kept_ = false;   // the frame target holds the last frame
  engine::Color background_{-1, -1, -1, -1};
  // Rows of world_back_ composed so far while the exact world is built; -1 when none is.
  int built_rows_ = -1;
  int64_t band_pixels_ = kBandPixels;
  std::optional<WorldRenderer::QuickZoom> shown_;  // the scaled world on screen, if any
  // Boxes of world_target_ under opaque UI that pans left as they were: made from the plates
  // when they come into view, before the kept picture is scaled over them, and a band a frame
  // in still frames.
  std::vector<PixelRect> hidden_;

  // One frame's inputs and the world's part of it, as render() goes through its steps.
  struct FramePlan {
    engine::Color bg;
    int w = 0, h = 0;  // the output
    PixelRect window;
    PixelRect world;    // where the world target changed (after update_world_target: must show)
    PixelRect updated;  // what the world's update said changed, of which it has the boxes
    std::vector<PixelRect> ui_changed;
    bool whole = false;  // the world drawn again for more than a change of view
    int sx = 0, sy = 0;  // the world's scroll this frame
    std::optional<WorldRenderer::QuickZoom> shown;  // the scaled world the frame shows, if any
  };
  // Where the frame is drawn and which areas of it.
  struct FrameCanvas {
    SDL_Texture* canvas = nullptr;  // the frame target; null: the output itself
    bool kept = false;              // the canvas holds the last frame
    std::vector<PixelRect> areas;
    PixelRect scrolled;  // what a scrolling UI list moved
  };
  // The steps of render(), in order.
  FramePlan plan_frame(engine::Engine& engine);
  // Remakes the targets for a new output size; false when the renderer cannot make them.
  bool fit_targets(FramePlan& f);
  void draw_without_targets(const FramePlan& f);
  // Brings the world target up to date (composed, panned, or built after a zoom) and decides
  // what of the world the frame shows.
  void update_world_target(FramePlan& f);
  FrameCanvas choose_canvas(const FramePlan& f);
  // The world's pixels and the UI over them, in each changed area of the canvas.
  void draw_changes(const FramePlan& f, FrameCanvas& c);
  // A frame target's changed areas (or all of it) copied to the output.
  void present(const FramePlan& f, FrameCanvas& c);
  // What is kept for the next frame, and what goes over this one on the output.
  void finish_frame(const engine::Engine& engine, const FramePlan& f, const FrameCanvas& c);

  // Moves the world drawn last frame by (sx, sy) where it shows, drawing what came into view
  // and the boxes of `damage`.
  void pan(int sx, int sy, const std::vector<PixelRect>& damage, engine::Color bg);
  // `area` as boxes: those of what changed in the world while it is still what the update said.
  std::vector<PixelRect> parts(const FramePlan& f, const PixelRect& area) const;
  bool hides(const PixelRect& area) const;
  // Makes what `area` holds of the hidden boxes; then up to a band of them.
  void unhide(const PixelRect& area, engine::Color bg);
  void unhide_some(engine::Color bg);

  // One frame of building the exact world into world_back_ after the world changed there by
  // `damage` (`whole`: by more than a change of view); returns the scaled world to show, or
  // none once the exact world is in world_target_.
  std::optional<WorldRenderer::QuickZoom> build(const PixelRect& damage, bool whole,
                                                engine::Color bg);
  // The world target scaled by `q`, over the background where it does not reach, inside `area`
  // of the current target.
  void draw_scaled(const WorldRenderer::QuickZoom& q, const PixelRect& area, engine::Color bg);

  // Whether a mark was drawn: a pointer held, or one let go less than the fade ago.
  bool draw_touch_mark(const engine::Engine& engine);
  bool touch_marks_ = false;
  engine::Vec2 mark_at_{};     // window pixels, from the top-left
  double released_at_ = -1e9;  // engine time of the last release
  bool mark_held_ = false;
};

}  // namespace sdl
