// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/render/fonts.h"
#include "backends/sdl/render/frame_stats.h"
#include "backends/sdl/render/glyph_atlas.h"
#include "backends/sdl/render/mark_raster.h"
#include "backends/sdl/render/pixel_digits.h"
#include "backends/sdl/render/pixel_rect.h"
#include "backends/sdl/render/sprite_plate.h"
#include "backends/sdl/render/target_pool.h"
#include "backends/sdl/render/texture_cache.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/weak.h"

namespace engine {
class Component;
class SpriteRenderer;
class GridRenderer;
class WorldText;
class Particles;
}  // namespace engine

namespace sdl {

// Draws the scene's world renderers (sprites, grid quads, number texts, confetti) through an
// orthographic camera, lowest sorting order first and tree order within an order.
//
// Each renderer is kept as a plate: its look at window resolution, made again only when what
// it shows or where it is on screen changes. A frame is then a stack of unscaled copies, and a
// paint redraws only the pixels of the texels that changed. Scaled, blended or tinted copies
// are slow on the software renderer; unscaled copies are not.
//
// This file's .cpp keeps the plates and the frame; grids are drawn in world_renderer_grid.cpp,
// number texts in world_renderer_text.cpp.
class WorldRenderer {
 public:
  // Number texts are laid out with the metrics of `atlas` and drawn from atlases of `fonts`
  // made at the size they have on screen.
  WorldRenderer(SDL_Renderer* renderer, TextureCache& textures, Fonts& fonts,
                const GlyphAtlas& atlas)
      : renderer_(renderer), textures_(textures), fonts_(fonts), atlas_(atlas) {}

  // Below this many window pixels per cell not even a one-digit entry of the pixel font fits
  // with a blank beside it: number texts are not drawn until the view is closer.
  static constexpr float kLegibleCellPixels = 5;
  // Grid lines are fully drawn in cells of this many pixels and more, and gone at the second.
  static constexpr float kGridFadeStartPixels = 8;
  static constexpr float kGridFadeEndPixels = 4;
  // The largest atlas; closer up its glyphs are scaled.
  static constexpr int kLargestAtlasPixels = 64;

  // Brings the plates up to date for this frame; returns the window pixels whose look
  // changed since the last call. Without a camera nothing of the world is drawn.
  PixelRect update(engine::Scene& scene, const engine::Camera* camera, FrameStats& stats);
  // How far what was drawn last frame moved on screen, in whole pixels: the view panned at an
  // unchanged zoom. The damage from update() assumes the last frame's pixels were moved so.
  // The damage from the last update() as the boxes of what changed, whose union it is: the
  // cells of a colour ringed here and there are a few small boxes, not one across the board.
  const std::vector<PixelRect>& damage_parts() const { return parts_; }
  int scroll_x() const { return scroll_x_; }
  int scroll_y() const { return scroll_y_; }
  // While the zoom changes, the world is not drawn: the picture the caller kept of it (see
  // keep_picture) is shown scaled, its pixels `src` over the window's `dst`. The first frame at
  // a still zoom brings the plates up to date again.
  struct QuickZoom {
    SDL_Rect src;
    SDL_FRect dst;
    bool operator==(const QuickZoom& o) const {
      return src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h &&
             dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h;
    }
  };
  const std::optional<QuickZoom>& quick() const { return quick_; }
  // The caller holds what compose() draws of the whole window now, as the picture a zoom shows
  // scaled. Without one, every frame is drawn exactly.
  void keep_picture();
  // The kept picture scaled onto the view the plates show now; none when it cannot stand for it.
  std::optional<QuickZoom> kept_on_view() const;
  // This update is the first at a still view after quick frames, and only the view changed
  // since the kept picture: that picture may stay, scaled, while the exact one is composed.
  bool settled() const { return settled_; }
  // This update drew all of the world again for more than a change of the view: renderers came
  // or went, confetti moved, the window changed size.
  bool restructured() const { return restructured_; }
  // The textures plates take and leave, for tests.
  const TargetPool& pool() const { return pool_; }
  // Number atlases held now, for tests.
  std::size_t atlases() const { return atlases_.size(); }
  // Draws the background and the plates into the current render target, only inside `clip`.
  // What the plates have not drawn yet there is drawn first.
  void compose(const PixelRect& clip, engine::Color background, FrameStats& stats);
  // Draws about `pixels` plate pixels not drawn yet, in a frame that draws little else; returns
  // whether some are left.
  bool draw_ahead(int64_t pixels);  // whether some is left that can be drawn
  // Whether some plate has pixels not drawn yet, for tests.
  bool drawing_ahead() const;
  // Draws what goes over everything, the UI included (confetti in window space), into the
  // current render target. Drawn anew every frame: it is never part of a kept picture.
  void draw_overlay(FrameStats& stats);
  bool has_overlay() const { return !overlay_.empty(); }

