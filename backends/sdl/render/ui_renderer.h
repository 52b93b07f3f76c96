// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backends/sdl/render/fonts.h"
#include "backends/sdl/render/frame_stats.h"
#include "backends/sdl/render/pixel_rect.h"
#include "backends/sdl/render/plain_box.h"
#include "backends/sdl/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/weak.h"
#include "engine/ui/draw_list.h"

namespace engine {
class Image;
class RawImage;
class Text;
struct Rect;
}  // namespace engine

namespace sdl {

// Draws the UI's draw list over the world: images (plain, sprite, or filled horizontally,
// vertically or radially), raw images and texts, each clipped as the list says. A text is
// laid out at its unscaled size and scaled with its object: while the scale changes (a panel
// opening) the unscaled rasterisation is drawn scaled, and once the scale holds still the text
// is rasterised again at its scaled size, keeping the same lines, so that it is sharp. A text is
// rasterised only when its string, font, pixel size or width changes.
//
// The list is kept from one frame to the next, each item matched to itself by its graphic,
// so only what changed is drawn again. When the items of one clipped container (a scroll
// view) all moved by the same whole pixels over an opaque plain fill that covers it, the
// container's pixels are moved as one copy and only what came into view, and what lies over
// or under the moving items without moving, is drawn again. So that a scroll by any distance
// moves all of a content alike, the content's items are placed from its origin rounded to
// whole pixels.
//
// This file's .cpp plans the frame and moves scrolled lists; ui_renderer_items.cpp draws the
// items.
class UiRenderer {
 public:
  UiRenderer(SDL_Renderer* renderer, TextureCache& textures, Fonts& fonts);

  // Takes this frame's draw list and returns the window areas it draws differently from the
  // last frame's (the whole window when items changed order); empty when nothing did.
  std::vector<PixelRect> prepare(engine::Scene& scene);
  // Window pixels the prepared list surely paints opaque (fills, opaque strips): what is drawn
  // under them (the world) does not show there.
  const std::vector<PixelRect>& cover() const { return cover_; }
  // Whether one item of the prepared list paints all of `area` opaque, so that nothing drawn
  // under the list there shows.
  bool covers(const PixelRect& area) const;
  // Draws the prepared list into the current render target, only inside `limit` when given.
  void draw(const PixelRect* limit, FrameStats& stats);
  // Moves the pixels of the container that scrolled in `target`, which must hold the last
  // frame, before the areas prepare() returned are drawn. Returns the window area whose
  // pixels it changed; empty when nothing scrolled.
  PixelRect scroll(SDL_Texture* target, FrameStats& stats);
  // Whether the prepared list has a container to move.
  bool moves() const { return move_.has_value(); }
  // The window pixels (w, h) that `text` covered when last drawn, or nothing if it never was.
  std::optional<std::pair<float, float>> drawn_size(const engine::Text& text) const;

 private:
  struct TextEntry {
    engine::Weak<const engine::Component> owner;
    std::string text, font;
    int pixel_size = 0, wrap = 0;
    SurfacePtr pixels;   // the rasterisation: white, its coverage in alpha
    TexturePtr texture;  // made from it when first drawn scaled
    int w = 0, h = 0;
    int glyphs_w = 0;                // the width its glyphs take, at most w
    float drawn_w = 0, drawn_h = 0;  // window pixels covered when last drawn
    uint64_t serial = 0;             // names this rasterisation among the sized images
  };

  // What the look of one item depends on, and where it lies.
  struct Drawn {
    const engine::Graphic* graphic = nullptr;
    std::string look;  // everything its pixels depend on, but (x, y) when `whole`
    // Drawn as copies to whole pixels from (x, y): moved whole pixels, it looks the same.
    bool whole = false;
    int x = 0, y = 0;
    PixelRect bounds;  // the window pixels it may touch
    bool clipped = false;
    PixelRect clip;
    PixelRect opaque;    // the pixels it surely paints opaque, whatever lies under them
    bool plain = false;  // a fill of one colour: moved by whole pixels it looks the same
  };
  // A repeating raw image: one period of the texture made at its size on screen, copied from
  // column `start` of it on, wrapping, to fill `width` x `height` pixels at (x, y).
  struct Strip {
    SDL_Rect src;  // texels of one period
    int period = 0, width = 0, height = 0, x = 0, y = 0, start = 0;
  };
  // A text's rasterisation and drawn scale.
  struct TextLayout {
    int pixel_size = 0, wrap = 0;
    float dx = 1, dy = 1;
    bool on_pixels = false;  // drawn unscaled, at whole pixels
  };
  struct Move {
    PixelRect area;  // the container's window pixels
    int dx = 0, dy = 0;
  };

