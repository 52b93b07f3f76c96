#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "backends/sdl/frame_stats.h"
#include "backends/sdl/glyph_atlas.h"
#include "backends/sdl/texture_cache.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/weak.h"

namespace engine {
class SpriteRenderer;
class GridRenderer;
class WorldText;
class Particles;
}  // namespace engine

namespace sdl {

// Draws the scene's world renderers (sprites, grid quads, number texts, confetti) through an
// orthographic camera, lowest sorting order first and tree order within an order. Consecutive
// number texts share one SDL_RenderGeometry call on the glyph atlas.
class WorldRenderer {
 public:
  WorldRenderer(SDL_Renderer* renderer, TextureCache& textures, const GlyphAtlas& atlas)
      : renderer_(renderer), textures_(textures), atlas_(atlas) {}

  void draw(engine::Scene& scene, const engine::Camera& camera, FrameStats& stats);

 private:
  // World to SDL output pixels: x' = ax * x + bx, y' = ay * y + by (y' from the top).
  struct Mapping {
    float ax, bx, ay, by;
    float sx(float x) const { return ax * x + bx; }
    float sy(float y) const { return ay * y + by; }
  };
  struct Item {
    int order;
    int kind;  // 0 sprite, 1 grid, 2 text, 3 particles
    const void* component;
  };

  void collect(const engine::Object& o, std::vector<Item>& out) const;
  void draw_sprite(const engine::SpriteRenderer& r, const Mapping& m, FrameStats& stats);
  void draw_grid(const engine::GridRenderer& g, const Mapping& m, FrameStats& stats);
  void add_text(const engine::WorldText& t, const Mapping& m, float view_bottom, float view_top,
                FrameStats& stats);
  void flush_text(FrameStats& stats);
  void draw_particles(const engine::Particles& p, const Mapping& m, FrameStats& stats);
  SDL_Texture* grid_texture(const engine::GridRenderer& g);
  // Number text seen from far away, drawn from a texture made once per text change.
  bool draw_text_cached(const engine::WorldText& t, const Mapping& m, FrameStats& stats);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  const GlyphAtlas& atlas_;
  int width_ = 0, height_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;

  // Grid quads drawn as one texture holding every repeat of the tile, made again only when the
  // tile's revision or the tiling changes.
  struct GridEntry {
    std::weak_ptr<engine::Texture> tile;
    uint64_t revision = 0;
    int tx = 0, ty = 0;
    TexturePtr texture;
  };
  std::unordered_map<const engine::Texture*, GridEntry> grids_;

  // A whole text rendered at kCachedCellPixels per cell. While a cell covers no more than that
  // on screen, drawing this texture looks the same as drawing the glyphs and costs one copy
  // instead of a quad per digit; closer up the glyphs are drawn, only for lines in view.
  static constexpr float kCachedCellPixels = 16;
  struct TextEntry {
    engine::Weak<engine::Component> owner;
    uint64_t revision = 0;
    TexturePtr texture;
    float bottom = 0, top = 0, width = 0;  // the texture's extent in cells from the origin
  };
  std::unordered_map<const engine::WorldText*, TextEntry> text_cache_;
};

}  // namespace sdl