 private:
  // World to window pixels: x' = ax * x + bx, y' = ay * y + by (y' from the top). The offsets
  // are whole pixels, added in double so that moving them moves every result by as much.
  struct Mapping {
    float ax, ay;
    double bx, by;
    double sx(float x) const { return double(ax * x) + bx; }
    double sy(float y) const { return double(ay * y) + by; }
  };
  // A plate's place: the window pixel its drawing is laid out from.
  struct Origin {
    int x = 0, y = 0;
    bool operator==(const Origin&) const = default;
  };
  enum class Kind { Sprite, Grid, Text, Particles };
  struct Item {
    int order;
    Kind kind;
    const engine::Component* component;
  };
  // A renderer drawn by SDL into a texture of the window pixels it covers.
  struct TargetPlate {
    engine::Weak<const engine::Component> owner;
    std::weak_ptr<engine::Texture> source;
    std::string key;  // everything the look depends on but the offset
    TexturePtr texture;
    PixelRect box;
    int ox = 0, oy = 0;  // the mapping's offset when drawn
    // Plate pixels (from the texture's corner) not drawn yet. A plate drawn in pieces is drawn
    // where it is first composed, so that a frame draws only what it shows of it, and the rest
    // in later still frames.
    std::vector<PixelRect> pending;
    SDL_Color clear{0, 0, 0, 0};
    std::function<void(const Mapping&)> draw;  // set again at every update while pending
  };
  struct Plate {
    // The component drawn: a component made later at the same address is not this one.
    engine::Weak<const engine::Component> owner;
    SpritePlate sprite;
    TargetPlate target;
    bool cpu = false;  // drawn from `sprite`
    uint64_t frame = 0;
    std::optional<Origin> origin;  // as last drawn; none when nothing is
    SDL_Texture* texture() const { return cpu ? sprite.texture() : target.texture.get(); }
    const PixelRect& box() const { return cpu ? sprite.box() : target.box; }
  };

  void collect(const engine::Object& o, std::vector<Item>& out,
               std::vector<const engine::Particles*>& overlay) const;
  PixelRect update_sprite(Plate& p, const engine::SpriteRenderer& r);
  PixelRect update_grid(Plate& p, const engine::GridRenderer& g);
  PixelRect update_text(Plate& p, const engine::WorldText& t, FrameStats& stats);
  // Makes `p` again from `draw` (drawing with a mapping that puts `box` at the origin) unless
  // `key` and the owners are unchanged; returns the window pixels that changed.
  // `origin` is the window pixel the drawing is laid out from: when only it moves, the plate
  // moves. A plate `in_pieces` is drawn where it is composed (see TargetPlate::pending): its
  // drawing must give the same pixels clipped to any box as whole, and hold no references to
  // what does not outlive the frame.
  template <typename Draw>
  PixelRect refresh(TargetPlate& p, std::string key, const engine::Component& owner,
                    const std::shared_ptr<engine::Texture>* source, PixelRect box, Origin origin,
                    SDL_Color clear, bool in_pieces, Draw&& draw);
  // Draws what `p` has not drawn yet inside `area` (window pixels).
  void draw_pending(TargetPlate& p, const PixelRect& area);
  static bool pending_in(const TargetPlate& p, const PixelRect& area);
  // A texture for a plate covering `box` of the `whole` it would cover without the kept region:
  // with room for all of the region when the region cuts it, so that it fits however the plate
  // moves.
  TexturePtr take_texture(const PixelRect& box, const PixelRect& whole);
  // In a frame that changed nothing, one texture the size of the kept region is made for the
  // pool if plates cut by the region could need it, until it holds kSpares: moves past the
  // margin then allocate nothing (two, as a plate coming into the region during a pan takes one
  // before the plates leaving give theirs back).
  static constexpr std::size_t kSpares = 2;
  void keep_spare();
  // The mapping a plate's drawing uses: its origin at the plate's pixels.
  Mapping plate_mapping(const TargetPlate& p) const;
  PixelRect sprite_dst(const engine::SpriteRenderer& r) const;
  PixelRect grid_dst(const engine::GridRenderer& g) const;
  static bool grid_as_lines(const engine::GridRenderer& g);
  static bool resampled(const engine::SpriteRenderer& r);  // drawn by a SpritePlate
  Origin text_anchor(const engine::WorldText& t) const;
  std::optional<Origin> origin_of(const Item& it) const;
  // Whether the item's plate is drawn with the view's mapping, placed by the view's offset.
  static bool drawn_in_view(const Item& it);
  // How close to a whole pixel a sprite's or grid's corner is taken to be at it.
  static constexpr double kSnapPixels = 1.0 / 256;
  // Sets the scroll when every drawn plate moved by the same whole pixels since last frame.
  void find_scroll();
  static SDL_FRect float_dst(const engine::SpriteRenderer& r, const Mapping& m);
  // How the kept picture maps onto the view `next`, by where its reference sprite (the first
  // resampled one drawn, the picture) is now; none when it is gone.
  std::optional<QuickZoom> quick_zoom(engine::Scene& scene, const Mapping& next);
  // The window pixels that show a picture in which the reference was at `was`, when it is at
  // `now`, and where they land.
  std::optional<QuickZoom> scaled(const SDL_FRect& was, const SDL_FRect& now) const;
  // Moves `p` to the offset (ox, oy): while its pixels still cover the window's part of `box`
  // only its place changes; past that it is made again around the window, keeping the pixels
  // it has and drawing the others. Plates that move together are made again one a frame once
  // two thirds of the margin are used up, so that few must be made in the frame the margin runs
  // out.
  template <typename Draw>
  PixelRect move(TargetPlate& p, int ox, int oy, PixelRect box, SDL_Color clear, Draw&& draw);

