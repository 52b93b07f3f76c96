// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/pixel_digits.h"

#include <algorithm>
#include <cmath>

namespace sdl::pixel_digits {

Size size_for(int count, int cell_pixels) {
  if (count <= 0) return {};
  const auto fits = [&](int stroke) {
    const Size s{stroke, stroke};
    // Across: the digits and a blank wider than the space between two of them (two pixels at
    // least). Up: the shortest digit and a pixel above and below it once strokes are thicker
    // than one.
    return run_width(count, s) + std::max(2, stroke + 1) <= cell_pixels &&
           s.height() + 2 * (stroke - 1) <= cell_pixels;
  };
  int stroke = 0;
  while (stroke < kLargestStroke && fits(stroke + 1)) ++stroke;
  if (stroke == 0) return {};
  // The rows between the strokes make up the height, as near 0.72 of the cell as they can.
  const float wanted = (0.72f * float(cell_pixels) - 3.0f * float(stroke)) / 2;
  Size s{stroke, std::clamp(int(std::lround(wanted)), stroke, largest_gap(stroke))};
  while (s.gap > stroke && s.height() > cell_pixels - 2) --s.gap;
  return s;
}

bool ink_at(int digit, int x, int y, Size size) {
  if (!size.drawn() || x < 0 || y < 0 || x >= size.width() || y >= size.height()) return false;
  int row = 0;
  while (row + 1 < kRows && y >= size.row_top(row + 1)) ++row;
  return ink(digit, x / size.stroke, row);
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

void append_rects(std::string_view digits, int x, int y, Size size, std::vector<SDL_Rect>& out) {
  if (!size.drawn()) return;
  const int s = size.stroke;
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
          const int top = size.row_top(row);
          out.push_back({x + begin * s, y + top, (end - begin) * s,
                         size.row_top(last) + size.row_height(last) - top});
        }
        begin = end;
      }
    x += size.width() + s;
  }
}

}  // namespace sdl::pixel_digits
