// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "backends/sdl/sdl_handles.h"

namespace sdl::pixel_digits {

// Digits of a 3 x 5 pixel font, for numbers in cells too small for a TrueType face: drawn at
// whole pixels they stay crisp where rasterised outlines of a few pixels are grey smudges.
inline constexpr int kColumns = 3, kRows = 5;

// Five rows of three bits, read as drawn: the top row in the highest bits, the left column of a
// row in its highest bit. Rows 0, 2 and 4 are the horizontal strokes; rows 1 and 3, between
// them, only hold vertical strokes and may be drawn taller than the others.
inline constexpr std::array<uint16_t, 10> kGlyphs = {
    0b111'101'101'101'111,  // 0
    0b010'110'010'010'111,  // 1
    0b111'001'111'100'111,  // 2
    0b111'001'011'001'111,  // 3
    0b101'101'111'001'001,  // 4
    0b111'100'111'001'111,  // 5
    0b111'100'111'101'111,  // 6
    0b111'001'010'010'010,  // 7
    0b111'101'111'101'111,  // 8
    0b111'101'111'001'111,  // 9
};

// Whether `digit` has ink at `column` (0 left) of `row` (0 top) of its mask.
inline bool ink(int digit, int column, int row) {
  return column >= 0 && column < kColumns && row >= 0 && row < kRows &&
         (kGlyphs[std::size_t(digit)] >> (kColumns * kRows - 1 - (row * kColumns + column))) & 1;
}

// How large digits are drawn: every column and the stroke rows (0, 2, 4) `stroke` pixels, the
// two rows between the strokes `gap` pixels (from one stroke to largest_gap), so that digits
// can grow taller than 5 / 3 of their width. Digits of an entry stand one stroke apart.
struct Size {
  int stroke = 0, gap = 0;

  bool drawn() const { return stroke > 0; }
  int width() const { return kColumns * stroke; }
  int height() const { return 3 * stroke + 2 * gap; }
  // Top (from the digit's top) and height in pixels of mask row `row`.
  int row_top(int row) const { return (row + 1) / 2 * stroke + row / 2 * gap; }
  int row_height(int row) const { return row % 2 == 0 ? stroke : gap; }
  bool operator==(const Size&) const = default;
};

// Two strokes, or three pixels at the thinnest stroke: two-digit numbers in small cells are
// drawn with it, and read better as tall as the single digits beside them.
inline int largest_gap(int stroke) {
  return stroke == 1 ? 3 : 2 * stroke;
}

// The thickest stroke used: past it the cell's TrueType digits take over once they are as
// large (see world_renderer.cpp).
inline constexpr int kLargestStroke = 3;

// Pixels of `count` digits side by side, one stroke apart.
inline int run_width(int count, Size size) {
  return count <= 0 ? 0 : count * size.width() + (count - 1) * size.stroke;
}

// The size at which an entry of `count` digits is drawn in a cell `cell_pixels` square: the
// largest that leaves a blank beside it of at least two pixels and more than a stroke (so that
// entries side by side stay further apart than the digits within one, and two digits are as
// large as that allows) and whose height is about 0.7 of the cell; not drawn where even the
// smallest does not fit.
Size size_for(int count, int cell_pixels);

// Whether the digit drawn at `size` has ink at pixel (x, y) from its top left corner.
bool ink_at(int digit, int x, int y, Size size);

// Appends the ink of `digits` ('0' to '9'; anything else is skipped without a gap) at `size`,
// the first digit's top left corner at (x, y), as rectangles for one batched fill.
void append_rects(std::string_view digits, int x, int y, Size size, std::vector<SDL_Rect>& out);

}  // namespace sdl::pixel_digits