  // A filtered sprite with its corner at (m.bx, m.by), its size by m's scale.
  void draw_sprite(const engine::SpriteRenderer& r, const Mapping& m);
  // Keeps a copy of `plate`, a whole filtered sprite scaled from `source`, to copy from later.
  void keep_look(const std::string& key, const std::shared_ptr<engine::Texture>& source,
                 SDL_Texture* plate);
  void draw_grid(const engine::GridRenderer& g, const Mapping& m);
  // A point-filtered grid tile is a cell border: it is drawn as lines of whole pixels on the
  // picture's cell edges (resampling it would make them 0, 1 or 2 pixels wide by where they
  // fall), in the tile's border colour, fading out in cells too small for them.
  struct GridLines {
    int columns = 0, rows = 0;
    int width = 1;  // pixels
    SDL_Color color{0, 0, 0, 0};
  };
  GridLines grid_lines(const engine::GridRenderer& g, const PixelRect& dst) const;
  // Lines of a grid whose quad covers `dst` in the current target's pixels.
  void draw_grid_lines(const GridLines& l, const PixelRect& dst);
  void draw_text_glyphs(const engine::WorldText& t, const Mapping& m, const GlyphAtlas& a,
                        int width, FrameStats& stats);
  void flush_text(FrameStats& stats, const GlyphAtlas& a);
  // Scaled glyphs for the part of the plate being drawn (`cull_`, else all of its `width` x
  // `height` pixels),
  // each drawn whole into a scratch texture and the part copied: SDL resamples a clipped scaled
  // quad from other texels than the whole one, so a glyph cut by the target's edge or the part's
  // would not match the same glyph drawn whole elsewhere.
  void draw_text_unclipped(const engine::WorldText& t, const Mapping& m, const GlyphAtlas& a,
                           int width, int height, FrameStats& stats);
  // Rows of the scratch texture above, drawn and copied one band at a time.
  static constexpr int kScratchBandPixels = 256;
  TexturePtr scratch_;
  int scratch_w_ = 0, scratch_h_ = 0;
  // Number text in the pixel font: each entry's digits centred in its cell, for lines in view.
  void draw_text_pixels(const engine::WorldText& t, const Mapping& m, int width, FrameStats& stats);
  void draw_particles(const engine::Particles& p, FrameStats& stats);
  void draw_particles(const engine::Particles& p, FrameStats& stats, const Mapping& m);
  // What text drawing covers: world rows [bottom, top] and plate columns [left, right], the
  // view and the plate unless a move draws only what came into view (`cull_`).
  struct Span {
    float bottom, top;
    int left, right;
  };
  // In world rows; `origin_y` is the world y the mapping's origin stands for.
  Span drawn_span(const Mapping& m, int width, float origin_y) const;
  struct GridEntry;
  // The tile repeated over the tiling, made again only when the tile or the tiling changes.
  const GridEntry* grid_texture(const engine::GridRenderer& g);
  // Number text seen from far away, drawn from a texture made once per text change.
  bool draw_text_cached(const engine::WorldText& t, const Mapping& m, const GlyphAtlas& a,
                        FrameStats& stats);
  // The atlas whose digits are as wide as a third of a cell of `cell_pixels`, or narrower;
  // with the marks' glyphs too when `marks`.
  const GlyphAtlas& atlas_for(float cell_pixels, bool marks = false);
  // Pixel-font marks, made at the first text that has any (world_renderer_marks.cpp).
  MarkMasks& mark_masks();
  std::unique_ptr<MarkMasks> mark_masks_;
  // The face of the marks in an atlas of font `size`: smaller, so that the widest mark's ink is
  // no wider than a digit's advance.
  TTF_Font* mark_font(int size);
  // An entry's glyphs in the pixel font: its digits, after its mark where the cell has room
  // for one that reads as a shape (else the digits alone, as large as they are without it).
  struct PixelRun {
    std::string_view glyphs;
    pixel_digits::Size size;
    int width = 0;      // pixels of the whole run
    int mark_side = 0;  // of the mark's square; 0 without a mark
  };
  static PixelRun pixel_run(std::string_view glyphs, int count, int cell_pixels);
  // The run's ink, its top left corner at (x, y), appended to rects_.
  void append_pixel_glyphs(const PixelRun& run, int x, int y);
  // Whether numbers in cells of `cell_pixels` are drawn with TrueType digits: only where those
  // are at least as tall as the pixel font's (which is crisper, and larger in small cells).
  bool outline_digits(float cell_pixels) const;
  PixelRect to_pixels(double x0, double y0, float w, float h) const;
  // Plates keep this many pixels beyond each side of the window, so that most steps of a pan
  // move them without drawing.
  int margin() const { return std::max(16, width_ / 6); }
  PixelRect kept_region() const {
    return {-margin(), -margin(), width_ + margin(), height_ + margin()};
  }

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  Fonts& fonts_;
  const GlyphAtlas& atlas_;
  // Number atlases by font pixel size, the least recently used dropped past a few.
  struct Atlas {
    std::unique_ptr<GlyphAtlas> atlas;
    uint64_t used = 0;  // frame
  };
  static constexpr std::size_t kAtlasesKept = 4;
  std::map<int, Atlas> atlases_;
  void evict_atlases();
  int width_ = 0, height_ = 0;
  Mapping mapping_{};
  int scroll_x_ = 0, scroll_y_ = 0;
  Mapping seen_{};  // the view of the last frame, shown exactly or scaled
  std::optional<QuickZoom> quick_;
  const engine::Component* reference_ = nullptr;  // compared, never used: it may be gone
  SDL_FRect reference_rect_{};                    // its window rectangle as the plates show it
  engine::Weak<const engine::Component> kept_;    // the reference of the kept picture
  SDL_FRect kept_rect_{};                         // and its window rectangle there
  bool settled_ = false, restructured_ = false;
  bool zooming_ = false;  // the scale changed since the last frame
  PixelRect cull_;        // plate pixels being drawn after a move; empty when drawing a whole plate
  float view_bottom_ = 0, view_top_ = 0;
  static constexpr std::size_t kMaxParts = 16;
  std::vector<PixelRect> parts_;  // see damage_parts()
  // Filtered sprites as last scaled, by what they draw (see update_sprite).
  struct SpriteLook {
    std::weak_ptr<engine::Texture> source;
    TexturePtr look;
  };
  static constexpr std::size_t kSpriteLooks = 16;
  std::unordered_map<std::string, SpriteLook> sprite_looks_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_Rect> rects_;