  // Places the items inside a scroll view's content from the content's origin rounded to
  // whole pixels, so that a scroll by any distance moves them all alike.
  void snap_to_content();
  Drawn plan(const engine::DrawItem& item, bool steady);
  std::vector<PixelRect> changes();
  // The source texels and window rectangle of a plain or linearly filled image; false when it
  // shows nothing or fills radially.
  bool image_part(const engine::Image& image, const engine::Rect& element, SDL_Rect& src,
                  SDL_FRect& dst) const;
  bool strip_of(const engine::RawImage& image, const engine::Rect& r, Strip& out) const;
  bool text_layout(const engine::Text& text, const engine::Rect& r, float ppu, bool steady,
                   TextLayout& out) const;
  // Where a rasterisation of w x h lands.
  SDL_FRect text_place(const engine::Text& text, const engine::Rect& r, const TextLayout& l, int w,
                       int h) const;
  // The rasterisation of `text` for layout `l`, if it is the one kept.
  const TextEntry* kept_text(const engine::Text& text, const TextLayout& l) const;

  void draw_image(const engine::Image& image, const engine::Rect& r, SDL_Color c);
  void draw_raw_image(const engine::RawImage& image, const engine::Rect& r, SDL_Color c);
  // `steady`: the text's scale is the one it had last frame.
  void draw_text(const engine::Text& text, const engine::Rect& r, float pixels_per_unit,
                 bool steady, SDL_Color c, FrameStats& stats);
  SDL_FRect to_sdl(const engine::Rect& r) const;
  enum class Rows { BottomFirst, TopFirst };  // an engine texture's rows are bottom first
  // `src` of `tex` (pixels named by `stamp`) scaled to the whole pixels of `dst`, flipped
  // upright when its rows are bottom first, and tinted, made once and kept while it is drawn;
  // nullptr when too large to keep. `opaque`: every pixel of it is, so it is copied without
  // blending. `source`: the engine texture `tex` holds, from which it is then made in memory
  // (`tex` may then be null: it is uploaded only if that fails). `plain`: set to the image's
  // plain box when it was made in memory and blends, else to none.
  SDL_Texture* scaled(SDL_Texture* tex, uint64_t stamp, const SDL_Rect& src, const SDL_FRect& dst,
                      SDL_Color tint, bool opaque, Rows rows = Rows::BottomFirst,
                      const std::shared_ptr<engine::Texture>* source = nullptr,
                      PlainBox* plain = nullptr);
  // `src` of `pixels` flipped upright, tinted and scaled to w x h in memory, then uploaded:
  // much quicker than drawing it so on SDL's software renderer; `plain` its plain box.
  TexturePtr made_in_memory(const engine::Texture& pixels, const SDL_Rect& src, int w, int h,
                            SDL_Color tint, PlainBox& plain) const;
  static bool sizable(const SDL_FRect& dst);
  // A text's rasterisation tinted, made once and kept while it is drawn, as scaled() keeps.
  SDL_Texture* tinted_text(TextEntry& e, SDL_Color tint);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  Fonts& fonts_;
  // Everything an item's drawn look depends on, its rectangle included.
  std::string sign(const engine::DrawItem& item) const;
  // The window pixels an item may touch, when nothing closer is known.
  PixelRect bounds(const engine::DrawItem& item) const;

  std::unordered_map<const engine::Text*, TextEntry> texts_;
  // The size each text is drawn at to fit its box, kept while what it depends on holds.
  struct FitEntry {
    engine::Weak<const engine::Component> owner;
    std::string text, font;
    int own = 0, floor = 0, width = 0, height = 0;
    int fitted = 0;
  };
  int fitted_size(const engine::Text& text, int own, int floor, int width, int height) const;
  mutable std::unordered_map<const engine::Text*, FitEntry> fits_;
  // Each text's scale with its object this frame and last, and per item whether it held.
  std::unordered_map<const engine::Text*, float> text_scales_, last_text_scales_;
  std::vector<bool> steady_;
  std::vector<engine::DrawItem> items_;
  // Per item, this frame's and the last frame's.
  std::vector<Drawn> drawn_, last_drawn_;
  std::vector<PixelRect> cover_;
  // The pixels `item` surely paints opaque, or an empty box.
  PixelRect opaque_part(const engine::DrawItem& item) const;
  int width_ = 0, height_ = 0;
  std::optional<Move> move_;  // prepared, done by scroll()
  bool software_ = false;     // SDL's software renderer, which can move pixels in place
  TexturePtr scratch_;        // elsewhere, the moved pixels on their way
  int scratch_w_ = 0, scratch_h_ = 0;

  using ScaledKey =
      std::tuple<SDL_Texture*, uint64_t, int, int, int, int, int, int, uint32_t, Rows>;
  struct Scaled {
    TexturePtr texture;
    uint64_t used = 0;  // frame last drawn
    std::size_t bytes = 0;
    PlainBox plain;
  };
  SDL_Texture* kept_scaled(const ScaledKey& key, PlainBox* plain = nullptr);
  // Keeps `t` (w x h) under `key`, letting the least recently drawn go past the budget.
  SDL_Texture* keep_scaled(const ScaledKey& key, TexturePtr t, int w, int h,
                           const PlainBox* plain = nullptr);
  std::size_t scaled_bytes_ = 0;
  static constexpr int kLargestScaled = 2048 * 2048;  // pixels
  std::map<ScaledKey, Scaled> scaled_;
  uint64_t frame_ = 0;
  uint64_t rasterisations_ = 0;
};

}  // namespace sdl
