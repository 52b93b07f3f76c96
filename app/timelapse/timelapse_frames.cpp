// SPDX-License-Identifier: Apache-2.0
#include "app/timelapse/timelapse_frames.h"

#include <algorithm>
#include <cstring>

#include "engine/gfx/color.h"

namespace tessera {
namespace {

// Spreads the cells over a capped number of frames, places the picture in a square frame and
// paints its cells as solid blocks. The canvas constructor paints the starting picture, grey where
// a cell will be replayed; showCells then paints over those cells in order. shown_ only moves
// forward, so frames have to be asked for in rising order. Colours pass through overWhite because
// the RGB24 frame holds no alpha.
engine::Color overWhite(engine::Color c) {
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  return {c.r * a + (1 - a), c.g * a + (1 - a), c.b * a + (1 - a), 1};
}

}  // namespace

TimelapsePlan TimelapsePlan::forCells(int64_t cells) {
  TimelapsePlan plan;
  plan.cells = std::max<int64_t>(cells, 0);
  // The cap is 300 - 1 - 45 = 254: 100 cells get 100 fill frames, 10000 get 254.
  plan.fillFrames = static_cast<int>(std::min<int64_t>(plan.cells, kMaxFillFrames));
  return plan;
}

// With 1000 cells in 254 fill frames, frame 1 shows 4 cells and frame 2 shows 8.
int64_t TimelapsePlan::shownAt(int frame) const {
  // Also keeps a plan without fill frames away from the division below.
  if (frame <= 0 || fillFrames == 0) return frame <= 0 ? 0 : cells;
  if (frame >= fillFrames) return cells;
  // Rounded up, so that every fill frame adds at least one cell and the last adds the rest.
  return (int64_t{frame} * cells + fillFrames - 1) / fillFrames;
}

TimelapseLayout TimelapseLayout::fit(int w, int h, int side, bool evenEdges) {
  TimelapseLayout l;
  l.side = side;
  // At least one cell each way, since the scale and x0/y0 divide by these.
  l.w = std::max(w, 1);
  l.h = std::max(h, 1);
  const int longest = std::max(l.w, l.h);
  int scale = side / longest;
  // 100 cells across 720 pixels give 7, lowered to 6. A scale of 1 has no even step below it and
  // stays.
  if (evenEdges && scale >= 2) scale -= scale % 2;
  if (scale >= 1) {
    l.pictureW = l.w * scale;
    l.pictureH = l.h * scale;
  } else {  // larger than the frame: cells share pixels as evenly as whole pixels allow
    l.pictureW = static_cast<int>(int64_t{side} * l.w / longest);
    l.pictureH = static_cast<int>(int64_t{side} * l.h / longest);
  }
  l.left = (side - l.pictureW) / 2;
  l.bottom = (side - l.pictureH) / 2;
  if (evenEdges) {
    // Even blocks need an even start too: 7 cells of 102 pixels leave a margin of 3, moved to 2.
    l.left -= l.left % 2;
    l.bottom -= l.bottom % 2;
  }
  return l;
}

engine::Color TimelapseCanvas::finishedLook(const engine::Texture& colorLayer,
                                            const engine::Texture& grey, int32_t k) {
  const int w = colorLayer.width();
  const engine::Color c = colorLayer.get_pixel(k % w, k / w);
  return overWhite(c.a > 0.5f ? c : grey.get_pixel(k % w, k / w));
}

engine::Color TimelapseCanvas::greyLook(const engine::Texture& grey, int32_t k) {
  const int w = grey.width();
  return overWhite(grey.get_pixel(k % w, k / w));
}

TimelapseCanvas::TimelapseCanvas(const engine::Texture& colorLayer, const engine::Texture& grey,
                                 std::vector<int32_t> order, int side, bool evenEdges)
    : colorLayer_(colorLayer),
      grey_(grey),
      order_(std::move(order)),
      layout_(TimelapseLayout::fit(colorLayer.width(), colorLayer.height(), side, evenEdges)),
      frame_(side, side, engine::PixelFormat::RGB24) {
  std::memset(frame_.data(), 255, frame_.size_bytes());
  const int w = colorLayer_.width(), h = colorLayer_.height();
  const bool greySized = grey_.width() == w && grey_.height() == h;
  // Both looks are read by the layer's cell index, so a grey picture of another size is replaced
  // by one that fits.
  if (!greySized) grey_ = engine::Texture(w, h, engine::PixelFormat::RGBA32);
  const int32_t count = w * h;
  std::vector<bool> replayed(static_cast<size_t>(count), false);
  // Must run before `replayed` is indexed. It can also shorten the order, so cells() may be less
  // than what the caller passed.
  std::erase_if(order_, [count](int32_t k) { return k < 0 || k >= count; });
  for (const int32_t k : order_) replayed[static_cast<size_t>(k)] = true;
  for (int32_t k = 0; k < count; ++k)
    fillCell(k, replayed[static_cast<size_t>(k)] ? greyLook(grey_, k)
                                                 : finishedLook(colorLayer_, grey_, k));
}

void TimelapseCanvas::showCells(int64_t n) {
  n = std::min(n, cells());
  for (; shown_ < n; ++shown_) {
    const int32_t k = order_[static_cast<size_t>(shown_)];
    fillCell(k, finishedLook(colorLayer_, grey_, k));
  }
}

void TimelapseCanvas::fillCell(int32_t k, engine::Color c) {
  const int w = layout_.w;
  const int x = k % w, y = k / w;
  // A block ends where the next begins, which leaves no gaps. When 1000 cells share 720 pixels,
  // some blocks are empty: cell 0 covers [0, 0).
  const int x0 = layout_.x0(x), x1 = layout_.x0(x + 1);
  const int y0 = layout_.y0(y), y1 = layout_.y0(y + 1);
  const uint8_t rgb[3] = {engine::to_byte(c.r), engine::to_byte(c.g), engine::to_byte(c.b)};
  for (int py = y0; py < y1; ++py) {
    uint8_t* row = frame_.row(py);
    for (int px = x0; px < x1; ++px) std::memcpy(row + px * 3, rgb, 3);
  }
}

}  // namespace tessera
