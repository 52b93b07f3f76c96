// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "backends/sdl/render/pixel_rect.h"
#include "backends/sdl/render/target_pool.h"
#include "engine/gfx/texture.h"

namespace sdl {

// A point-filtered sprite resampled on the CPU to the window pixels it covers, tint included,
// so that drawing it is an unscaled copy (the software renderer's fast path). Each window pixel
// maps to its texel the same way whatever region is being made, so after a paint only the
// pixels of the texels that changed are made and uploaded again.
class SpritePlate {
 public:
  struct Placement {
    PixelRect src;        // texels, rows counted from the bottom
    PixelRect dst;        // window pixels of the whole sprite (may reach past the window)
    bool flip_x = false;  // texel column 0 at the right
    bool flip_y = false;  // texel row 0 at the top
    SDL_Color tint{255, 255, 255, 255};
    PixelRect window;
    // Pixels kept beyond each side of the window, so that a small move needs no drawing.
    int margin = 0;
    bool operator==(const Placement& o) const {
      return src == o.src && dst == o.dst && flip_x == o.flip_x && flip_y == o.flip_y &&
             tint.r == o.tint.r && tint.g == o.tint.g && tint.b == o.tint.b && tint.a == o.tint.a &&
             window == o.window && margin == o.margin;
    }
    PixelRect kept() const {
      return {window.x0 - margin, window.y0 - margin, window.x1 + margin, window.y1 + margin};
    }
  };

  // Brings the plate up to date with the texture's pixels and the placement; returns the
  // window pixels whose look changed (empty when none), given that what was drawn last frame
  // has been moved by (scroll_x, scroll_y). A placement moved by whole pixels keeps the pixels
  // it has: while they still cover the window's part of the sprite nothing is made; past that
  // the plate is made again around the window, keeping what it can.
  // Textures the plate leaves go to `pool`, and it takes its new ones from there, when given.
  // While `*ahead` is above zero, a move that has used up two thirds of the margin on a side makes
  // the plate again before it must (taking one from `*ahead`), so that plates moving together are
  // made again over several frames rather than all in one.
  PixelRect update(SDL_Renderer* renderer, const std::shared_ptr<engine::Texture>& texture,
                   const Placement& placement, int scroll_x = 0, int scroll_y = 0,
                   TargetPool* pool = nullptr, int* ahead = nullptr);

  SDL_Texture* texture() const { return texture_.get(); }
  // Window pixels the plate covers (some of them may be outside the window).
  const PixelRect& box() const { return box_; }

  // A plate made afresh is drawn where it is first wanted: draw() makes what it has not made yet
  // inside `area` (window pixels), and draw_ahead() about `pixels` more of it, from the sprite's
  // texture as it is then.
  void draw(const PixelRect& area);
  int64_t draw_ahead(int64_t pixels);
  // Whether pixels inside `area` (anywhere, without one) are not made yet.
  bool pending(const PixelRect& area) const;
  bool pending() const { return !pending_.empty(); }

 private:
  PixelRect rebuild(SDL_Renderer* renderer, const std::shared_ptr<engine::Texture>& texture,
                    const Placement& placement, TargetPool* pool);
  // A texture for the plate's box: from `pool` when given, with room for the kept region when
  // the box is cut by it.
  TexturePtr take_texture(SDL_Renderer* renderer, TargetPool* pool) const;
  // Whether `p` differs from the placement drawn only by where the sprite is.
  bool moved_only(const Placement& p) const;
  void move(SDL_Renderer* renderer, const engine::Texture& texture, const Placement& p,
            TargetPool* pool, int* ahead);
  void fill_maps(const engine::Texture& texture);
  // The texels of the source rectangle that differ from the copy last drawn, as a box.
  PixelRect changed_texels(const engine::Texture& texture) const;
  void make(const engine::Texture& texture, const PixelRect& region);
  void update_opacity(const engine::Texture& texture);

  std::weak_ptr<engine::Texture> owner_;
  uint64_t revision_ = 0;
  Placement placement_;
  PixelRect box_;
  std::vector<int> columns_, rows_;  // texel column and memory row of each plate column and row
  std::vector<uint8_t> drawn_;       // the texture's bytes as last drawn
  std::vector<uint8_t> scratch_;
  std::vector<PixelRect> pending_;  // plate pixels (from its corner) not made yet
  bool opaque_ = false;
  TexturePtr texture_;
};

}  // namespace sdl
