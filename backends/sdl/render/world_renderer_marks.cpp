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
// The smallest pixel-font mark: a square of fewer pixels makes no shape.
constexpr int kSmallestMarkPixels = 5;

}  // namespace

MarkMasks& WorldRenderer::mark_masks() {
  if (!mark_masks_)
    mark_masks_ = std::make_unique<MarkMasks>(fonts_.get(Face::Regular, kMaskFontPixels));
  return *mark_masks_;
}

TTF_Font* WorldRenderer::mark_font(int size) {
  return fonts_.get(Face::Regular, std::max(4, int(std::lround(float(size) * kMarkScale))));
}

WorldRenderer::PixelRun WorldRenderer::pixel_run(std::string_view glyphs, int count,
                                                 int cell_pixels) {
  if (!glyphs.empty() && engine::marks::is_mark(glyphs.front())) {
    const pixel_digits::Size s = pixel_digits::size_for(count, cell_pixels);
    // A little larger than a digit is wide, as a digit's height allows, and five pixels at
    // least: fewer make no shape. The blank beside the run is the one the digits keep.
    const int side = std::min(std::max(kSmallestMarkPixels, s.width() + s.stroke), s.height());
    const int width = pixel_digits::run_width(count, s) + side - s.width();
    if (s.drawn() && side >= kSmallestMarkPixels &&
        width + std::max(2, s.stroke + 1) <= cell_pixels)
      return {glyphs, s, width, side};
    glyphs.remove_prefix(1);
    --count;
  }
  const pixel_digits::Size s = pixel_digits::size_for(count, cell_pixels);
  return {glyphs, s, pixel_digits::run_width(count, s), 0};
}

void WorldRenderer::append_pixel_glyphs(const PixelRun& run, int x, int y) {
  const pixel_digits::Size size = run.size;
  for (const char ch : run.glyphs) {
    if (engine::marks::is_mark(ch)) {
      // In the middle of the digits' height.
      mark_masks().append_rects(engine::marks::index_of(ch), x,
                                y + (size.height() - run.mark_side) / 2, run.mark_side,
                                run.mark_side, rects_);
      x += run.mark_side + size.stroke;
    } else if (ch >= '0' && ch <= '9') {
      pixel_digits::append_rects(std::string_view(&ch, 1), x, y, size, rects_);
      x += size.width() + size.stroke;
    }
  }
}

}  // namespace sdl
