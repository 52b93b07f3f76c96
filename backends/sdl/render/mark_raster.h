// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "backends/sdl/sdl_handles.h"

namespace sdl {

// The glyph of a mark (engine/gfx/marks.h) rendered by `font` and placed with the middle of its
// ink at (centre_x, centre_y) of a `box_w` x `box_h` box, white on transparent white as the
// atlas keeps glyphs; none when the font has no such glyph.
SurfacePtr mark_box(TTF_Font* font, char32_t codepoint, int box_w, int box_h, float centre_x,
                    float centre_y);

// Marks as whole pixels, for cells drawn with the pixel digits: each mark's glyph rendered once
// at a large size, then fitted into the box asked for and cut at half coverage, so that the
// shape stays crisp at a few pixels where a rasterised outline would be a smudge.
class MarkMasks {
 public:
  // `large` renders the marks once each; the masks are made from those renders.
  explicit MarkMasks(TTF_Font* large) : font_(large) {}

  // Appends the ink of mark `k` fitted into the `w` x `h` box with its top left corner at
  // (x, y), as rectangles for one batched fill.
  void append_rects(std::size_t k, int x, int y, int w, int h, std::vector<SDL_Rect>& out);

  // Mark k's mask in a `w` x `h` box, row by row from the top, 1 for ink; empty without the
  // glyph.
  const std::vector<uint8_t>& mask(std::size_t k, int w, int h);

 private:
  struct Coverage {
    int w = 0, h = 0;  // the ink's box in the large render
    std::vector<uint8_t> alpha;
  };
  const Coverage& coverage(std::size_t k);

  TTF_Font* font_;
  std::map<std::size_t, Coverage> renders_;
  std::map<std::tuple<std::size_t, int, int>, std::vector<uint8_t>> masks_;
};

}  // namespace sdl
