#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "backends/sdl/fonts.h"
#include "backends/sdl/frame_stats.h"
#include "backends/sdl/pixel_rect.h"
#include "backends/sdl/texture_cache.h"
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
class UiRenderer {
 public:
  UiRenderer(SDL_Renderer* renderer, TextureCache& textures, Fonts& fonts)
      : renderer_(renderer), textures_(textures), fonts_(fonts) {}

  // Takes this frame's draw list and returns the window areas it draws differently from the
  // last frame's (the whole window when the list itself changed shape); empty when nothing did.
  std::vector<PixelRect> prepare(engine::Scene& scene);
  // Window pixels the prepared list paints over with opaque fills: what is drawn under them
  // (the world) does not show there.
  const std::vector<PixelRect>& cover() const { return cover_; }
  // Draws the prepared list into the current render target, only inside `limit` when given.
  void draw(const PixelRect* limit, FrameStats& stats);

 private:
  struct TextEntry {
    engine::Weak<engine::Component> owner;
    std::string text, font;
    int pixel_size = 0, wrap = 0;
    TexturePtr texture;
    int w = 0, h = 0;
  };

  void draw_image(const engine::Image& image, const engine::Rect& r, SDL_Color c);
  void draw_raw_image(const engine::RawImage& image, const engine::Rect& r, SDL_Color c);
  // `steady`: the text's scale is the one it had last frame.
  void draw_text(const engine::Text& text, const engine::Rect& r, float pixels_per_unit,
                 bool steady, SDL_Color c, FrameStats& stats);
  SDL_FRect to_sdl(const engine::Rect& r) const;
  // `src` of `tex` (upload `stamp`) scaled to the whole pixels of `dst`, flipped upright and
  // tinted, made once and kept while it is drawn; nullptr when too large to keep.
  SDL_Texture* scaled(SDL_Texture* tex, uint64_t stamp, const SDL_Rect& src, const SDL_FRect& dst,
                      SDL_Color tint);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  Fonts& fonts_;
  // Everything an item's drawn look depends on.
  std::string sign(const engine::DrawItem& item) const;
  // The window pixels an item may touch.
  PixelRect bounds(const engine::DrawItem& item) const;

  std::unordered_map<const engine::Text*, TextEntry> texts_;
  // Each text's scale with its object this frame and last, and per item whether it held.
  std::unordered_map<const engine::Text*, float> text_scales_, last_text_scales_;
  std::vector<bool> steady_;
  std::vector<engine::DrawItem> items_;
  // Per item, this frame's and the last frame's signature and bounds.
  std::vector<std::string> signatures_, last_signatures_;
  std::vector<PixelRect> bounds_, last_bounds_;
  std::vector<const void*> drawers_, last_drawers_;  // each item's graphic
  std::vector<PixelRect> cover_;
  // The pixels `item` surely paints opaque, or an empty box.
  PixelRect opaque_part(const engine::DrawItem& item) const;
  int width_ = 0, height_ = 0;

  using ScaledKey = std::tuple<SDL_Texture*, uint64_t, int, int, int, int, int, int, uint32_t>;
  struct Scaled {
    TexturePtr texture;
    uint64_t used = 0;  // frame last drawn
    std::size_t bytes = 0;
  };
  std::size_t scaled_bytes_ = 0;
  static constexpr int kLargestScaled = 2048 * 2048;  // pixels
  std::map<ScaledKey, Scaled> scaled_;
  uint64_t frame_ = 0;
};

}  // namespace sdl
