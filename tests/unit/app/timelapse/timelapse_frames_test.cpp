// SPDX-License-Identifier: Apache-2.0
// How a time-lapse is cut into frames and what each frame shows.
#include "app/timelapse/timelapse_frames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/unit/test_names.h"

namespace tessera {
namespace {

// Checks the three steps that turn a painted picture into video frames. TimelapsePlan says how
// many cells each frame shows, TimelapseLayout places the cells on whole pixels of a square frame,
// and TimelapseCanvas draws them in the recorded order. The plan and the layout are checked
// against tables of cases, and the canvas pixel by pixel on a small board whose cells all differ
// in colour.
struct PlanCase {
  const char* what;
  int64_t cells;
  int frames;  // in all, with the grey one and the held finish
  friend void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.what; }
};

class TimelapsePlanCase : public ::testing::TestWithParam<PlanCase> {};

// Walks the plan in three stretches: frame 0 with no cells, the fill frames, then the hold. The
// fill must grow strictly and evenly, with no frame wasted and no sudden jump.
TEST_P(TimelapsePlanCase, FillsInCellByCellAndHoldsTheFinish) {
  const PlanCase& c = GetParam();
  const TimelapsePlan plan = TimelapsePlan::forCells(c.cells);
  EXPECT_EQ(plan.frames(), c.frames);
  EXPECT_LE(plan.frames(), TimelapsePlan::kMaxFrames) << "at most 10 s at 30 fps";
  EXPECT_EQ(plan.shownAt(0), 0) << "it starts grey";
  int64_t before = 0;
  for (int f = 1; f <= plan.fillFrames; ++f) {
    const int64_t shown = plan.shownAt(f);
    EXPECT_GT(shown, before) << "frame " << f << " adds nothing";
    // The whole quotient plus one bounds each step: 255 cells over 254 fill frames allow 255 / 254
    // + 1 = 2 cells in a frame.
    EXPECT_LE(shown - before, c.cells / std::max(plan.fillFrames, 1) + 1) << "frame " << f;
    before = shown;
  }
  // The last 1.5 s (45 frames) show the finished picture.
  for (int f = plan.frames() - TimelapsePlan::kHoldFrames; f < plan.frames(); ++f)
    EXPECT_EQ(plan.shownAt(f), c.cells) << "frame " << f;
  // This is the frame just before the hold. For 200 cells it is 246 - 45 - 1 = 200, the last fill
  // frame; with nothing painted it is 46 - 45 - 1 = 0, the grey frame, which already shows all 0
  // cells.
  EXPECT_EQ(plan.shownAt(plan.frames() - TimelapsePlan::kHoldFrames - 1), c.cells)
      << "the last fill frame completes the picture";
}

// The total is 1 grey frame, the fill and 45 held frames. 200 cells give 1 + 200 + 45 = 246, and
// 254 cells reach the limit of 300 exactly. From 255 on the fill stays at 254 frames, and some of
// them must add more than one cell.
INSTANTIATE_TEST_SUITE_P(Cells, TimelapsePlanCase,
                         ::testing::Values(PlanCase{"nothing painted", 0, 46},
                                           PlanCase{"one cell", 1, 47},
                                           PlanCase{"a cell a frame", 200, 246},
                                           PlanCase{"just fits a cell a frame", 254, 300},
                                           PlanCase{"two cells in some frames", 255, 300},
                                           PlanCase{"largest catalogue picture", 10000, 300},
                                           PlanCase{"a huge picture", 16'000'000, 300}),
                         [](const auto& info) {
                           return test::case_name(info.index, info.param.what);
                         });

struct LayoutCase {
  const char* what;
  int w, h;
  // Whether every cell edge must fall on an even pixel.
  bool even;
  int cell, left, bottom;  // pixels a cell, and the picture's lower-left corner
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }
};

class TimelapseLayoutCase : public ::testing::TestWithParam<LayoutCase> {};

// Measures cells as the distance between neighbouring edges. The edge after the last column or row
// is asked for too, since it closes the last cell and must still lie within the 720 pixels.
TEST_P(TimelapseLayoutCase, GivesEveryCellTheSameWholePixels) {
  const LayoutCase& c = GetParam();
  const TimelapseLayout l = TimelapseLayout::fit(c.w, c.h, 720, c.even);
  EXPECT_EQ(l.left, c.left);
  EXPECT_EQ(l.bottom, c.bottom);
  for (int x = 0; x < c.w; ++x) EXPECT_EQ(l.x0(x + 1) - l.x0(x), c.cell) << "column " << x;
  for (int y = 0; y < c.h; ++y) EXPECT_EQ(l.y0(y + 1) - l.y0(y), c.cell) << "row " << y;
  if (c.even) {
    // An edge is the margin plus a number of cells, so both the margin and the cell size have to
    // be even for this to hold.
    for (int x = 0; x <= c.w; ++x) EXPECT_EQ(l.x0(x) % 2, 0) << "edge " << x;
    for (int y = 0; y <= c.h; ++y) EXPECT_EQ(l.y0(y) % 2, 0) << "edge " << y;
  }
  EXPECT_LE(l.x0(c.w), 720);
  EXPECT_LE(l.y0(c.h), 720);
}

