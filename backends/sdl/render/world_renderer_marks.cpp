// SPDX-License-Identifier: Apache-2.0
// The marks of number texts: their glyphs for the atlases, and their pixel-font masks.

#include <algorithm>
#include <cmath>

#include "backends/sdl/render/world_renderer.h"
#include "engine/gfx/marks.h"

namespace sdl {

namespace {

// Pixel size of the font the pixel-font masks are cut from: large enough that a thin stroke
// of an outline shape covers several of its pixels.
constexpr int kMaskFontPixels = 96;
// The marks' size against the digits': the widest (a star) then keeps within a digit's advance.
constexpr float kMarkScale = 0.72f;

}  // namespace

MarkMasks& WorldRenderer::mark_masks() {
  if (!mark_masks_)
    mark_masks_ = std::make_unique<MarkMasks>(fonts_.get(Face::Regular, kMaskFontPixels));
  return *mark_masks_;
}

TTF_Font* WorldRenderer::mark_font(int size) {
  return fonts_.get(Face::Regular, std::max(4, int(std::lround(float(size) * kMarkScale))));
}

void WorldRenderer::append_pixel_glyphs(std::string_view glyphs, int x, int y,
                                        pixel_digits::Size size) {
  for (const char ch : glyphs) {
    if (engine::marks::is_mark(ch)) {
      // A mark is square, as wide as a digit, and sits in the middle of the digits' height.
      // Three pixels make no shape: the thinnest digits keep the mark's place blank.
      const int side = size.width();
      if (size.stroke > 1)
        mark_masks().append_rects(engine::marks::index_of(ch), x, y + (size.height() - side) / 2,
                                  side, side, rects_);
    } else if (ch >= '0' && ch <= '9') {
      pixel_digits::append_rects(std::string_view(&ch, 1), x, y, size, rects_);
    } else {
      continue;
    }
    x += size.width() + size.stroke;
  }
}

}  // namespace sdl
