// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/gfx/texture.h"

namespace tessera {

// How a time-lapse is cut into frames: one frame of the grey picture, then frames that each
// add the next cells in paint order (one a frame for a small picture, several for a large one,
// so that it never runs past kMaxFrames), then the finished picture held for kHoldFrames.
struct TimelapsePlan {
  static constexpr int kFps = 30;
  static constexpr int kSide = 720;  // the video is square, kSide pixels a side
  static constexpr int kMaxFrames = 10 * kFps;
  static constexpr int kHoldFrames = kFps * 3 / 2;
  static constexpr int kMaxFillFrames = kMaxFrames - 1 - kHoldFrames;

  int64_t cells = 0;
  int fillFrames = 0;

  static TimelapsePlan forCells(int64_t cells);
  int frames() const { return 1 + fillFrames + kHoldFrames; }
  // How many cells of the order frame f shows.
  int64_t shownAt(int frame) const;
};

// Where a w x h picture sits in a side x side frame: each cell a block of whole pixels, the
// same size for every cell where the picture is smaller than the frame, centred on white.
// With `evenEdges` every block starts and ends on an even pixel, so that colour stored at
// half resolution never mixes two cells.
struct TimelapseLayout {
  int side = 0, w = 0, h = 0;
  int left = 0, bottom = 0;        // the picture's lower-left corner in the frame
  int pictureW = 0, pictureH = 0;  // its size in frame pixels
  static TimelapseLayout fit(int w, int h, int side, bool evenEdges);
  // The frame columns [x0, x1) of cell column x, and rows [y0, y1) of cell row y (y up).
  int x0(int x) const { return left + static_cast<int>(int64_t{x} * pictureW / w); }
  int y0(int y) const { return bottom + static_cast<int>(int64_t{y} * pictureH / h); }
};

// The frames of a time-lapse, drawn one after the other: the picture in its greyscale look,
// its cells turning to their colour in `order`, nearest-neighbour scaled, never blended.
// Cells not in the order show their finished look from the first frame (a cell without a
// number stays as the board draws it). Colours are put over white.
class TimelapseCanvas {
 public:
  // `colorLayer` and `grey` have the same size; `order` lists cells (x + y * w) of it.
  TimelapseCanvas(const engine::Texture& colorLayer, const engine::Texture& grey,
                  std::vector<int32_t> order, int side, bool evenEdges);

  // Colours the order's cells up to (not including) index n; cells already coloured stay.
  void showCells(int64_t n);
  const engine::Texture& frame() const { return frame_; }
  const TimelapseLayout& layout() const { return layout_; }
  int64_t cells() const { return static_cast<int64_t>(order_.size()); }

  // The finished look of cell k over white: its colour where painted, else its grey.
  static engine::Color finishedLook(const engine::Texture& colorLayer, const engine::Texture& grey,
                                    int32_t k);
  static engine::Color greyLook(const engine::Texture& grey, int32_t k);

 private:
  void fillCell(int32_t k, engine::Color c);

  engine::Texture colorLayer_;
  engine::Texture grey_;
  std::vector<int32_t> order_;
  TimelapseLayout layout_;
  engine::Texture frame_;
  int64_t shown_ = 0;
};

}  // namespace tessera
