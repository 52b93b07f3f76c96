#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "backends/sdl/sdl_handles.h"

namespace sdl::pixel_digits {

// Digits of a 3 x 5 pixel font, for numbers in cells too small for a TrueType face: drawn at a
// whole scale they stay crisp where rasterised outlines of a few pixels are grey smudges.
inline constexpr int kColumns = 3, kRows = 5;

// Five rows of three bits, read as drawn: the top row in the highest bits, the left column of a
// row in its highest bit.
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

// Whether `digit` has ink at `column` (0 left) of `row` (0 top).
inline bool ink(int digit, int column, int row) {
  return column >= 0 && column < kColumns && row >= 0 && row < kRows &&
         (kGlyphs[std::size_t(digit)] >> (kColumns * kRows - 1 - (row * kColumns + column))) & 1;
}

// Pixels of `count` digits side by side at `scale`, one scaled pixel apart.
inline int run_width(int count, int scale) {
  return count <= 0 ? 0 : (count * (kColumns + 1) - 1) * scale;
}

// The scale at which `count` digits are drawn in cells `cell_pixels` wide: the largest at which
// two digits keep clear of the next cell's, smaller where more digits need it, 0 where they do
// not fit even unscaled.
int scale_for(int count, int cell_pixels);

// Appends the ink of `digits` ('0' to '9'; anything else is skipped without a gap) at `scale`,
// the first digit's top left corner at (x, y), as rectangles for one batched fill.
void append_rects(std::string_view digits, int x, int y, int scale, std::vector<SDL_Rect>& out);

}  // namespace sdl::pixel_digits
