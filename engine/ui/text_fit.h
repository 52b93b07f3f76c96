// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>

namespace engine {

// A text measured at one pixel size, laid out to a width: the block its lines take, and its
// widest piece that cannot be broken (a word; a single character in scripts written without
// spaces). Pixels.
struct TextBlock {
  int width = 0, height = 0;
  int widest_piece = 0;
};

// Measures the text at a pixel size, wrapped to a width in pixels.
using MeasureText = std::function<TextBlock(int pixel_size, int wrap_width)>;

// The smallest size a text is shrunk to before it takes more lines than its box has: 14.7 px
// on the 540-point-wide window, in reference units of the 1080-wide canvas.
inline constexpr float kTextFloor = 29.4f;

// The pixel size a text of `own` pixels is drawn at in a box of `box_width` x `box_height`:
// its own size where it fits, wrapped as needed; else the largest size down to `floor` at
// which it fits without breaking a word; else `floor` (`own` when that is smaller), wrapped
// onto as many lines as it takes, beyond the box's height rather than cut.
int fit_text_size(int own, int floor, int box_width, int box_height, const MeasureText& measure);

}  // namespace engine