  std::unordered_map<const engine::Component*, Plate> plates_;
  TargetPool pool_;
  int ahead_ = 0;  // plates that may still be made again this frame before they must
  uint64_t frame_ = 0;
  // This frame's drawing order, and the last frame's, to notice renderers coming and going.
  std::vector<Item> items_, last_items_;
  std::vector<const engine::Particles*> overlay_;  // window-space confetti, drawn last
  bool had_particles_ = false;

  // Grid quads of a filtered tile drawn as one texture holding every repeat of the tile,
  // scaled by SDL.
  struct GridEntry {
    std::weak_ptr<engine::Texture> tile;
    uint64_t revision = 0;
    int tx = 0, ty = 0;
    TexturePtr texture;
  };
  std::unordered_map<const engine::Texture*, GridEntry> grids_;

  // A whole text rendered at its size on screen, while that fits a texture of moderate size:
  // moving the view then costs a copy instead of a quad per digit. Closer up the glyphs are
  // drawn, only for lines in view.
  static constexpr float kCachedCellPixels = 24;
  struct TextEntry {
    engine::Weak<const engine::Component> owner;
    uint64_t revision = 0;
    float cell_pixels = 0;
    const GlyphAtlas* atlas = nullptr;  // compared only: the atlas for a size may be remade
    TexturePtr texture;
    float bottom = 0, top = 0, width = 0;  // the texture's extent in cells from the origin
  };
  std::unordered_map<const engine::WorldText*, TextEntry> text_cache_;
  // Extent of a text in cells from its origin, worked out once per text change.
  struct Extent {
    engine::Weak<const engine::Component> owner;
    uint64_t revision = 0;
    float bottom = 0, top = 0, width = 0;
  };
  std::unordered_map<const engine::WorldText*, Extent> extents_;
  const Extent& extent(const engine::WorldText& t);
};

}  // namespace sdl