// A cell is 720 over the longer side, rounded down, and each margin is half of what remains. For
// 24 x 30 that is 720 / 30 = 24 pixels and (720 - 24 * 24) / 2 = 72 at the left. For 100 x 100 it
// is 7 pixels with margins of 10; when even edges are asked for, 7 drops to 6 and the margins grow
// to 60.
INSTANTIATE_TEST_SUITE_P(
    Pictures, TimelapseLayoutCase,
    ::testing::Values(LayoutCase{"square fills the frame", 40, 40, false, 18, 0, 0},
                      LayoutCase{"tall picture centred sideways", 24, 30, false, 24, 72, 0},
                      LayoutCase{"largest catalogue picture", 100, 100, false, 7, 10, 10},
                      LayoutCase{"odd cells made even", 100, 100, true, 6, 60, 60},
                      LayoutCase{"odd margin made even", 41, 44, true, 16, 32, 8}),
    [](const auto& info) { return test::case_name(info.index, info.param.what); });

// A 3 x 2 picture: cells 0, 1, 2 on the bottom row, 3, 4, 5 above. Cell 5 has no number (its
// layer cell is opaque white from the start, as the board makes it).
struct Board {
  engine::Texture layer{3, 2, engine::PixelFormat::RGBA32};
  engine::Texture grey{3, 2, engine::PixelFormat::RGBA32};
  Board() {
    const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                     {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}};
    for (int k = 0; k < 6; ++k) {
      layer.set_pixel(k % 3, k / 3, colours[k]);
      // Greys run from 0.2 for cell 0 to 0.7 for cell 5, so a cell drawn with its neighbour's grey
      // is noticed.
      const float v = 0.2f + 0.1f * static_cast<float>(k);
      grey.set_pixel(k % 3, k / 3, {v, v, v, 1});
    }
  }
};

// The frame pixel in the middle of cell k, for a 3 x 2 picture in a 30 x 30 frame (10 pixels
// a cell, centred: rows 5 to 25).
engine::Color middleOf(const engine::Texture& frame, int k) {
  // Cell 4 is column 1, row 1, so its middle is x = 10 + 5 = 15 and y = 5 + 10 + 5 = 20.
  return frame.get_pixel(10 * (k % 3) + 5, 5 + 10 * (k / 3) + 5);
}

TEST(TimelapseCanvas, StartsGreyAndColoursCellsInOrderWithHardEdges) {
  const Board b;
  // The order differs from scan order, so showing two cells must colour 4 and 0, not 0 and 1. Cell
  // 5 is left out because it is never painted.
  TimelapseCanvas canvas(b.layer, b.grey, {4, 0, 2, 1, 3}, 30, false);
  ASSERT_EQ(canvas.frame().width(), 30);
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(middleOf(canvas.frame(), k), TimelapseCanvas::greyLook(b.grey, k)) << k;
  EXPECT_EQ(middleOf(canvas.frame(), 5), engine::Color::white()) << "no number: as finished";
  EXPECT_EQ(canvas.frame().get_pixel(0, 0), engine::Color::white()) << "the margin";

  canvas.showCells(2);  // cells 4 and 0
  for (int k = 0; k < 5; ++k) {
    const bool shown = k == 4 || k == 0;
    EXPECT_EQ(middleOf(canvas.frame(), k),
              shown ? b.layer.get_pixel(k % 3, k / 3) : TimelapseCanvas::greyLook(b.grey, k))
        << k;
  }
  // Nearest neighbour: the pixels on both sides of the edge between cells 0 and 1 are each
  // wholly their own cell's.
  EXPECT_EQ(canvas.frame().get_pixel(9, 7), b.layer.get_pixel(0, 0));
  // Pixel 9 is the last column of cell 0 and pixel 10 the first of cell 1; any blending would
  // change one of them.
  EXPECT_EQ(canvas.frame().get_pixel(10, 7), TimelapseCanvas::greyLook(b.grey, 1));

  canvas.showCells(99);  // past the end: everything
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const bool inside = y >= 5 && y < 25;
      // Inverts the layout: 10 pixels a cell with rows starting at 5, so y = 24 gives row (24 - 5)
      // / 10 = 1.
      const engine::Color want =
          inside ? b.layer.get_pixel(x / 10, (y - 5) / 10) : engine::Color::white();
      ASSERT_EQ(canvas.frame().get_pixel(x, y), want) << x << "," << y;
    }
}

TEST(TimelapseCanvas, UnpaintedCellsStayGreyAndTransparencyLiesOnWhite) {
  Board b;
  b.layer.set_pixel(1, 0, engine::Color::clear());  // cell 1 never painted
  b.grey.set_pixel(2, 0, {0, 0, 0, 0.5f});          // half-transparent grey
  b.layer.set_pixel(2, 0, engine::Color::clear());  // and unpainted
  TimelapseCanvas canvas(b.layer, b.grey, {0, 3, 4}, 30, false);
  // Shows the entire order, so cells that are still grey are those missing from it.
  canvas.showCells(3);
  EXPECT_EQ(middleOf(canvas.frame(), 1), TimelapseCanvas::greyLook(b.grey, 1));
  const engine::Color half = middleOf(canvas.frame(), 2);
  // Black at half alpha over white gives 0 * 0.5 + 1 * 0.5 = 0.5, with some room for rounding in
  // the stored colour.
  EXPECT_NEAR(half.r, 0.5f, 0.01f);
  EXPECT_EQ(half.a, 1.0f);
}

TEST(TimelapseCanvas, CellsOutsideThePictureInTheOrderAreIgnored) {
  const Board b;
  // -1 and 6 lie just outside the valid range of 0 to 5.
  TimelapseCanvas canvas(b.layer, b.grey, {-1, 6, 1000, 2}, 30, false);
  EXPECT_EQ(canvas.cells(), 1);
  // Dropped entries must not use up the count: one cell shown means cell 2, though it stands
  // fourth in the order.
  canvas.showCells(1);
  EXPECT_EQ(middleOf(canvas.frame(), 2), b.layer.get_pixel(2, 0));
}

}  // namespace
}  // namespace tessera
