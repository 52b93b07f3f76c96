#include "backends/sdl/pixel_digits.h"

#include <algorithm>

namespace sdl::pixel_digits {

int scale_for(int count, int cell_pixels) {
  // Entries side by side stay apart by more than the gap between digits, clearly more once
  // scaled: one pixel at the smallest scale, where every pixel counts, three per scale less two.
  const auto fits = [&](int digits, int scale) {
    return run_width(digits, scale) + 3 * scale - 2 <= cell_pixels;
  };
  int scale = 1;
  while (fits(2, scale + 1)) ++scale;
  while (scale > 0 && !fits(count, scale)) --scale;
  return scale;
}

namespace {

// Whether columns [begin, end) of `row` are a whole run of ink: inked, with no ink either side.
bool is_run(int digit, int row, int begin, int end) {
  if (ink(digit, begin - 1, row) || ink(digit, end, row)) return false;
  for (int c = begin; c < end; ++c)
    if (!ink(digit, c, row)) return false;
  return true;
}

}  // namespace

void append_rects(std::string_view digits, int x, int y, int scale, std::vector<SDL_Rect>& out) {
  for (char ch : digits) {
    if (ch < '0' || ch > '9') continue;
    const int d = ch - '0';
    // Each run of ink along a row, taken down over the rows below that have the same run and
    // skipped where a run above took it: a few rectangles per digit instead of one per pixel.
    for (int row = 0; row < kRows; ++row)
      for (int begin = 0; begin < kColumns;) {
        if (!ink(d, begin, row)) {
          ++begin;
          continue;
        }
        int end = begin;
        while (ink(d, end, row)) ++end;
        if (row == 0 || !is_run(d, row - 1, begin, end)) {
          int last = row;
          while (last + 1 < kRows && is_run(d, last + 1, begin, end)) ++last;
          out.push_back({x + begin * scale, y + row * scale, (end - begin) * scale,
                         (last - row + 1) * scale});
        }
        begin = end;
      }
    x += (kColumns + 1) * scale;
  }
}

}  // namespace sdl::pixel_digits
